// A task list store over the real account data controller, whose session and local store are
// AppLogic's fakes, with the application's stores it reads.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskDetail/PreferencesTaskDueTimeHistoryPersistence.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/PreferencesComposerListSelectionPersistence.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListComposerListSelectionStore.h"
#include "AppComposition/TaskList/TaskListMotion.h"
#include "AppComposition/testing/FakeReduceMotionSource.h"
#include "AppComposition/testing/GatedLiveQuery.h"
#include "AppComposition/testing/SettableDisplayTimeZoneSource.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TrackedValueWatchers.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition::testing {

// User "u" connected; the local store answers the state the test sets (published through
// `publish`). The display zone is "Asia/Tokyo"; the clock is fake (the wall and the row-motion
// clock alike); the completed-task setting, the row departure and the animations are the test's. A
// given list observer answers for every list except those in `listsWithoutQuery`, with reads that
// end at once; so do the comment counts. The completion pause is the application's, on the fake
// clock. Main thread only.
class TaskListStoreHarness {
public:
    using ListTasks = GatedLiveQuery<std::vector<domain::Task>, local_db::LocalRepositoryReadError>;
    using CommentCounts = GatedLiveQuery<std::unordered_map<domain::TaskId, std::int64_t>,
                                         local_db::LocalRepositoryReadError>;

    explicit TaskListStoreHarness(local_db::LocalInitialTaskListState state);
    // Over a controller already connected to another account (a real database, say); the fake
    // session, store and repository stay unused.
    explicit TaskListStoreHarness(std::shared_ptr<app_logic::AccountDataController> connected);
    ~TaskListStoreHarness();
    TaskListStoreHarness(const TaskListStoreHarness&) = delete;
    TaskListStoreHarness& operator=(const TaskListStoreHarness&) = delete;

    // A store over the harness; with `ownZone` it is given the harness's display time zone store.
    [[nodiscard]] std::unique_ptr<TaskListStore> makeStore(bool ownZone = false,
                                                           bool givenListObserver = true);

    // Shows the list on the store and waits for its column's first (empty) result, so that what
    // the test delivers afterwards through `deliver` stays.
    [[nodiscard]] bool showList(TaskListStore& store, const char* listID);
    // The list's column shows `tasks`, as its query of "u" in "w1" would deliver them.
    static void deliver(TaskListStore& store, const char* listID, std::vector<domain::Task> tasks);
    // Publishes `state` as the account's local state.
    void publish(local_db::LocalInitialTaskListState state);
    // The kind of every committed task mutation, in order ("CREATE_TASK", ...).
    [[nodiscard]] std::vector<std::string> committedKinds() const;
    // How often the local store was asked for the named query.
    [[nodiscard]] std::size_t calls(const std::string& operation) const;

    app_logic::testing::FakeAccountSessionOpener opener;
    std::shared_ptr<app_logic::AccountDataController> controller =
        app_logic::AccountDataController::create(
            std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
            [] { return std::optional<std::string>("u"); },
            std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(), opener.opener());
    AccountDataStore accountData{controller};
    // 2025-01-15 10:00 in Tokyo.
    runtime::FakeClock clock{1736902800000};
    runtime::NotificationCenter notifications;
    std::shared_ptr<SettableDisplayTimeZoneSource> zoneSource =
        std::make_shared<SettableDisplayTimeZoneSource>("Asia/Tokyo");
    DisplayTimeZoneStore displayTimeZone{zoneSource, notifications};
    QTemporaryDir preferences;
    std::shared_ptr<shared_preferences::PreferencesFile> preferencesFile =
        std::make_shared<shared_preferences::PreferencesFile>(
            preferences.filePath("Quorla.ini").toStdString());
    TaskDueTimeHistoryStore history{
        std::make_unique<PreferencesTaskDueTimeHistoryPersistence>(preferencesFile)};
    TaskListComposerListSelectionStore composerLists{
        std::make_unique<PreferencesComposerListSelectionPersistence>(preferencesFile)};
    TaskListMotion motion{std::make_shared<FakeReduceMotionSource>(), clock};
    ListTasks listTasks;
    // The comment counts answer `countsAnswer` as it was when the query was made.
    CommentCounts commentCounts;
    std::unordered_map<domain::TaskId, std::int64_t> countsAnswer;
    int commentCountQueries = 0;
    // The completed-task setting and the comment-count switch the store reads; a test that
    // changes one and wants the store to hear it notifies the watchers.
    domain::CompletedTaskVisibility visibility = domain::CompletedTaskVisibility::day1;
    TrackedValueWatchers visibilityWatchers;
    bool commentCountsEnabled = true;
    TrackedValueWatchers commentCountsWatchers;
    // The row departure the store is given; none: reduced motion.
    std::optional<std::chrono::milliseconds> departureDuration;
    // Each change the store ran inside a row animation is counted; `animating` is true while one
    // runs, so a signal handler can tell an animated change from one applied at once.
    int animatedChanges = 0;
    bool animating = false;
    // The lists the given observer was called for, in order.
    std::vector<std::string> observedLists;
    std::vector<std::string> listsWithoutQuery;

private:
    std::function<std::optional<TaskListStore::ListTasksQuery>(const domain::ListId&)>
    listObserver();
};

}  // namespace quorla::app_composition::testing
