// The batch assignee sheet's own rules over its working copy: whom a task row shows, when the
// sheet offers to invite members and what a per-task confirmation changes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"

namespace quorla::ui::BatchAssigneeSelectionScreenLogic {

// The members `task` lists, in member order, as pointers into `members`; an assignee who is no
// member is left out.
[[nodiscard]] std::vector<const BatchAssigneeSelectionMember*> assignedMembers(
    const app_logic::BatchAssigneeSelectionTask& task,
    const std::vector<BatchAssigneeSelectionMember>& members);

// The display names of `assigned` joined by ", "; "" for nobody.
[[nodiscard]] std::string accessibilityValue(
    const std::vector<const BatchAssigneeSelectionMember*>& assigned);

// True only when the one member is the signed-in user and an invitation can be started.
[[nodiscard]] bool showsInviteRow(const std::vector<BatchAssigneeSelectionMember>& members,
                                  const std::optional<domain::UserId>& currentUserID,
                                  bool hasInvite);

// The per-task editor's confirmed `identities` (user identifiers) applied to the tasks `taskID`
// names: each member, in member order, whom the first such task lists but `identities` lacks, or
// the other way round, is toggled there. So added members are appended in member order, a dropped
// one leaves every place, and assignees who are no member stay. No such task: nothing changes.
[[nodiscard]] std::vector<app_logic::BatchAssigneeSelectionTask> confirmedSelection(
    std::vector<app_logic::BatchAssigneeSelectionTask> tasks, std::string_view taskID,
    const std::vector<BatchAssigneeSelectionMember>& members,
    const std::set<std::string>& identities);

}  // namespace quorla::ui::BatchAssigneeSelectionScreenLogic
