/*
 * Announces a finished account exit on the session bus under a name derived from the application
 * group, so that processes with the same group arrive at the same name.
 */
#include "AppComposition/AccountExit/AccountExitNotifications.h"

#include "AppComposition/Widget/SessionBusNotifications.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::app_composition {

std::optional<std::string> accountExitNotificationName(const runtime::BundleInfo& info) {
    const auto group = runtime::appGroupIdentifier(info);
    if (!group) {
        return std::nullopt;
    }
    // The group "group.demo" gives "group.demo.account-exit".
    return *group + ".account-exit";
}

void AccountExitNotifications::post(const runtime::BundleInfo& info) {
    if (const auto name = accountExitNotificationName(info)) {
        postOnSessionBus(*name, SessionBusDelivery::queued);
    }
}

}  // namespace quorla::app_composition
