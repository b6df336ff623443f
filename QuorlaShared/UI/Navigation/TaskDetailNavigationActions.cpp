/*
 * Turns requests from the task detail into routes that the navigator opens from inside it; without
 * a navigator nothing opens.
 */
#include "UI/Navigation/TaskDetailNavigationActions.h"

#include "AppLogic/Navigation/Route.h"

namespace quorla::ui {

void TaskDetailNavigationActions::inviteMembers() const {
    // prepareInvitation runs first, even when the navigator is gone, and must be set: calling an
    // empty std::function throws.
    if (!prepareInvitation() || !navigator) {
        return;
    }
    navigator->navigateFromTaskDetail(app_logic::WorkspaceSettingsRoute{});
}

void TaskDetailNavigationActions::manageAttachments(const std::string& workspaceId) const {
    if (navigator) {
        navigator->navigateFromTaskDetail(app_logic::AttachmentManagementRoute{workspaceId});
    }
}

}  // namespace quorla::ui
