// Reopening every completed task of a list (and every completed subtask), asked first.
#include <algorithm>
#include <utility>

#include <QPointer>
#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"

namespace quorla::app_composition {

// Asks before anything is reopened: it reads the list, counts its completed tasks and publishes a
// confirmation holding that count, which confirmReopenAll later consumes. For a list of five tasks
// with two completed, completedCount is 2. The scope is stored first, so the wait for the read can
// be checked against it.
QCoro::Task<void> TaskListStore::prepareReopenAll(std::string listIDText) {
    const auto* state = ready();
    const domain::ListId listID{listIDText};
    // Refused during a run, without a ready account state, and for a list that is neither selected
    // nor a visible column.
    if (reopeningAll_ || state == nullptr ||
        (selectedListID() != listID &&
         !(columnsActive_ && visibleColumnListIDs_.contains(listID)))) {
        co_return;
    }
    cancelReopenAll();
    const TaskListReopenAllScope scope{
        .userID = state->user.id, .workspaceID = state->workspace.id, .listID = listID};
    write(reopenAllScope_, std::optional(scope), &TaskListStore::reopenAllScopeChanged);
    // Read after the cancel above, so a different value after the wait means this preparation was
    // overtaken.
    const std::uint64_t generation = reopenAllGeneration_;
    // The store may be destroyed while the coroutine is suspended, so this pointer is tested
    // before any member is touched.
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto reading = controller->readListTasks(listID);
    const auto read = co_await std::move(reading);
    // A stale preparation touches nothing.
    if (!self || !isReopenAllScopeCurrent(scope) || reopenAllGeneration_ != generation) {
        co_return;
    }
    if (!read) {
        cancelReopenAll();
        raiseNotice(TaskListNoticeKeys::kStatusFailed);
        co_return;
    }
    const auto completed = std::ranges::count_if(*read, [](const domain::Task& task) {
        return task.status == domain::TaskStatus::completed;
    });
    // Only the status of the tasks counts: open tasks with completed subtasks alone raise no
    // question.
    if (completed == 0) {
        cancelReopenAll();
        co_return;
    }
    write(reopenAllConfirmation_,
          std::optional(TaskListReopenAllConfirmation{
              .id = QUuid::createUuid(), .listID = listIDText, .completedCount = completed}),
          &TaskListStore::reopenAllConfirmationChanged);
}

// Works one task at a time, each write awaited before the next. The first failure ends the run,
// and tasks reopened before it stay reopened.
QCoro::Task<void> TaskListStore::confirmReopenAll() {
    if (reopeningAll_) {
        co_return;
    }
    if (!reopenAllConfirmation_ || !reopenAllScope_ || !isReopenAllScopeCurrent(*reopenAllScope_)) {
        cancelReopenAll();
        co_return;
    }
    // A copy, because the member can change while the run is suspended.
    const TaskListReopenAllScope scope = *reopenAllScope_;
    write(reopenAllConfirmation_, std::nullopt, &TaskListStore::reopenAllConfirmationChanged);
    const std::uint64_t generation = reopenAllGeneration_;
    // Set before the first wait, so a second call returns at the guard above.
    write(reopeningAll_, true, &TaskListStore::reopeningAllChanged);
    const QPointer self(this);
    // The run check: the run is current while nothing cancelled it and its scope still holds.
    const auto current = [&self, &scope, generation] {
        return self && self->reopenAllGeneration_ == generation &&
               self->isReopenAllScopeCurrent(scope);
    };
    // Stops the run, with the notice of a failure first.
    const auto stop = [&self](const char* noticeKey) {
        if (!self) {
            return;
        }
        if (noticeKey != nullptr) {
            self->raiseNotice(noticeKey);
        }
        self->write(self->reopeningAll_, false, &TaskListStore::reopeningAllChanged);
        self->cancelReopenAll();
    };
    const auto controller = accountData_->controller();

    auto reading = controller->readListTasks(scope.listID);
    auto read = co_await std::move(reading);
    if (!current()) {
        stop(nullptr);
        co_return;
    }
    if (!read) {
        stop(TaskListNoticeKeys::kStatusFailed);
        co_return;
    }
    // The list supplies only the identifiers; each task is read again just before its write, since
    // earlier waits leave time for changes.
    for (const domain::Task& listed : *read) {
        if (!current()) {
            stop(nullptr);
            co_return;
        }
        auto query = controller->observeTask(listed.id);
        if (!query) {
            stop(TaskListNoticeKeys::kStatusFailed);
            co_return;
        }
        auto taskReading = app_logic::read(std::move(*query));
        auto taskRead = co_await std::move(taskReading);
        if (!current()) {
            stop(nullptr);
            co_return;
        }
        // Two layers: a failed read ends the run, while a task that no longer exists is only
        // skipped below.
        if (!taskRead) {
            stop(TaskListNoticeKeys::kStatusFailed);
            co_return;
        }
        // Deleted, or moved elsewhere, since the list was read.
        if (!*taskRead || (*taskRead)->listId != scope.listID ||
            (*taskRead)->workspaceId != scope.workspaceID) {
            continue;
        }
        domain::Task task = std::move(**taskRead);
        if (task.status == domain::TaskStatus::completed) {
            // Captures the task by value, as the local one is replaced once the write answers.
            TaskWriteBody reopen = [task](app_logic::TaskActions actions) {
                return actions.setStatus(task, domain::TaskStatus::open);
            };
            auto reopening = controller->performTaskAction<domain::Task>(std::move(reopen));
            auto reopened = co_await std::move(reopening);
            if (!current()) {
                stop(nullptr);
                co_return;
            }
            reportTaskOperation(app_logic::ProductTaskAction::reopened, reopened.has_value());
            if (!reopened) {
                stop(TaskListNoticeKeys::kStatusFailed);
                co_return;
            }
            // Drops the task from both sets of held rows, so neither keeps its earlier completion.
            for (const bool today : {false, true}) {
                auto held = heldRows(today);
                held.erase(task.id);
                setHeldRows(today, std::move(held));
            }
            task = std::move(*reopened);
        }
        // A copy, because assigning to task inside the loop would destroy the subtasks being
        // iterated. Open tasks reach this point too.
        const auto subtasks = task.subtasks;
        for (const domain::Subtask& subtask : subtasks) {
            if (!subtask.completed) {
                continue;
            }
            if (!current()) {
                stop(nullptr);
                co_return;
            }
            // Sends the subtask's own text back, so only its completion changes.
            std::function<QCoro::Task<app_logic::AccountActionResult<domain::Task>>(
                app_logic::SubtaskActions)>
                uncheck = [task, subtask](app_logic::SubtaskActions actions) {
                    return actions.update(task, subtask.id, false, subtask.text.value);
                };
            auto unchecking = controller->performSubtaskAction<domain::Task>(std::move(uncheck));
            auto unchecked = co_await std::move(unchecking);
            if (!current()) {
                stop(nullptr);
                co_return;
            }
            reportTaskOperation(app_logic::ProductTaskAction::updated, unchecked.has_value());
            if (!unchecked) {
                stop(TaskListNoticeKeys::kChildFailed);
                co_return;
            }
            // The next update starts from this result: with the first and third of three subtasks
            // completed, the second write carries the first one's outcome.
            task = std::move(*unchecked);
        }
    }
    // Rebuilds the shown rows before the running flag falls.
    updateVisibleTasks();
    write(reopeningAll_, false, &TaskListStore::reopeningAllChanged);
    cancelReopenAll();
}

}  // namespace quorla::app_composition
