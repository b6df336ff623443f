// Commit points, the title and note autosave runner and the task write under the queue.
#include <utility>
#include <vector>

#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"
#include "AppLogic/TaskDetail/TaskDetailCommitLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

// Joins several lambdas into one callable for std::visit, which picks the overload by the type
// held. Leaving out a type the variant can hold stops the build.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

}  // namespace

// Each call makes a new id, so two failures with the same key can still be told apart. The
// onNotice_ callback runs whether or not the property changed.
void TaskDetailStore::raiseNotice(const char* key) {
    TaskDetailNotice notice{.id = QUuid::createUuid(), .key = key, .isError = true};
    runtime::assignIfChanged(notice_, notice, [this] { Q_EMIT noticeChanged(); });
    if (onNotice_) {
        onNotice_(notice);
    }
}

void TaskDetailStore::report(app_logic::ProductTaskAction action, bool succeeded) {
    if (analytics_) {
        analytics_->report({app_logic::ProductEvent::TaskOperationCompleted{
            .action = action,
            .result = succeeded ? app_logic::ProductOperationResult::succeeded
                                : app_logic::ProductOperationResult::failed}});
    }
}

// Commits nest: commitOf counts 1, the flushOf inside it makes 2, and the waiters are resolved
// when the outer one brings the count back to 0. The list is swapped out first, so a waiter added
// while others are being resolved belongs to the next round.
void TaskDetailStore::endDraftCommit() {
    if (--draftCommitsInFlight_ > 0) {
        return;
    }
    for (const auto& waiter : std::exchange(draftCommitWaiters_, {})) {
        waiter.resolve();
    }
}

void TaskDetailStore::clearCommitDeadline() {
    commitDeadline_.reset();
    if (commitDeadlineTask_) {
        commitDeadlineTask_->cancel();
        commitDeadlineTask_.reset();
    }
}

// Starts an operation nobody waits for. The store is the context object, so the empty callback is
// not called after its destruction.
void TaskDetailStore::startInScope(QCoro::Task<void> operation) {
    QCoro::connect(std::move(operation), this, [] {});
}

void TaskDetailStore::commitOnBlur() {
    startInScope(commit({app_logic::TaskDetailCommitPoint::Blur{}}));
}
void TaskDetailStore::commitOnBackground() {
    startInScope(commit({app_logic::TaskDetailCommitPoint::Background{}}));
}
void TaskDetailStore::commitScheduleEditorClosed() {
    startInScope(commit({app_logic::TaskDetailCommitPoint::EditorClosed{
        app_logic::TaskDetailDraftGroup::schedule}}));
}
void TaskDetailStore::commitAssigneeEditorClosed() {
    startInScope(commit({app_logic::TaskDetailCommitPoint::EditorClosed{
        app_logic::TaskDetailDraftGroup::assignees}}));
}

// Not a coroutine itself: it passes on a weak pointer, so the running commit holds no bare this
// that could dangle after a wait.
QCoro::Task<void> TaskDetailStore::commit(app_logic::TaskDetailCommitPoint point) {
    return commitOf(weak_from_this(), std::move(point));
}

QCoro::Task<void> TaskDetailStore::flush(app_logic::TaskDetailAutosaveTrigger trigger) {
    return flushOf(weak_from_this(), trigger);
}

// Commits the draft groups chosen by the commit point one after another, each finished before the
// next starts. The early exits skip endDraftCommit because the store, and the counter with it, no
// longer exists.
QCoro::Task<void> TaskDetailStore::commitOf(std::weak_ptr<TaskDetailStore> weak,
                                            app_logic::TaskDetailCommitPoint point) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    ++self->draftCommitsInFlight_;
    const auto groups = app_logic::TaskDetailCommitLogic::groups(point);
    // A point that yields as many groups as there are in total counts as a full commit. Such a
    // commit also takes over the deadline and the subtask edits.
    const bool allGroups = groups.size() == app_logic::kAllTaskDetailDraftGroups.size();
    if (allGroups) {
        self->commitDeadline_.reset();
        // At the deadline the running deadline task is this commit's caller.
        if (!std::holds_alternative<app_logic::TaskDetailCommitPoint::MaxWait>(point.value) &&
            self->commitDeadlineTask_) {
            self->commitDeadlineTask_->cancel();
        }
        self->commitDeadlineTask_.reset();
    }
    self.reset();
    for (const auto group : groups) {
        self = weak.lock();
        if (!self) {
            co_return;
        }
        switch (group) {
            case app_logic::TaskDetailDraftGroup::content:
                // The content step counts itself like a flush, and is one.
                if (const auto trigger = app_logic::TaskDetailCommitLogic::contentTrigger(point)) {
                    self.reset();
                    co_await flushOf(weak, *trigger);
                }
                break;
            case app_logic::TaskDetailDraftGroup::schedule:
                self.reset();
                co_await commitSchedule(weak, point);
                break;
            case app_logic::TaskDetailDraftGroup::assignees:
                self.reset();
                co_await commitAssignees(weak, point);
                break;
        }
    }
    // Subtask edits belong to no draft group, so they are written with a full commit alone. The
    // flag tells a Leave apart from the other points.
    if (allGroups) {
        self.reset();
        auto editing = commitSubtaskEdits(
            weak, std::holds_alternative<app_logic::TaskDetailCommitPoint::Leave>(point.value));
        co_await std::move(editing);
    }
    self = weak.lock();
    if (!self) {
        co_return;
    }
    // Edits made while this commit was waiting keep their deadline, so they are still written
    // later.
    if (!self->hasUncommittedChanges()) {
        self->clearCommitDeadline();
    }
    self->endDraftCommit();
}

QCoro::Task<void> TaskDetailStore::flushOf(std::weak_ptr<TaskDetailStore> weak,
                                           app_logic::TaskDetailAutosaveTrigger trigger) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    ++self->draftCommitsInFlight_;
    // With no autosave state there is nothing to save, but the count still goes up and down, so
    // waiters are resolved.
    if (self->autosave_) {
        auto transition = app_logic::TaskDetailAutosaveLogic::transition(
            *self->autosave_, {app_logic::TaskDetailAutosaveEvent::Flush{trigger}});
        self.reset();
        co_await runAutosave(weak, std::move(transition));
        self = weak.lock();
        if (!self) {
            co_return;
        }
    }
    self->endDraftCommit();
}

// Stores the new state first, then carries out the effects in order. A Save effect writes the
// task, feeds its outcome back as SaveCompleted and runs the resulting transition in a nested call
// before the next effect here.
QCoro::Task<void> TaskDetailStore::runAutosave(std::weak_ptr<TaskDetailStore> weak,
                                               app_logic::TaskDetailAutosaveTransition transition) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    self->setAutosave(std::move(transition.state));
    self.reset();
    for (auto& effect : transition.effects) {
        if (auto* save = std::get_if<app_logic::TaskDetailAutosaveEffect::Save>(&effect.value)) {
            auto writing = performTaskWrite(
                weak, [content = save->content](app_logic::TaskActions actions, domain::Task task) {
                    return actions.updateContent(std::move(task), content.title, content.note);
                });
            auto result = co_await std::move(writing);
            self = weak.lock();
            if (!self) {
                co_return;
            }
            // Three outcomes meet here: no result means the write did not run, a result holding an
            // error means it failed, and a result holding a task means it was saved. The first has
            // no error of its own, so kTaskNotAvailable stands in for it below.
            const bool succeeded = result && *result;
            self->report(app_logic::ProductTaskAction::updated, succeeded);
            app_logic::TaskDetailAutosaveSaveResult saveResult;
            if (!succeeded) {
                saveResult.value = app_logic::TaskDetailAutosaveSaveResult::Failure{
                    result ? std::string(result->error().code()) : std::string(kTaskNotAvailable)};
            }
            // Uses the state as it is now, not the one from before the save, so edits made during
            // the write are taken into account. The state may also have been dropped meanwhile.
            if (self->autosave_) {
                auto completed = app_logic::TaskDetailAutosaveLogic::transition(
                    *self->autosave_,
                    {app_logic::TaskDetailAutosaveEvent::SaveCompleted{std::move(saveResult)}});
                self.reset();
                co_await runAutosave(weak, std::move(completed));
            }
            self.reset();
            continue;
        }
        self = weak.lock();
        if (!self) {
            co_return;
        }
        std::visit(
            Overloaded{
                [](const app_logic::TaskDetailAutosaveEffect::Save&) {},
                [&](const app_logic::TaskDetailAutosaveEffect::TitleInvalid& invalid) {
                    runtime::assignIfChanged(
                        self->titleErrorCode_,
                        std::string(invalid.issue == app_logic::TaskDetailTitleIssue::required
                                        ? domain::kTaskTitleRequired
                                        : domain::kTaskTitleTooLong),
                        [&] { Q_EMIT self->titleErrorCodeChanged(); });
                },
                [&](const app_logic::TaskDetailAutosaveEffect::TitleReverted&) {
                    runtime::assignIfChanged(self->titleErrorCode_, std::nullopt,
                                             [&] { Q_EMIT self->titleErrorCodeChanged(); });
                    self->raiseNotice(kTitleRevertedMessage);
                },
                [&](const app_logic::TaskDetailAutosaveEffect::SaveFailed& failed) {
                    // A note that is too long is shown at the note field, where the user can
                    // correct it. Other codes become a general notice.
                    if (failed.code == domain::kTaskNoteTooLong) {
                        runtime::assignIfChanged(self->noteErrorCode_, failed.code,
                                                 [&] { Q_EMIT self->noteErrorCodeChanged(); });
                    } else {
                        self->raiseNotice(kAutoSaveFailedMessage);
                    }
                },
            },
            effect.value);
        self.reset();
    }
}

// Runs one task write inside the task write turn. An empty optional means the action was never
// started, because the store or its task was gone; otherwise the optional holds the action's own
// success or error.
QCoro::Task<std::optional<app_logic::AccountActionResult<domain::Task>>>
TaskDetailStore::performTaskWrite(std::weak_ptr<TaskDetailStore> weak, TaskWrite action) {
    auto self = weak.lock();
    if (!self) {
        co_return std::nullopt;
    }
    auto queued = self->beginTaskWrite();
    self.reset();
    co_await std::move(queued);
    // A store that is gone dropped its turn at once.
    self = weak.lock();
    if (!self) {
        co_return std::nullopt;
    }
    // Starts from the task as stored now, as a subtask write does.
    const auto turnBegan = self->taskReads_.begun;
    self.reset();
    auto current = readSavedTask(weak, turnBegan);
    co_await std::move(current);
    if (!(self = weak.lock())) {
        co_return std::nullopt;
    }
    // The turn is already held here, so it must be given back before leaving.
    if (!self->task_) {
        self->endTaskWrite();
        co_return std::nullopt;
    }
    auto controller = self->accountData_->controller();
    std::function<QCoro::Task<app_logic::AccountActionResult<domain::Task>>(app_logic::TaskActions)>
        body = [action = std::move(action), task = *self->task_](app_logic::TaskActions actions) {
            return action(std::move(actions), task);
        };
    self.reset();
    auto writing = controller->performTaskAction<domain::Task>(std::move(body));
    auto result = co_await std::move(writing);
    // After a success the stored task is read again before the turn ends, so the next queued write
    // comes after that read. After an error the read is skipped, but the turn still ends below.
    if (auto owner = weak.lock(); owner && result) {
        const auto savedAfter = owner->taskReads_.begun;
        owner.reset();
        auto reading = readSavedTask(weak, savedAfter);
        co_await std::move(reading);
    }
    if (auto owner = weak.lock()) {
        owner->endTaskWrite();
    }
    co_return std::optional(std::move(result));
}

// Adds the report to performTaskWrite and flattens its result. The outer optional is empty when
// the store is gone, in which case nothing is reported. The inner one is empty when the write
// failed or did not run, and otherwise holds the saved task.
QCoro::Task<std::optional<std::optional<domain::Task>>> TaskDetailStore::performReportedTaskWrite(
    std::weak_ptr<TaskDetailStore> weak, TaskWrite action,
    app_logic::ProductTaskAction reportedAs) {
    auto writing = performTaskWrite(weak, std::move(action));
    auto result = co_await std::move(writing);
    auto self = weak.lock();
    if (!self) {
        co_return std::nullopt;
    }
    const bool succeeded = result && *result;
    self->report(reportedAs, succeeded);
    co_return std::optional(succeeded ? std::optional(std::move(**result)) : std::nullopt);
}

// Takes the inner optional of performReportedTaskWrite: empty raises the notice, a task needs
// nothing more.
void TaskDetailStore::settleTaskWrite(const std::optional<domain::Task>& written,
                                      const char* failureNotice) {
    if (!written) {
        raiseNotice(failureNotice);
    }
}

}  // namespace quorla::app_composition
