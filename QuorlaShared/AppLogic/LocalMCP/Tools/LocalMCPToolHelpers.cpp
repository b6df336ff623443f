// The free helpers the tool bodies share: the due argument, the assignee check, the task summary.
#include <algorithm>
#include <variant>

#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/Time/DueLogic.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::app_logic {

// An absent member arrives as a null pointer and means no due. A JSON null is a present member, so
// it goes through decoding like other values.
domain::Due dueArgument(const LocalMCPJSON* member) {
    if (member == nullptr) {
        return domain::NoDue{};
    }
    domain::Due due = valueOrThrow(decode<domain::Due>(*member));
    // Only a scheduled due carries a time zone and an instant to check; the other kinds are
    // returned as decoded.
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&due)) {
        // Both checks run for their errors alone and their values are dropped, so the caller gets
        // the due exactly as decoded. The zone is tested first, so its error wins when both parts
        // are bad.
        valueOrThrow(domain::DueLogic::createIanaTimeZone(scheduled->timeZone.value));
        valueOrThrow(
            domain::InstantLogic::createInstant(static_cast<double>(scheduled->at.seconds),
                                                static_cast<double>(scheduled->at.nanoseconds)));
    }
    return due;
}

// The answer is only as fresh as the state passed in. An empty list passes, and a repeated id is
// simply looked up again.
void requireCurrentAssignees(const std::vector<domain::UserId>& userIDs,
                             const local_db::LocalReadyTaskListState& state) {
    for (const domain::UserId& userID : userIDs) {
        if (domain::findMembership(state.workspace, userID) == nullptr) {
            throw LocalMCPToolError::withCode(kTaskAssigneeNotCurrent);
        }
    }
}

// Can throw, because the due is encoded through `valueOrThrow`. The pin and the note are reduced
// to whether they are present. With three subtasks of which two are completed, the counts are 2
// and 3; with none, both are 0.
LocalMCPJSON taskSummary(const domain::Task& task) {
    LocalMCPJSONArray assignees;
    for (const domain::UserId& userID : task.assigneeUserIds) {
        assignees.emplace_back(userID.value);
    }
    const auto completedSubtasks = std::ranges::count_if(
        task.subtasks, [](const domain::Subtask& item) { return item.completed; });
    return LocalMCPJSONObject{
        {"id", task.id.value},
        {"workspace_id", task.workspaceId.value},
        {"list_id", task.listId.value},
        {"title", task.title.value},
        {"due", valueOrThrow(encoding(task.due))},
        {"pinned", task.pinnedAt.has_value()},
        {"completed", task.status == domain::TaskStatus::completed},
        {"assignee_user_ids", std::move(assignees)},
        {"subtask_completed_count", completedSubtasks},
        {"subtask_count", task.subtasks.size()},
        {"has_note", task.note.has_value()},
    };
}

}  // namespace quorla::app_logic
