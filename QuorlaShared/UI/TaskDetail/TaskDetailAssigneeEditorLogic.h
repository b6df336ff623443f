// The assignee editor's one rule: when it offers to invite members.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailViewData.h"

namespace quorla::ui::TaskDetailAssigneeEditorLogic {

// True only when the one person listed is the signed-in user and an invitation can be started:
// an empty list, two or more people, someone else alone or no signed-in user give false.
[[nodiscard]] bool showsInviteRow(
    const std::vector<app_logic::TaskDetailAssigneeCandidate>& candidates,
    const std::optional<std::string>& currentUserID, bool hasInvite);

}  // namespace quorla::ui::TaskDetailAssigneeEditorLogic
