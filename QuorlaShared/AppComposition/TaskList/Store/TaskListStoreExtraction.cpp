/*
 * Builds the store behind task extraction and turns each accepted draft into a task of the
 * account. The extraction store gets callbacks that hold this store only through a QPointer and
 * carry the workspace they were made for, so after a workspace switch the list callback returns
 * nothing and the add callback fails. Adding is a coroutine with a fixed order: read the list,
 * derive an order key, create the task, then write the due and the assignees. Failures up to the
 * creation are thrown; later ones are only reported, because the task exists by then.
 */
#include <algorithm>
#include <chrono>
#include <utility>

#include <QUuid>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/List/ListLogic.h"
#include "Runtime/SystemAppClock.h"

namespace quorla::app_composition {
namespace {

// The pause between two revealed drafts.
constexpr std::chrono::milliseconds kExtractionRevealInterval{90};

// Whether the store is still ready in the workspace an extraction was made for.
const local_db::LocalReadyTaskListState* readyIn(const TaskListStore* store,
                                                 const domain::WorkspaceId& workspaceID) {
    // A null store counts as not ready, so a QPointer whose store is gone can be passed in
    // directly. The result points into the store's state and must be fetched again after every
    // suspension.
    const auto* state = store == nullptr ? nullptr : store->ready();
    return state != nullptr && state->workspace.id == workspaceID ? state : nullptr;
}

bool offersList(const TaskListStore& store, const domain::ListId& listID) {
    return std::ranges::any_of(store.availableLists(),
                               [&listID](const domain::List& list) { return list.id == listID; });
}

// The new task sorts before every open task of the list.
std::expected<domain::OrderKey, domain::DomainError> firstOrderKey(std::vector<domain::Task> tasks,
                                                                   const domain::TaskId& taskID) {
    // Tasks that aren't open are dropped before the bound is taken, so a completed task with a
    // smaller key has no influence on it.
    std::erase_if(tasks,
                  [](const domain::Task& task) { return task.status != domain::TaskStatus::open; });
    const auto ordered = app_logic::TaskListReorderLogic::ordered(std::move(tasks));
    // Only the first open task matters: with A before B, the new key has no lower bound and A's
    // key as its upper bound. In a list without open tasks both bounds are empty.
    const auto upper = ordered.empty() ? std::nullopt : std::optional(ordered.front().orderKey);
    return domain::ListLogic::createFractionalOrderKey(std::nullopt, upper, taskID.value);
}

}  // namespace

std::shared_ptr<AIExtractionStore> TaskListStore::makeAIExtraction(
    std::shared_ptr<app_logic::AIExtractionClient> client,
    std::shared_ptr<app_logic::AIExtractionDirectClient> directClient,
    app_logic::AIExtractionMode initialMode,
    std::function<void(app_logic::AIExtractionMode)> onModeChanged,
    bool initialAddsWithoutConfirmation, std::function<void(bool)> onAddsWithoutConfirmationChanged,
    std::function<std::int64_t(app_logic::AIExtractionMode)> remaining) {
    // Returns null when the store isn't ready, the composer isn't available or there is no list to
    // add to, so callers have to check the result.
    const auto* state = ready();
    if (state == nullptr) {
        return nullptr;
    }
    const auto destination = composerList();
    if (!composerAvailable() || !destination) {
        return nullptr;
    }
    // Copied by value because the callbacks below keep it for as long as the extraction store
    // lives, long after the state pointer may have changed.
    const domain::WorkspaceId workspaceID = state->workspace.id;
    return AIExtractionStore::create(AIExtractionStore::Arguments{
        .workspaceID = workspaceID,
        .destinationID = destination->id,
        .locale = locale_,
        .timeZone = displayTimeZone_->identifierText(),
        .client = std::move(client),
        .directClient = std::move(directClient),
        .clock = nowMilliseconds_,
        .revealClock = runtime::SystemAppClock::system(),
        .lists =
            [store = QPointer(this), workspaceID] {
                return store ? store->extractionLists(workspaceID)
                             : std::vector<app_logic::AIExtractionList>{};
            },
        .remaining = std::move(remaining),
        .initialMode = initialMode,
        .onModeChanged = std::move(onModeChanged),
        .initialAddsWithoutConfirmation = initialAddsWithoutConfirmation,
        .onAddsWithoutConfirmationChanged = std::move(onAddsWithoutConfirmationChanged),
        .revealInterval = kExtractionRevealInterval,
        .addCandidate =
            [store = QPointer(this), workspaceID](app_logic::AIExtractionDraft draft,
                                                  domain::ListId listID) {
                return addExtractedCandidate(store, std::move(draft), std::move(listID),
                                             workspaceID);
            },
    });
}

std::vector<app_logic::AIExtractionList> TaskListStore::extractionLists(
    const domain::WorkspaceId& workspaceID) const {
    std::vector<app_logic::AIExtractionList> lists;
    // A switch to another workspace yields an empty result rather than the new workspace's lists.
    if (readyIn(this, workspaceID) == nullptr) {
        return lists;
    }
    for (const domain::List& list : availableLists()) {
        lists.push_back({.id = list.id, .name = list.name.value});
    }
    return lists;
}

QCoro::Task<void> TaskListStore::addExtractedCandidate(QPointer<TaskListStore> store,
                                                       app_logic::AIExtractionDraft draft,
                                                       domain::ListId listID,
                                                       domain::WorkspaceId workspaceID) {
    // The order of the two checks matters: the first also rejects a null store, so the second can
    // dereference it.
    if (readyIn(store, workspaceID) == nullptr || !offersList(*store, listID)) {
        throw app_logic::AIExtractionFailure::failed();
    }
    // The writes go on when the store goes meanwhile: the controller is the account's.
    const auto controller = store->accountData_->controller();
    auto reading = controller->readListTasks(listID);
    auto listTasks = co_await std::move(reading);
    // The store may have gone or changed workspace during the read, so the state is looked up
    // anew. Nothing suspends between here and the use of the user id below, which keeps this
    // pointer usable until then.
    const auto* state = readyIn(store, workspaceID);
    if (!listTasks || state == nullptr) {
        throw app_logic::AIExtractionFailure::failed();
    }
    // The id is made before the write because the order key is derived from it as well. Task ids
    // are upper case, while the subtask ids below are lower case.
    const domain::TaskId taskID{
        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString()};
    auto orderKey = firstOrderKey(std::move(*listTasks), taskID);
    if (!orderKey) {
        throw app_logic::AIExtractionFailure::failed();
    }
    auto subtasks = app_logic::AIExtractionLogic::initialSubtasks(draft.subtasks, [] {
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
    });
    if (!subtasks) {
        throw subtasks.error();
    }
    domain::CreateTaskInput input{};
    input.id = taskID;
    input.title = draft.title;
    // An empty memo leaves the note unset instead of storing an empty text.
    if (!draft.memo.empty()) {
        input.note = draft.memo;
    }
    input.subtasks = std::move(*subtasks);
    input.listId = listID;
    input.workspaceId = workspaceID;
    input.orderKey = std::move(*orderKey);
    input.createdByUserId = state->user.id;
    input.status = domain::TaskStatus::open;
    // The task always starts without a due; a scheduled one follows as a separate write once the
    // task exists.
    input.due = domain::NoDue{};

    TaskWriteBody create = [input = std::move(input)](app_logic::TaskActions actions) {
        return actions.create(input, sync::TaskCreationOrigin::ai);
    };
    auto creating = controller->performTaskAction<domain::Task>(std::move(create));
    auto created = co_await std::move(creating);
    // This is the last failure that is thrown. Each call makes a new id, so throwing after the
    // creation would invite a retry that adds the same draft a second time.
    if (!created) {
        throw created.error();
    }
    domain::Task task = std::move(*created);

    bool scheduleFailed = false;
    if (std::holds_alternative<domain::ScheduledDue>(draft.due)) {
        TaskWriteBody schedule = [task, due = draft.due](app_logic::TaskActions actions) {
            return actions.updateSchedule(
                task, domain::UpdateTaskScheduleInput(due, std::nullopt, std::nullopt, {}));
        };
        auto scheduling = controller->performTaskAction<domain::Task>(std::move(schedule));
        auto scheduled = co_await std::move(scheduling);
        if (scheduled) {
            // The assignee write below then starts from the scheduled task; if scheduling fails,
            // it starts from the task as created.
            task = std::move(*scheduled);
            // The due is already saved at this point; only the history entry is skipped when the
            // store is gone.
            if (store) {
                store->dueTimeHistory_->record(draft.due, store->displayTimeZone_->identifierText(),
                                               store->nowMilliseconds_());
            }
        } else {
            scheduleFailed = true;
        }
    }
    bool assigneesFailed = false;
    // Tried even if the schedule failed, since the two writes are independent of each other.
    if (!draft.assigneeUserIds.empty()) {
        TaskWriteBody assign = [task,
                                assignees = draft.assigneeUserIds](app_logic::TaskActions actions) {
            return actions.updateAssignees(task, assignees);
        };
        auto assigning = controller->performTaskAction<domain::Task>(std::move(assign));
        assigneesFailed = !(co_await std::move(assigning));
    }
    // Both outcomes go out in one call, so a draft that loses its due and its assignees is
    // reported once.
    if ((scheduleFailed || assigneesFailed) && store && store->onAIExtractionMetadataFailure_) {
        store->onAIExtractionMetadataFailure_(scheduleFailed, assigneesFailed);
    }
}

}  // namespace quorla::app_composition
