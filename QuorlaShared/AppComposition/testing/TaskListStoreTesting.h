// Reaches the task list store's private steps and fields from tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QUuid>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// Every member is static and takes the store, so the struct keeps no state between calls. Setters
// that go through the store's `write` or `replace` pass the field's change signal along, while a
// few assign the field directly and signal nothing. Most other helpers forward to one private
// step, so a test can run that step alone instead of the whole flow around it. Readers that return
// a reference give the live field, which later steps may change, so copy it to compare before and
// after.
struct TaskListStoreTesting {
    // With the ready account state; none when it is not ready.
    static void reconcileListPages(TaskListStore& store) {
        if (const auto* ready = store.ready()) {
            store.reconcileListPages(*ready);
        }
    }
    static void refreshTodayQuery(TaskListStore& store) { store.refreshTodayQuery(); }
    static void syncPreviousCompleted(TaskListStore& store,
                                      const std::unordered_set<domain::ListId>& listIDs) {
        store.syncPreviousCompleted(listIDs);
    }
    // The tasks come from the caller and not from the store's Today query, and the store is const,
    // so its shown rows stay as they are.
    static std::vector<domain::Task> todayTasks(const TaskListStore& store,
                                                const std::vector<domain::Task>& tasks,
                                                const std::optional<domain::TaskId>& excluding) {
        return store.todayTasks(tasks, excluding);
    }

    // Writes the field without going through `selectList`. A test that needs the page queries to
    // follow the new selection calls `reconcileListPages` next, as `showListWithPagesRead` does.
    static void setSelection(TaskListStore& store, TaskListStore::Selection selection) {
        store.write(store.selection_, std::move(selection), &TaskListStore::selectionChanged);
    }
    // Shows list `listID` and runs the loop until the page reads of it and of `alsoRead` have
    // landed empty; whether they did.
    [[nodiscard]] static bool showListWithPagesRead(TaskListStore& store, const char* listID,
                                                    std::vector<const char*> alsoRead = {}) {
        // The selection goes first, so that the reconciling below works with the new list.
        setSelection(store, listSelection(listID));
        reconcileListPages(store);
        // The shown list joins the ones waited for: "L1" with `alsoRead` of "L2" waits for both.
        // With no extra lists the wait would otherwise be over an empty vector, for which `all_of`
        // is true at once.
        alsoRead.push_back(listID);
        return runtime::runUntil([&] {
            const auto& pages = store.listPageStates();
            return std::ranges::all_of(alsoRead, [&](const char* id) {
                const auto page = pages.find(domain::ListId{id});
                // A page that is missing, still loading, failed or already holding rows keeps the
                // wait going; only a ready page without rows ends it.
                return page != pages.end() && page->second == readyTaskListPage({});
            });
        });
    }
    // Both fields are assigned directly, without a signal, so a test runs the step that reads them
    // afterwards. None is accepted for either one.
    static void setCompletedBoundary(TaskListStore& store, std::optional<domain::Instant> cutoff,
                                     std::optional<domain::CompletedTaskVisibility> visibility) {
        store.completedBoundary_ = cutoff;
        store.visibility_ = visibility;
    }
    // Puts the state straight into the field, with no query generation involved.
    // `receiveTodayState` is the way to run the store's own handling of a result.
    static void setTodayQueryState(TaskListStore& store, app_logic::AccountTaskQueryState state) {
        store.write(store.todayQueryState_, std::move(state),
                    &TaskListStore::todayQueryStateChanged);
    }
    // The given map becomes the whole set of held Today rows: a task left out is no longer held,
    // and an empty map clears them. `heldRow` makes suitable values.
    static void setCompletingTodayTasks(
        TaskListStore& store,
        std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completing) {
        store.replace(store.completingTodayTasks_, std::move(completing),
                      &TaskListStore::completingTodayTasksChanged);
    }
    // Replaces the whole map too. List rows and Today rows are held in separate maps, so a task
    // held in one is not thereby held in the other.
    static void setCompletingListTasks(
        TaskListStore& store,
        std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completing) {
        store.replace(store.completingListTasks_, std::move(completing),
                      &TaskListStore::completingListTasksChanged);
    }
    static void setAddedTaskID(TaskListStore& store, std::optional<domain::TaskId> taskID) {
        store.write(store.addedTaskID_, std::move(taskID), &TaskListStore::addedTaskIDChanged);
    }
    static void holdPendingCompletion(TaskListStore& store, TaskListCompletionChange change) {
        // Keyed by task, so a second change for the same task replaces the first: two changes of
        // "t1" leave `pendingCompletions` at 1.
        store.pendingCompletionChanges_.insert_or_assign(change.task.id, std::move(change));
    }

    // The list's page loading, as a new query of it starts.
    static void loadListPage(TaskListStore& store, const domain::ListId& listID) {
        store.receiveListPageState(TaskListPageState{TaskListPageState::Loading{}}, listID);
    }
    // Despite its name it feeds the store's `receiveListPageChanges`. Any state other than ready
    // arrives as no changes, which stands for a failed read, so a loading page has to come from
    // `loadListPage` instead.
    static void receiveListPageState(TaskListStore& store,
                                     const app_logic::AccountTaskQueryState& state,
                                     const domain::ListId& listID,
                                     const domain::WorkspaceId& workspaceID,
                                     const domain::UserId& userID) {
        // As the column's query delivers it: a full read, or a failure.
        const auto* ready = std::get_if<app_logic::AccountTaskQueryState::Ready>(&state.value);
        // The ready tasks are copied into a full read, with `touched`, `order` and `place` left
        // empty. A partial read needs the `receiveListPageChanges` helper, which passes its
        // changes on as given.
        store.receiveListPageChanges(
            ready == nullptr
                ? std::nullopt
                : std::optional(local_db::VisibleListTaskChanges{.full = true,
                                                                 .tasks = ready->tasks,
                                                                 .touched = {},
                                                                 .order = {},
                                                                 .keepsOrder = false,
                                                                 .place = std::nullopt}),
            listID, workspaceID, userID);
    }
    // A read of the column's query that holds `changes`.
    static void receiveListPageChanges(TaskListStore& store,
                                       local_db::VisibleListTaskChanges changes,
                                       const domain::ListId& listID,
                                       const domain::WorkspaceId& workspaceID,
                                       const domain::UserId& userID) {
        store.receiveListPageChanges(std::move(changes), listID, workspaceID, userID);
    }
    // For the current Today query.
    static void receiveTodayState(TaskListStore& store,
                                  const app_logic::AccountTaskQueryState& state) {
        // The generation is read at the moment of the call, so the state counts as the answer to
        // the query that is current then. If the generation is 3, it is delivered as 3; this
        // helper cannot imitate a late answer to an earlier query.
        store.receiveTodayState(state, store.queryGeneration_);
    }
    static void updateVisibleTasks(TaskListStore& store) { store.updateVisibleTasks(); }
    // A running counter, so read it before and after a step and compare the two to learn how many
    // rows that step made.
    [[nodiscard]] static std::uint64_t shownRowsMade(const TaskListStore& store) {
        return store.shownRowsMade_;
    }
    [[nodiscard]] static std::vector<domain::Task> visibleListTasks(
        const TaskListStore& store, const std::vector<domain::Task>& tasks,
        const domain::ListId& listID, const std::optional<domain::TaskId>& excluding) {
        // `sharedRows` makes new shared values from the plain tasks on each call, so these are
        // never the row objects the store's own page holds.
        return store.visibleListTasks(sharedRows(tasks), listID, excluding);
    }
    [[nodiscard]] static std::vector<TaskListCompletionRowPlacement> rowPlacements(
        const TaskListStore& store, const std::vector<domain::Task>& tasks,
        const domain::ListId& listID, const std::optional<domain::TaskId>& completing) {
        return store.rowPlacements(sharedRows(tasks), listID, completing);
    }
    [[nodiscard]] static bool isCompletionOnlyChange(const TaskListStore& store,
                                                     const std::vector<domain::Task>& from,
                                                     const std::vector<domain::Task>& to) {
        return store.isCompletionOnlyChange(from, to);
    }

    // The completion steps as the toggle flow takes them.
    static void settlePendingCompletions(TaskListStore& store) { store.settlePendingCompletions(); }
    // The token is the caller's choice: the one of the held row, which `completingListTask`
    // returns, or a different one, as a result from another toggle would carry.
    static void recordCompletionResult(TaskListStore& store,
                                       const app_logic::AccountActionResult<domain::Task>& result,
                                       const domain::TaskId& taskID, const QUuid& token) {
        store.recordCompletionResult(result, taskID, token);
    }
    // Not a coroutine itself: it hands back the store's task, so the caller has to await or drive
    // that one, and keep the store alive until it ends.
    [[nodiscard]] static QCoro::Task<void> departListRow(TaskListStore& store,
                                                         domain::TaskId taskID, QUuid token) {
        return store.departListRow(std::move(taskID), token);
    }
    static void finishListCompletion(TaskListStore& store, const domain::TaskId& taskID) {
        store.finishListCompletion(taskID);
    }
    static void finishTodayCompletion(TaskListStore& store, const domain::TaskId& taskID) {
        store.finishTodayCompletion(taskID);
    }
    // Counts a motion in, as the toggle flow does when a departure duration is given.
    static void beginRowMotion(TaskListStore& store) {
        // Raised before the flag is written, so a handler of the signal already sees this motion
        // counted. Each call adds one while the flag just stays true: two calls from rest give a
        // count of 2.
        ++store.activeRowMotions_;
        store.write(store.rowMotionActive_, true, &TaskListStore::rowMotionActiveChanged);
    }
    [[nodiscard]] static QCoro::Task<void> endRowMotion(TaskListStore& store,
                                                        std::chrono::milliseconds duration) {
        return store.endRowMotion(duration);
    }
    static void observeReopenResult(TaskListStore& store, const domain::Task& task, bool saved) {
        store.observeReopenResult(task, saved);
    }
    // Replaces the whole set, so include the tasks that should remain in it.
    static void setReopeningListTaskIDs(TaskListStore& store,
                                        std::unordered_set<domain::TaskId> taskIDs) {
        store.write(store.reopeningListTaskIDs_, std::move(taskIDs),
                    &TaskListStore::reopeningListTaskIDsChanged);
    }
    // A drag reorder of the list in the workspace is being saved.
    static void setReordering(TaskListStore& store, const domain::ListId& listID,
                              const domain::WorkspaceId& workspaceID) {
        store.write(store.reordering_, true, &TaskListStore::reorderingChanged);
        store.reorderListID_ = listID;
        store.reorderWorkspaceID_ = workspaceID;
    }
    static void syncComposerTab(TaskListStore& store) { store.syncComposerTab(); }
    static void setComposerDraft(TaskListStore& store, app_logic::TaskListComposerDraft draft) {
        store.write(store.composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
    }
    static void setRequestedWorkspaceID(TaskListStore& store,
                                        std::optional<domain::WorkspaceId> workspaceID) {
        store.write(store.requestedWorkspaceID_, std::move(workspaceID),
                    &TaskListStore::requestedWorkspaceIDChanged);
    }
    // The selected tasks are emptied whichever way the mode is switched. After `selectBatchTasks`
    // with two tasks, passing true here leaves the mode on with none selected.
    static void setBatchSelecting(TaskListStore& store, bool selecting) {
        store.write(
            store.batchSelection_,
            app_logic::TaskListSelectionState{.isSelecting = selecting, .selectedTaskIDs = {}},
            &TaskListStore::batchSelectionChanged);
    }

    // Selecting the tasks without following them, as when none could be read.
    static void selectBatchTasks(TaskListStore& store, std::unordered_set<domain::TaskId> taskIDs) {
        // Only the selection is written; the task subscriptions that `batchSubscriptions` counts
        // are not touched here.
        store.write(store.batchSelection_,
                    app_logic::TaskListSelectionState{.isSelecting = true,
                                                      .selectedTaskIDs = std::move(taskIDs)},
                    &TaskListStore::batchSelectionChanged);
    }
    [[nodiscard]] static std::size_t batchSubscriptions(const TaskListStore& store) {
        return store.batchTaskSubscriptions_.size();
    }

    // A reopen-all asked for `scope`, with its question pending.
    static void askReopenAll(TaskListStore& store, TaskListReopenAllScope scope) {
        // The question copies the list's identifier out of `scope`, so it has to be written before
        // `scope` is moved from below. Its count is fixed at 1, whatever the list really holds.
        store.write(
            store.reopenAllConfirmation_,
            std::optional(TaskListReopenAllConfirmation{
                .id = QUuid::createUuid(), .listID = scope.listID.value, .completedCount = 1}),
            &TaskListStore::reopenAllConfirmationChanged);
        store.write(store.reopenAllScope_, std::optional(std::move(scope)),
                    &TaskListStore::reopenAllScopeChanged);
    }
    static void setReopeningAll(TaskListStore& store, bool reopening) {
        store.write(store.reopeningAll_, reopening, &TaskListStore::reopeningAllChanged);
    }
    static void setSavingBatchAssignees(TaskListStore& store, bool saving) {
        store.write(store.savingBatchAssignees_, saving,
                    &TaskListStore::savingBatchAssigneesChanged);
    }
    [[nodiscard]] static bool isReopenAllScopeCurrent(const TaskListStore& store,
                                                      const TaskListReopenAllScope& scope) {
        return store.isReopenAllScopeCurrent(scope);
    }
    // The extraction store's add action, for a store made for `workspaceID`.
    [[nodiscard]] static QCoro::Task<void> addExtractedCandidate(TaskListStore& store,
                                                                 app_logic::AIExtractionDraft draft,
                                                                 domain::ListId listID,
                                                                 domain::WorkspaceId workspaceID) {
        // The store's function is static and takes a `QPointer`, which Qt clears when the object
        // is destroyed, so the coroutine can notice that the store went away while it was waiting.
        return TaskListStore::addExtractedCandidate(QPointer(&store), std::move(draft),
                                                    std::move(listID), std::move(workspaceID));
    }
    // A subscription that is held stands for a live observation, and a null one for none. The two
    // checks below read their own subscriptions the same way.
    [[nodiscard]] static bool observesWorkspaces(const TaskListStore& store) {
        return store.workspacesSubscription_ != nullptr;
    }
    [[nodiscard]] static bool observesCommentCounts(const TaskListStore& store) {
        return store.commentCountsSubscription_ != nullptr;
    }
    [[nodiscard]] static bool queriesToday(const TaskListStore& store) {
        return store.todaySubscription_ != nullptr;
    }

    [[nodiscard]] static const std::optional<domain::Instant>& completedBoundary(
        const TaskListStore& store) {
        return store.completedBoundary_;
    }
    [[nodiscard]] static bool awaitsReopenObservation(const TaskListStore& store,
                                                      const domain::TaskId& taskID) {
        return store.reopeningAwaitingObservation_.contains(taskID);
    }
    [[nodiscard]] static int activeRowMotions(const TaskListStore& store) {
        return store.activeRowMotions_;
    }
    // None and an empty vector differ here: the first means no tasks are kept, the second that a
    // result without tasks is.
    [[nodiscard]] static const std::optional<std::vector<domain::Task>>& reorderLatestTasks(
        const TaskListStore& store) {
        return store.reorderLatestTasks_;
    }
    // Returns a copy, so the value stays readable after the store has let the row go; none when
    // the task is not held. Its token is what `recordCompletionResult` and `departListRow` take.
    [[nodiscard]] static std::optional<TaskListCompletingTodayTask> completingListTask(
        const TaskListStore& store, const domain::TaskId& taskID) {
        const auto found = store.completingListTasks_.find(taskID);
        return found == store.completingListTasks_.end() ? std::nullopt
                                                         : std::optional(found->second);
    }
    [[nodiscard]] static bool holdsCompletingTodayTask(const TaskListStore& store,
                                                       const domain::TaskId& taskID) {
        return store.completingTodayTasks_.contains(taskID);
    }

    // The lists that hold a live page query now.
    [[nodiscard]] static std::unordered_set<domain::ListId> pagedLists(const TaskListStore& store) {
        std::unordered_set<domain::ListId> lists;
        // Taken from the subscriptions and not from the page states, so a list counts because it
        // has a query, not because it has a page to show.
        for (const auto& [listID, page] : store.pageSubscriptions_) {
            lists.insert(listID);
        }
        return lists;
    }
    [[nodiscard]] static std::size_t pendingCompletions(const TaskListStore& store) {
        // Counts tasks, not toggles, because the map keeps one change for each task.
        return store.pendingCompletionChanges_.size();
    }
    [[nodiscard]] static bool holdsCompletingListTasks(const TaskListStore& store) {
        return !store.completingListTasks_.empty();
    }
    [[nodiscard]] static const std::unordered_map<domain::ListId, HistoryBoundary>& historyBoundary(
        const TaskListStore& store) {
        return store.historyBoundary_;
    }
    [[nodiscard]] static bool observing(const TaskListStore& store) { return store.observing_; }
    // Compare values from before and after a step to see whether it moved the generation on. It is
    // a separate counter from `queryGeneration`, which is the one `receiveTodayState` passes
    // along.
    [[nodiscard]] static std::uint64_t observationGeneration(const TaskListStore& store) {
        return store.observationGeneration_;
    }
    [[nodiscard]] static std::uint64_t queryGeneration(const TaskListStore& store) {
        return store.queryGeneration_;
    }
};

}  // namespace quorla::app_composition::testing
