// The optimistic local changes of whole tasks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Actions/TaskMovePlacement.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Domain/Recurrence/UpdateTaskScheduleInput.h"
#include "Domain/Task/Task.h"
#include "SyncContract/ReadingLanguageHint.h"
#include "SyncContract/Task/TaskCreationOrigin.h"

namespace quorla::app_logic {

// Applies a change through the task rules, then commits the changed task together with its queued
// task command. Every operation answers the task as committed (nothing for a deletion), a `domain`
// failure (nothing drawn past the refusal, nothing committed) or the repository's `write` failure;
// none throws. Copies share the repository and the generator; a running operation keeps its own
// copy, so the action set may go away meanwhile.
struct TaskActions {
    std::shared_ptr<LocalTaskMutationRepositoryAPI> repository;
    std::shared_ptr<UUIDGenerator> generator;
    // Read once by create and by a content update, after validation. Callable from any thread.
    std::function<sync::ReadingLanguageHint()> readingLanguageHint;
    // Awaited after an open task was completed and committed. Callable from any thread.
    std::function<QCoro::Task<void>()> onTaskCompleted;

    // Validates the input with its Japanese reading dropped; the order key and id are the
    // caller's. The command lists the subtasks in display order; the task keeps the rule's order.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> create(
        domain::CreateTaskInput input, sync::TaskCreationOrigin origin) const;
    // Deletes the task (`delete` is reserved in C++), drawing first and checking nothing.
    [[nodiscard]] QCoro::Task<AccountActionResult<void>> remove(domain::Task task) const;
    // Draws the operation identifier first and uses it as the suffix of the new order key.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> move(
        domain::Task task, TaskMovePlacement placement) const;
    // "TASK_ATTACHMENT_NOT_AVAILABLE" when the task has no attachment `attachmentId`.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> removeAttachment(
        domain::Task task, domain::AttachmentId attachmentId) const;
    // Commits even when the status does not change; awaits `onTaskCompleted` after a successful
    // commit that completed a task that was not completed.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> setStatus(
        domain::Task task, domain::TaskStatus status) const;
    // Pinning keeps an existing pin time as the provisional one, else uses `at`.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> setPinned(
        domain::Task task, bool pinned, domain::Instant at) const;
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> updateAssignees(
        domain::Task task, std::vector<domain::UserId> assigneeUserIds) const;
    // An absent note clears it; the stored title loses its Japanese reading.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> updateContent(
        domain::Task task, std::string title, std::optional<std::string> note) const;
    // The command keeps the recurrence unless the input touches the rule or its relative due.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> updateSchedule(
        domain::Task task, domain::UpdateTaskScheduleInput schedule) const;
};

}  // namespace quorla::app_logic
