/*
 * Reads a toggle from the membership's settings, so a kind without an override reads true even in
 * a muted workspace.
 */
#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"

namespace quorla::app_logic {

bool WorkspaceNotificationSetting::value(
    const domain::MembershipNotificationSettings& settings) const {
    if (const auto* selected = std::get_if<Kind>(&setting)) {
        return settings.overrides.find(domain::toRawValue(selected->kind)).value_or(true);
    }
    return settings.muted;
}

}  // namespace quorla::app_logic
