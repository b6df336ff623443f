// Builders of the task, comment and attachment commands: each writes the whole of its member of an
// envelope's command, replacing any command set before. Provisional keys and pin instants stay
// local.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Comment.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Task/TaskStatus.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class TaskMutation;
}

namespace quorla::rpc_contract {

// JA when the interface locale's code is exactly "ja"; NONE for every other code ("ja-JP" too).
[[nodiscard]] taskapp::v1::ReadingLanguageHint readingLanguageHint(std::string_view localeCode);

// create_task without subtasks (addCreateTaskSubtask appends them). `note` is written exactly
// when the task has one, an empty note included.
void fillCreateTask(taskapp::v1::TaskMutation& mutation, const domain::ListId& listId,
                    const domain::TaskTitle& title, const std::optional<domain::TaskNote>& note,
                    taskapp::v1::ReadingLanguageHint hint, taskapp::v1::TaskCreationOrigin origin);

// Appends one first subtask to the envelope's create_task, after those appended before.
void addCreateTaskSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                          const domain::SubtaskText& text);

// update_task_content: the title always, the note exactly when the task keeps one.
void fillUpdateTaskContent(taskapp::v1::TaskMutation& mutation, const domain::TaskTitle& title,
                           const std::optional<domain::TaskNote>& note,
                           taskapp::v1::ReadingLanguageHint hint);

// move_task into `listId`, each neighbour only when given.
void fillMoveTask(taskapp::v1::TaskMutation& mutation, const domain::ListId& listId,
                  const std::optional<domain::TaskId>& previousTaskId,
                  const std::optional<domain::TaskId>& nextTaskId);

// set_task_status: OPEN or COMPLETED.
void fillSetTaskStatus(taskapp::v1::TaskMutation& mutation, domain::TaskStatus status);

// set_task_pinned; unpinning is still an (empty) member.
void fillSetTaskPinned(taskapp::v1::TaskMutation& mutation, bool pinned);

// set_task_assignees with every assignee in order; none is still an (empty) member.
void fillSetTaskAssignees(taskapp::v1::TaskMutation& mutation,
                          std::span<const domain::UserId> assigneeUserIds);

// delete_task: the empty member.
void fillDeleteTask(taskapp::v1::TaskMutation& mutation);

// remove_attachment of `attachmentId`.
void fillRemoveAttachment(taskapp::v1::TaskMutation& mutation,
                          const domain::AttachmentId& attachmentId);

// add_comment with the comment's id and text only: author, task and times stay local.
void fillAddComment(taskapp::v1::TaskMutation& mutation, const domain::Comment& comment);

// update_comment: the comment's whole new text.
void fillUpdateComment(taskapp::v1::TaskMutation& mutation, const domain::CommentId& commentId,
                       const domain::CommentText& text);

// delete_comment of `commentId`.
void fillDeleteComment(taskapp::v1::TaskMutation& mutation, const domain::CommentId& commentId);

}  // namespace quorla::rpc_contract
