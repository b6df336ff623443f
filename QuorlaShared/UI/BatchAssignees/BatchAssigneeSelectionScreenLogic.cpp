/*
 * Stateless helpers compare a task's assignee list with the member list by user identifier and
 * decide what the sheet shows or changes. assignedMembers picks the people and accessibilityValue
 * turns its result into text, while confirmedSelection works out the differences in membership and
 * hands each one to the shared toggle logic. The pointers that assignedMembers returns stay valid
 * only while the member vector is neither changed nor destroyed.
 */
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenLogic.h"

#include <algorithm>

#include "AppLogic/BatchAssignee/BatchAssigneeSelectionLogic.h"

namespace quorla::ui::BatchAssigneeSelectionScreenLogic {
namespace {

bool batchScreenTaskLists(const app_logic::BatchAssigneeSelectionTask& task,
                          const domain::UserId& user) {
    return std::ranges::find(task.assigneeUserIds, user) != task.assigneeUserIds.end();
}

}  // namespace

std::vector<const BatchAssigneeSelectionMember*> assignedMembers(
    const app_logic::BatchAssigneeSelectionTask& task,
    const std::vector<BatchAssigneeSelectionMember>& members) {
    std::vector<const BatchAssigneeSelectionMember*> assigned;
    for (const BatchAssigneeSelectionMember& member : members) {
        if (batchScreenTaskLists(task, member.id)) {
            assigned.push_back(&member);
        }
    }
    return assigned;
}

std::string accessibilityValue(const std::vector<const BatchAssigneeSelectionMember*>& assigned) {
    std::string value;
    for (const BatchAssigneeSelectionMember* member : assigned) {
        // The separator depends on the text so far, not on the position: "Ana" and "Bo" give "Ana,
        // Bo", and an empty first name adds no leading comma.
        if (!value.empty()) {
            value += ", ";
        }
        value += member->displayName;
    }
    return value;
}

bool showsInviteRow(const std::vector<BatchAssigneeSelectionMember>& members,
                    const std::optional<domain::UserId>& currentUserID, bool hasInvite) {
    return hasInvite && members.size() == 1 && currentUserID.has_value() &&
           members.front().id == *currentUserID;
}

std::vector<app_logic::BatchAssigneeSelectionTask> confirmedSelection(
    std::vector<app_logic::BatchAssigneeSelectionTask> tasks, std::string_view taskID,
    const std::vector<BatchAssigneeSelectionMember>& members,
    const std::set<std::string>& identities) {
    for (const BatchAssigneeSelectionMember& member : members) {
        // Asked again for each member: an earlier toggle changed the task.
        const auto task =
            std::ranges::find(tasks, taskID, &app_logic::BatchAssigneeSelectionTask::id);
        const bool has = task != tasks.end() && batchScreenTaskLists(*task, member.id);
        // With members A, B and C, a task listing A and B, and identities {B, C}, A and C are
        // toggled and B is skipped.
        const bool wants = identities.contains(member.id.value);
        if (has != wants) {
            // The vector is moved out and replaced here, so the iterator `task` must not be used
            // after this line.
            tasks =
                app_logic::BatchAssigneeSelectionLogic::toggle(member.id, taskID, std::move(tasks));
        }
    }
    return tasks;
}

}  // namespace quorla::ui::BatchAssigneeSelectionScreenLogic
