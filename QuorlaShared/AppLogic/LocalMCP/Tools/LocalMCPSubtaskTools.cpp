// The tools that change one part of a task: its subtasks, comments and reminders.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskErrorCodes.h"

namespace quorla::app_logic {

namespace {

// The offset member as a number; 0 when absent or not a number.
double reminderOffset(const LocalMCPJSONObject& arguments) {
    const LocalMCPJSON* member = findMember(arguments, "offset_seconds_before_due");
    // The fallback also covers updates: "update_reminder" without an offset sets the reminder to 0
    // and does not keep its former value.
    return member != nullptr ? member->number().value_or(0) : 0;
}

}  // namespace

// Takes the task by value and moves it into the chosen action, so whatever is needed from it must
// be read before that move. Names other than "add_subtask" and "update_subtask" remove the
// subtask.
QCoro::Task<domain::Task> LocalMCPToolCall::changeSubtasks(std::string name, domain::Task task,
                                                           LocalMCPJSONObject arguments) {
    if (name == "add_subtask") {
        // Refused at the limit itself, before "text" is checked, so a full task reports the limit
        // even when the text is missing.
        if (task.subtasks.size() >= domain::SubtaskLogic::TASK_SUBTASK_LIMIT) {
            throw LocalMCPToolError::withCode(domain::kSubtaskLimitExceeded);
        }
        std::string text = valueOrThrow(requiredString("text", arguments));
        auto pending = actions().subtask.add(std::move(task), std::move(text), std::nullopt);
        auto added = co_await std::move(pending);
        co_return counted(std::move(added));
    }
    const domain::SubtaskId itemID{valueOrThrow(requiredString("subtask_id", arguments))};
    if (name == "update_subtask") {
        const auto item = std::ranges::find(task.subtasks, itemID, &domain::Subtask::id);
        if (item == task.subtasks.end()) {
            throw LocalMCPToolError::withCode(domain::kSubtaskNotFound);
        }
        const LocalMCPJSON* completedMember = findMember(arguments, "completed");
        const LocalMCPJSON* textMember = findMember(arguments, "text");
        // A member that is absent or of the wrong type keeps the present value. For an open
        // subtask "Milk", the arguments `completed: true` alone lead to an update with true and
        // "Milk".
        const bool completed = completedMember != nullptr
                                   ? completedMember->boolean().value_or(item->completed)
                                   : item->completed;
        // Copied into a string of its own, because `item` points into `task.subtasks` and must not
        // be used once `task` has been moved into the action.
        std::string text = textMember != nullptr && textMember->string() != nullptr
                               ? *textMember->string()
                               : item->text.value;
        auto pending =
            actions().subtask.update(std::move(task), itemID, completed, std::move(text));
        auto updated = co_await std::move(pending);
        co_return counted(std::move(updated));
    }
    // The id is not looked up here, unlike in the update branch; an id the task does not have is
    // left to the action.
    auto pending = actions().subtask.remove(std::move(task), itemID);
    auto removed = co_await std::move(pending);
    co_return counted(std::move(removed));
}

// The actions work on the task's whole set of comments, so that set is read first, then the
// workspace state, and only then is one of the three changes made.
QCoro::Task<LocalMCPJSON> LocalMCPToolCall::changeComments(std::string name, domain::Task task,
                                                           LocalMCPJSONObject arguments) {
    auto reading = read(store().observeTaskComments(task.workspaceId, task.id));
    auto comments = co_await std::move(reading);
    if (!comments) {
        throw comments.error();
    }
    // Comes after the comments were read because that read suspended. No other await lies between
    // this check and the start of the action.
    auto access = workspaceState(task.workspaceId, task.listId, false);
    co_await std::move(access);

    AccountActionResult<domain::TaskComments> changed;
    if (name == "add_comment") {
        auto pending = actions().comment.add(std::move(*comments),
                                             valueOrThrow(requiredString("text", arguments)));
        changed = co_await std::move(pending);
    } else if (name == "update_comment") {
        const domain::CommentId commentID{valueOrThrow(requiredString("comment_id", arguments))};
        auto pending = actions().comment.update(std::move(*comments), commentID,
                                                valueOrThrow(requiredString("text", arguments)));
        changed = co_await std::move(pending);
    } else {
        // Any name other than the two above removes the comment, so a new comment tool needs a
        // branch before this one.
        const domain::CommentId commentID{valueOrThrow(requiredString("comment_id", arguments))};
        auto pending = actions().comment.remove(std::move(*comments), commentID);
        changed = co_await std::move(pending);
    }
    const domain::TaskComments saved = counted(std::move(changed));
    // Lists all comments of the saved set and not just the changed one. If the action returns
    // comments c1 and c2, the answer holds both ids.
    LocalMCPJSONArray commentIDs;
    for (const domain::Comment& comment : saved.comments) {
        commentIDs.emplace_back(comment.id.value);
    }
    co_return LocalMCPJSONObject{{"task_id", valueOrThrow(requiredString("task_id", arguments))},
                                 {"comment_ids", std::move(commentIDs)}};
}

// Edits a copy of the reminders and then saves that whole list through the schedule update. An
// error on the way, such as an unknown reminder id, therefore leaves the task as it was.
QCoro::Task<domain::Task> LocalMCPToolCall::changeReminders(std::string name, domain::Task task,
                                                            LocalMCPJSONObject arguments) {
    std::vector<domain::Reminder> reminders = task.reminders;
    if (name == "add_reminder") {
        // Only adding is limited; updating and removing never make the list longer, so they skip
        // this check.
        if (reminders.size() >=
            static_cast<std::size_t>(domain::ReminderLogic::TASK_REMINDER_LIMIT)) {
            throw LocalMCPToolError::withCode(domain::kTaskReminderLimitExceeded);
        }
        const domain::ReminderId id{generateID()};
        reminders.push_back(
            valueOrThrow(domain::ReminderLogic::createReminder(id, reminderOffset(arguments))));
    } else {
        const domain::ReminderId id{valueOrThrow(requiredString("reminder_id", arguments))};
        const auto found = std::ranges::find(reminders, id, &domain::Reminder::id);
        if (found == reminders.end()) {
            throw LocalMCPToolError::withCode(kTaskReminderNotFound);
        }
        // The reminder is rebuilt through `createReminder`, so the new offset passes the same
        // checks as on adding. It keeps its id and its place in the list.
        if (name == "update_reminder") {
            *found = valueOrThrow(
                domain::ReminderLogic::createReminder(found->id, reminderOffset(arguments)));
        } else {
            // Erasing invalidates `found`, which is not used after this point.
            reminders.erase(found);
        }
    }
    // Due, rule and relative due stay as they are; only the reminders change.
    domain::UpdateTaskScheduleInput schedule(task.due, std::nullopt, std::nullopt,
                                             std::move(reminders));
    // `schedule` had to be built first, since it takes the due from `task`, which is moved away
    // here.
    auto pending = actions().task.updateSchedule(std::move(task), std::move(schedule));
    auto changed = co_await std::move(pending);
    co_return counted(std::move(changed));
}

}  // namespace quorla::app_logic
