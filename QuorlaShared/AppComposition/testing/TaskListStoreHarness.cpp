/*
 * Sets up task list stores over fakes and lets a test decide what the account and the list queries
 * report. The first constructor puts the state in the fake store before it connects the
 * controller, and publishing later repeats that order with a refresh in place of the connect.
 * Stores made here keep pointers and callbacks into the harness, so they must be destroyed before
 * it. Show a list before delivering tasks to it: the column's own query answers empty and would
 * otherwise replace them.
 */
#include "AppComposition/testing/TaskListStoreHarness.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace quorla::app_composition::testing {

TaskListStoreHarness::TaskListStoreHarness(local_db::LocalInitialTaskListState state) {
    opener.store->setTaskList(std::move(state));
    listTasks.releaseReads();
    commentCounts.releaseReads();
    // Blocks until the connect has finished, so a store made right after construction starts from
    // the connected account.
    runtime::runToCompletion(controller->connect("u", true));
}

// Naming the controller here skips its default initializer, and since `accountData` is declared
// after it, that store wraps the given controller.
TaskListStoreHarness::TaskListStoreHarness(
    std::shared_ptr<app_logic::AccountDataController> connected)
    : controller(std::move(connected)) {
    listTasks.releaseReads();
    commentCounts.releaseReads();
}

TaskListStoreHarness::~TaskListStoreHarness() {
    // Runs before the members are destroyed, so offloaded work that still uses them ends while
    // they exist.
    runtime::finishOffloadedWork();
}

std::unique_ptr<TaskListStore> TaskListStoreHarness::makeStore(bool ownZone,
                                                               bool givenListObserver) {
    return std::make_unique<TaskListStore>(TaskListStore::Arguments{
        .accountData = &accountData,
        .dueTimeHistory = &history,
        .composerListSelection = &composerLists,
        .locale = "en",
        .timeZoneSource = zoneSource,
        .notificationCenter = notifications,
        .displayTimeZone = ownZone ? &displayTimeZone : nullptr,
        .nowMilliseconds = [this] { return clock.nowMilliseconds(); },
        .taskID = [] { return std::string("new-task"); },
        .analytics = nullptr,
        .completionPause = motion.completionPause(),
        .animateRowChanges =
            [this](const std::function<void()>& change) {
                // Counted before the change runs, so a signal handler called from inside it
                // already sees the new total.
                ++animatedChanges;
                animating = true;
                change();
                animating = false;
            },
        .rowDepartureDuration = [this] { return departureDuration; },
        .observeListTasks = givenListObserver ? listObserver() : nullptr,
        .observeListFirstRows = nullptr,
        .completedTaskVisibility = {.read = [this] { return visibility; },
                                    .subscribe = visibilityWatchers.subscribe()},
        .commentCountsEnabled = {.read = [this] { return commentCountsEnabled; },
                                 .subscribe = commentCountsWatchers.subscribe()},
        .observeTaskCommentCounts = [this]() -> std::optional<TaskListStore::CommentCountsQuery> {
            ++commentCountQueries;
            return commentCounts.query(
                [counts = countsAnswer] { return CommentCounts::Result(counts); });
        },
        .clock = clock,
    });
}

// False when the loop gives up waiting. The page must equal a ready page without rows, so one that
// is still loading or holds tasks does not count.
bool TaskListStoreHarness::showList(TaskListStore& store, const char* listID) {
    runtime::runToCompletion(store.selectList(listID));
    const bool delivered = runtime::runUntil([&] {
        const auto found = store.listPageStates().find(domain::ListId{listID});
        return found != store.listPageStates().end() &&
               found->second == TaskListPageState{TaskListPageState::Ready{}};
    });
    // Drained even after a failed wait, so no late result lands on top of what the test delivers
    // next.
    runtime::finishOffloadedWork();
    return delivered;
}

void TaskListStoreHarness::deliver(TaskListStore& store, const char* listID,
                                   std::vector<domain::Task> tasks) {
    TaskListStoreTesting::receiveListPageState(
        store,
        app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Ready{std::move(tasks)}},
        domain::ListId{listID}, domain::WorkspaceId{"w1"}, domain::UserId{"u"});
}

void TaskListStoreHarness::publish(local_db::LocalInitialTaskListState state) {
    // Set before the refresh, which would otherwise read the previous state.
    opener.store->setTaskList(std::move(state));
    runtime::runToCompletion(controller->refreshLocalState());
}

std::vector<std::string> TaskListStoreHarness::committedKinds() const {
    std::vector<std::string> kinds;
    for (const auto& commit : opener.repository->taskMutations) {
        // The command is a variant, so the visitor reads `kind` from whichever alternative was
        // committed.
        kinds.push_back(std::visit([](const auto& command) { return std::string(command.kind); },
                                   commit.outboxEntry.mutation.command.value));
    }
    return kinds;
}

std::size_t TaskListStoreHarness::calls(const std::string& operation) const {
    const auto made = opener.store->calls();
    return static_cast<std::size_t>(std::ranges::count(made, operation));
}

std::function<std::optional<TaskListStore::ListTasksQuery>(const domain::ListId&)>
TaskListStoreHarness::listObserver() {
    return [this](const domain::ListId& listID) -> std::optional<TaskListStore::ListTasksQuery> {
        // Recorded before the check below, so lists that get no query appear here too.
        observedLists.push_back(listID.value);
        if (std::ranges::find(listsWithoutQuery, listID.value) != listsWithoutQuery.end()) {
            return std::nullopt;
        }
        return listTasks.query([] { return ListTasks::Result(std::vector<domain::Task>{}); });
    };
}

}  // namespace quorla::app_composition::testing
