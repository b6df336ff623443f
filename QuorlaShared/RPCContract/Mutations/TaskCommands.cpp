/*
 * Writes task, comment and attachment commands into an envelope that already carries its ids. Each
 * fill function selects one member of the command oneof, so the last one called decides what the
 * envelope does. Creation may take several steps: fillCreateTask first, then addCreateTaskSubtask
 * once per subtask. Optional values are written only when present, so absence reaches the wire as
 * an unset field.
 */
#include "RPCContract/Mutations/TaskCommands.h"

#include "RPCContract/Mutations/MessageBuilding.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::ReadingLanguageHint readingLanguageHint(std::string_view localeCode) {
    // The match is exact and case-sensitive: "ja" gives JA, while "JA", "ja-JP" and an empty code
    // give NONE.
    return localeCode == "ja" ? taskapp::v1::READING_LANGUAGE_HINT_JA
                              : taskapp::v1::READING_LANGUAGE_HINT_NONE;
}

void fillCreateTask(taskapp::v1::TaskMutation& mutation, const domain::ListId& listId,
                    const domain::TaskTitle& title, const std::optional<domain::TaskNote>& note,
                    taskapp::v1::ReadingLanguageHint hint, taskapp::v1::TaskCreationOrigin origin) {
    // Emptying also removes subtasks appended earlier, so this must run before
    // addCreateTaskSubtask, not after it.
    auto& command = emptied(mutation.mutable_create_task());
    command.mutable_list_id()->set_value(listId.value);
    command.set_title(title.value);
    if (note) {
        command.set_note(note->value);
    }
    command.set_reading_language_hint(hint);
    command.set_origin(origin);
}

void addCreateTaskSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                          const domain::SubtaskText& text) {
    // The member is deliberately not emptied here, because that would erase the title, list and
    // earlier subtasks. On an envelope holding another command, this call would switch it to a
    // create_task with nothing but the subtask.
    auto& subtask = *mutation.mutable_create_task()->add_subtasks();
    subtask.mutable_subtask_id()->set_value(subtaskId.value);
    subtask.set_text(text.value);
}

void fillUpdateTaskContent(taskapp::v1::TaskMutation& mutation, const domain::TaskTitle& title,
                           const std::optional<domain::TaskNote>& note,
                           taskapp::v1::ReadingLanguageHint hint) {
    auto& command = emptied(mutation.mutable_update_task_content());
    command.set_title(title.value);
    // Without the emptied member, a note from an earlier fill would remain when this one has none.
    if (note) {
        command.set_note(note->value);
    }
    command.set_reading_language_hint(hint);
}

void fillMoveTask(taskapp::v1::TaskMutation& mutation, const domain::ListId& listId,
                  const std::optional<domain::TaskId>& previousTaskId,
                  const std::optional<domain::TaskId>& nextTaskId) {
    auto& command = emptied(mutation.mutable_move_task());
    command.mutable_list_id()->set_value(listId.value);
    // The list id is always sent, even for a move within one list, while the neighbours are
    // independent of each other.
    if (previousTaskId) {
        command.mutable_previous_task_id()->set_value(previousTaskId->value);
    }
    if (nextTaskId) {
        command.mutable_next_task_id()->set_value(nextTaskId->value);
    }
}

void fillSetTaskStatus(taskapp::v1::TaskMutation& mutation, domain::TaskStatus status) {
    // Only completed maps to COMPLETED; any other status value is sent as OPEN.
    mutation.mutable_set_task_status()->set_status(status == domain::TaskStatus::completed
                                                       ? taskapp::v1::TASK_STATUS_COMPLETED
                                                       : taskapp::v1::TASK_STATUS_OPEN);
}

void fillSetTaskPinned(taskapp::v1::TaskMutation& mutation, bool pinned) {
    // The mutable_ call selects the member even when pinned is false, so an unpin is still
    // distinguishable from an envelope without a command.
    mutation.mutable_set_task_pinned()->set_pinned(pinned);
}

void fillSetTaskAssignees(taskapp::v1::TaskMutation& mutation,
                          std::span<const domain::UserId> assigneeUserIds) {
    auto& command = emptied(mutation.mutable_set_task_assignees());
    // Ids are appended as given, duplicates included. With an empty span the loop adds nothing,
    // but the member was already selected above, so the command still travels with an empty list.
    for (const auto& userId : assigneeUserIds) {
        command.add_assignee_user_ids()->set_value(userId.value);
    }
}

void fillDeleteTask(taskapp::v1::TaskMutation& mutation) {
    // The call is made for its effect: it selects the empty member, and the returned pointer isn't
    // needed. The task to delete is named by the envelope's task id.
    mutation.mutable_delete_task();
}

void fillRemoveAttachment(taskapp::v1::TaskMutation& mutation,
                          const domain::AttachmentId& attachmentId) {
    mutation.mutable_remove_attachment()->mutable_attachment_id()->set_value(attachmentId.value);
}

void fillAddComment(taskapp::v1::TaskMutation& mutation, const domain::Comment& comment) {
    auto& command = emptied(mutation.mutable_add_comment());
    command.mutable_comment_id()->set_value(comment.id.value);
    command.set_text(comment.text.value);
}

void fillUpdateComment(taskapp::v1::TaskMutation& mutation, const domain::CommentId& commentId,
                       const domain::CommentText& text) {
    auto& command = emptied(mutation.mutable_update_comment());
    command.mutable_comment_id()->set_value(commentId.value);
    command.set_text(text.value);
}

void fillDeleteComment(taskapp::v1::TaskMutation& mutation, const domain::CommentId& commentId) {
    mutation.mutable_delete_comment()->mutable_comment_id()->set_value(commentId.value);
}

}  // namespace quorla::rpc_contract
