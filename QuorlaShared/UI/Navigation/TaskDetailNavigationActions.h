// What the task detail screen may ask of navigation: screens it opens on its own stack.
#pragma once

#include <functional>
#include <string>

#include <QPointer>

#include "UI/Navigation/AppNavigator.h"

namespace quorla::ui {

struct TaskDetailNavigationActions {
    QPointer<AppNavigator> navigator;
    // False cancels the invitation flow.
    std::function<bool()> prepareInvitation;

    // Opens the workspace settings from inside the task detail, when prepareInvitation agrees.
    void inviteMembers() const;
    // Opens the attachment management of `workspaceId` from inside the task detail; already on
    // top, nothing changes.
    void manageAttachments(const std::string& workspaceId) const;
};

}  // namespace quorla::ui
