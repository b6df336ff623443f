// A new task from the composer: created, then given the composer's due and assignees.
#include <algorithm>
#include <string_view>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "Domain/List/ListLogic.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/SharedTask.h"
#include "Domain/Task/TaskErrorCodes.h"

namespace quorla::app_composition {
namespace {

// These two codes end up in the draft's errorCode when a creation fails; a failure with another
// code becomes the kCreateFailed notice instead.
bool isTitleCode(std::string_view code) {
    return code == "TASK_TITLE_REQUIRED" || code == "TASK_TITLE_TOO_LONG";
}

// Above the first open, unpinned task of the list; pinned tasks stay above it by the pin rule.
// Among those tasks the first in sibling order is the first the list shows: found in place, as a
// long list's copy and sort would cost more than the whole add.
template <class Row>
std::expected<domain::OrderKey, domain::DomainError> composerOrderKey(
    const std::vector<Row>& tasks, const domain::TaskId& taskID) {
    // Points into `tasks`, which must therefore stay unchanged until the key has been made.
    const domain::Task* first = nullptr;
    for (const Row& row : tasks) {
        const domain::Task& task = domain::taskOf(row);
        // The null test comes before the comparison, so the first open, unpinned row is taken
        // without dereferencing `first`.
        if (task.status == domain::TaskStatus::open && !task.pinnedAt &&
            (first == nullptr || domain::precedesInSiblingOrder(task, *first))) {
            first = &task;
        }
    }
    // Only the upper bound is ever given. With open, unpinned tasks A and B, A first in sibling
    // order, the bound is A's key; with none, both bounds are empty and the list counts as having
    // no neighbours.
    const auto upper = first == nullptr ? std::nullopt : std::optional(first->orderKey);
    return domain::ListLogic::createFractionalOrderKey(std::nullopt, upper, taskID.value);
}

// Picks the single notice for the two follow-up writes, so the double failure has to be tested
// first. Null means that neither failed and nothing is raised.
const char* followUpNotice(bool scheduleFailed, bool assigneesFailed) {
    if (scheduleFailed && assigneesFailed) {
        return TaskListNoticeKeys::kDueAndAssigneeFailed;
    }
    if (assigneesFailed) {
        return TaskListNoticeKeys::kAssigneeFailed;
    }
    return scheduleFailed ? TaskListNoticeKeys::kDueFailed : nullptr;
}

}  // namespace

// Checks that need no waiting come first, then one creation and up to two follow-up writes. The
// store can be destroyed during any co_await, so `self` is tested after each one before a member
// is touched.
QCoro::Task<void> TaskListStore::submit() {
    // A submission that is still running has `creating` set, which turns a repeated submit away
    // without a notice.
    if (batchSelection_.isSelecting || composerDraft_.creating || !composerAvailable()) {
        co_return;
    }
    refreshClock();
    editComposerDraft([](app_logic::TaskListComposerDraft& draft) { draft.errorCode.reset(); });
    const std::string text = composerDraft_.state.text;
    const std::vector<domain::UserId> assignees = composerDraft_.state.assigneeUserIds;
    // White space alone is a valid title elsewhere, never a new task's: the composer offers no
    // submission of it, and a caller that submits anyway is told the title is missing.
    std::expected<std::string, domain::DomainError> title =
        std::unexpected(domain::DomainError{domain::kTaskTitleRequired});
    if (!app_logic::TaskListComposerLogic::isEmptyForSubmit(text)) {
        title = app_logic::TaskListComposerLogic::validateTitle(text);
    }
    // A rejected title counts as a failed creation in the report, though nothing was written.
    // `creating` is not set yet, so there is nothing to reset.
    if (!title) {
        reportTaskOperation(app_logic::ProductTaskAction::created, false);
        editComposerDraft([&title](app_logic::TaskListComposerDraft& draft) {
            draft.errorCode = title.error().code;
        });
        co_return;
    }

    const auto* state = ready();
    if (state == nullptr) {
        raiseNotice(TaskListNoticeKeys::kCreateFailed);
        co_return;
    }
    const auto destination = composerList();
    if (!destination) {
        co_return;
    }
    const domain::ListId listID = destination->id;
    // The destination has to be among the lists of the ready state; otherwise the attempt ends
    // here, before anything is read or written.
    if (std::ranges::none_of(state->lists,
                             [&listID](const domain::List& list) { return list.id == listID; })) {
        raiseNotice(TaskListNoticeKeys::kCreateFailed);
        co_return;
    }
    reconcileComposer(*state);
    // Copied out because `state` describes only this moment; after a wait, ready() is asked again
    // and compared with these copies.
    const domain::WorkspaceId workspaceID = state->workspace.id;
    const domain::UserId userID = state->user.id;
    // The user may select something else during the waits, so where the submission began is
    // remembered for deciding whether the new task gets marked.
    const Selection startSelection = selection_;
    const auto due = composerDue();
    const std::string deviceZone = deviceTimeZone();

    // Nothing suspends between this and the guard below, so the flag is not left set by an early
    // return.
    setCreating(true);
    const QPointer self(this);
    // Every path from here ends the submission, while the store exists.
    struct EndCreating {
        explicit EndCreating(QPointer<TaskListStore> owner) : store(std::move(owner)) {}
        // A copy would reset `creating` a second time, perhaps during a later submission.
        EndCreating(const EndCreating&) = delete;
        EndCreating& operator=(const EndCreating&) = delete;
        ~EndCreating() {
            // The coroutine can outlive the store; the pointer is then null and there is no flag
            // to reset.
            if (store) {
                store->setCreating(false);
            }
        }
        QPointer<TaskListStore> store;
    };
    const EndCreating endCreating{self};
    const auto controller = accountData_->controller();

    domain::TaskId taskID;
    // The destination's tasks: read, or those the store shows.
    std::vector<domain::Task> read;
    const TaskListPageState::SharedTasks* shown = nullptr;
    const auto shownList = selectedListID();
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection_) || !shownList ||
        *shownList != listID || firstRowsPages_.contains(listID)) {
        // The destination's tasks are not on screen, or only its first ones.
        auto reading = controller->readListTasks(listID);
        auto tasks = co_await std::move(reading);
        if (!self) {
            co_return;
        }
        const auto* now = ready();
        // The workspace may have changed during the read. Going on would create a task in a
        // workspace the user has left.
        if (!tasks || now == nullptr || now->workspace.id != workspaceID) {
            raiseNotice(TaskListNoticeKeys::kCreateFailed);
            co_return;
        }
        read = std::move(*tasks);
        taskID = domain::TaskId{taskID_()};
    } else {
        taskID = domain::TaskId{taskID_()};
        const auto page = listPageStates_.find(listID);
        const auto* rows = page == listPageStates_.end()
                               ? nullptr
                               : std::get_if<TaskListPageState::Ready>(&page->second.value);
        // Ends without a notice; the guard still resets `creating`.
        if (rows == nullptr) {
            co_return;
        }
        // Points into the page state itself. No co_await lies between here and the making of the
        // key, so the rows cannot be replaced by other work in that time.
        shown = &rows->tasks;
    }
    auto orderKey =
        shown != nullptr ? composerOrderKey(*shown, taskID) : composerOrderKey(read, taskID);
    if (!orderKey) {
        raiseNotice(TaskListNoticeKeys::kCreateFailed);
        co_return;
    }

    domain::CreateTaskInput input{};
    input.id = taskID;
    input.listId = listID;
    input.workspaceId = workspaceID;
    input.createdByUserId = userID;
    input.title = std::move(*title);
    input.orderKey = std::move(*orderKey);
    input.status = domain::TaskStatus::open;
    // The task is created without a due; the composer's due follows as its own write. If that
    // write fails, the task still exists and only a notice tells of the missing due.
    input.due = domain::NoDue{};
    TaskWriteBody create = [input = std::move(input)](app_logic::TaskActions actions) {
        return actions.create(input, sync::TaskCreationOrigin::manual);
    };
    auto creating = controller->performTaskAction<domain::Task>(std::move(create));
    auto created = co_await std::move(creating);
    if (!self) {
        co_return;
    }
    // Reports the creation alone. A later failure of the due or the assignees does not change this
    // result.
    reportTaskOperation(app_logic::ProductTaskAction::created, created.has_value());
    if (!created) {
        // The composer keeps everything for another attempt.
        const std::string_view code = created.error().code();
        if (isTitleCode(code)) {
            // The view is turned into a string of the draft's own, since the draft outlives
            // `created`.
            editComposerDraft([code](app_logic::TaskListComposerDraft& draft) {
                draft.errorCode = std::string(code);
            });
        } else {
            raiseNotice(TaskListNoticeKeys::kCreateFailed);
        }
        co_return;
    }
    // Holds the newest known version of the task; each follow-up write starts from it.
    domain::Task task = std::move(*created);

    bool scheduleFailed = false;
    if (due && std::holds_alternative<domain::ScheduledDue>(*due)) {
        TaskWriteBody schedule = [task, due = *due](app_logic::TaskActions actions) {
            return actions.updateSchedule(
                task, domain::UpdateTaskScheduleInput(due, std::nullopt, std::nullopt, {}));
        };
        auto scheduling = controller->performTaskAction<domain::Task>(std::move(schedule));
        auto scheduled = co_await std::move(scheduling);
        if (!self) {
            co_return;
        }
        if (scheduled) {
            // The assignee write below then starts from the scheduled task, not from the one
            // without a due.
            task = std::move(*scheduled);
            // Recorded only after a successful save, with the zone read before the first wait.
            dueTimeHistory_->record(*due, deviceZone, nowMilliseconds_());
        } else {
            scheduleFailed = true;
        }
    }
    bool assigneesFailed = false;
    // Tried even when the schedule failed, which is how both flags can be true and lead to the
    // combined notice.
    if (!assignees.empty()) {
        TaskWriteBody assign = [task, assignees](app_logic::TaskActions actions) {
            return actions.updateAssignees(task, assignees);
        };
        auto assigning = controller->performTaskAction<domain::Task>(std::move(assign));
        const auto assigned = co_await std::move(assigning);
        if (!self) {
            co_return;
        }
        assigneesFailed = !assigned.has_value();
    }
    if (const char* key = followUpNotice(scheduleFailed, assigneesFailed)) {
        raiseNotice(key);
    }

    // Marked only in the workspace it was made in, and only where it shows.
    const auto* now = ready();
    if (now != nullptr && now->workspace.id == workspaceID) {
        const bool startedOnToday =
            std::holds_alternative<app_logic::TaskListRoute::Today>(startSelection);
        // Begun on Today and still there counts as on screen whichever list received the task.
        // Begun on Today with list A selected since, a task for list B is marked only if columns
        // are active and B is among the visible ones.
        const bool onScreen =
            selectedListID() == listID ||
            (columnsActive_ && visibleColumnListIDs_.contains(listID)) ||
            (startedOnToday && std::holds_alternative<app_logic::TaskListRoute::Today>(selection_));
        if (onScreen) {
            write(addedTaskID_, std::optional(task.id), &TaskListStore::addedTaskIDChanged);
            std::optional<Selection> column;
            // Without columns the empty value is still written below, which replaces a column left
            // from an earlier task.
            if (columnsActive_) {
                column = startedOnToday ? Selection{app_logic::TaskListRoute::Today{}}
                                        : Selection{app_logic::TaskListRoute::List{listID.value}};
            }
            write(addedTaskColumn_, std::move(column), &TaskListStore::addedTaskColumnChanged);
        }
    }
    // Reached even if a follow-up failed: the task exists, and a draft kept as it was would invite
    // creating it twice. The state passed on is the present one, not the copy taken at the start.
    editComposerDraft([](app_logic::TaskListComposerDraft& draft) {
        draft.state = app_logic::TaskListComposerLogic::didCreate(draft.state);
        draft.scheduleDraft.reset();
    });
}

void TaskListStore::setCreating(bool creating) {
    editComposerDraft(
        [creating](app_logic::TaskListComposerDraft& draft) { draft.creating = creating; });
}

// The edit works on a copy, and the whole draft is then handed to write together with its change
// signal. Changing composerDraft_ directly would bypass that signal.
void TaskListStore::editComposerDraft(
    const std::function<void(app_logic::TaskListComposerDraft&)>& edit) {
    auto draft = composerDraft_;
    edit(draft);
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// Does nothing when there is no analytics_, so callers need not check.
void TaskListStore::reportTaskOperation(app_logic::ProductTaskAction action, bool succeeded) {
    if (analytics_) {
        analytics_->report({app_logic::ProductEvent::TaskOperationCompleted{
            .action = action,
            .result = succeeded ? app_logic::ProductOperationResult::succeeded
                                : app_logic::ProductOperationResult::failed}});
    }
}

}  // namespace quorla::app_composition
