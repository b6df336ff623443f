/*
 * Drives a store that turns an ad-free flag and a live task count into one answer, whether ads
 * show, and that writes a lasting mark once the count passes 30. A test enters a scope, a user and
 * a workspace, through update(), waits for the query's read to start, opens it with a chosen
 * result and drains the offloaded work before it looks at the store, its signal and the marks.
 * Because reads are held, a switch, a stop or the store's release can be placed between a read's
 * start and its result. The last test runs the store over a real account database.
 */
#include "AppComposition/Advertising/WorkspaceAdvertisingStore.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AppComposition/Advertising/UserDefaultsWorkspaceAdvertisingStorage.h"
#include "AppComposition/testing/GatedLiveQuery.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace workspace_advertising_store_test {

using local_db::LocalRepositoryReadError;
using Counts = testing::GatedLiveQuery<std::int64_t, LocalRepositoryReadError>;

const domain::UserId kUser{"u1"};
const domain::WorkspaceId kWorkspace{"w1"};
const domain::WorkspaceId kOtherWorkspace{"w2"};

// The real storage over a preferences file, counting the marks it is asked to write.
class CountingStorage final : public WorkspaceAdvertisingStorage {
public:
    explicit CountingStorage(std::shared_ptr<shared_preferences::PreferencesFile> defaults)
        : inner_(std::move(defaults)) {}

    bool thresholdExceeded(const domain::WorkspaceId& workspaceID) override {
        return inner_.thresholdExceeded(workspaceID);
    }
    // Recorded on each request, before the write; a second mark of the same workspace would leave
    // the file as it is and show only here.
    void markThresholdExceeded(const domain::WorkspaceId& workspaceID) override {
        marks.push_back(workspaceID.value);
        inner_.markThresholdExceeded(workspaceID);
    }

    std::vector<std::string> marks;

private:
    UserDefaultsWorkspaceAdvertisingStorage inner_;
};

// A store over marks in a temporary preferences file and count queries whose reads are held
// until the test opens them.
class WorkspaceAdvertisingStoreTest : public ::testing::Test {
protected:
    // The store goes first, so results released afterwards find nobody to take them. The held
    // reads must be opened before the offloaded work is drained, or the drain would wait for reads
    // that cannot end.
    ~WorkspaceAdvertisingStoreTest() override {
        store_.reset();
        counts_.releaseReads();
        otherCounts_.releaseReads();
        runtime::finishOffloadedWork();
    }

    // Enters the scope of "u1" in `workspace` following `counts`, and lets its first read answer
    // `count`.
    void enter(Counts& counts, std::int64_t count, bool hasAdFree = false,
               const domain::WorkspaceId& workspace = kWorkspace) {
        // Taken before update(), so it is the number of the read that this entry starts, whether
        // it begins inside the call or later in the event loop. On a query that has already
        // started two reads, the index is 2.
        const std::size_t index = counts.readsStarted();
        store_->update(kUser, workspace, hasAdFree, counts.query());
        answerRead(counts, index, count);
    }

    // Lets read `index` of `counts` answer `result`, and waits until the store has taken it; no
    // other read may be held then.
    void answerRead(Counts& counts, std::size_t index, Counts::Result result) {
        // Read 0 has started once the counter is 1, hence the strict comparison. A failed
        // assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(runtime::runUntil([&] { return counts.readsStarted() > index; }));
        counts.open(index, std::move(result));
        runtime::finishOffloadedWork();
    }

    // A change of the counted rows, and the read it starts answered with `count`.
    void change(Counts& counts, std::int64_t count) {
        // After enter() on a fresh query has used read 0, the first change() answers read 1.
        const std::size_t index = counts.readsStarted();
        counts.notifyChange();
        answerRead(counts, index, count);
    }

    // Looks through a new preferences object instead of asking the store, so it tells what was
    // really kept. A key that was never written reads as 0.
    [[nodiscard]] bool storedMark(const domain::WorkspaceId& workspace) const {
        return shared_preferences::PreferencesFile(file_).integer(
                   UserDefaultsWorkspaceAdvertisingStorage::key(workspace)) != 0;
    }

    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    // Shared with the store, so the marks can still be looked at after the store is released.
    std::shared_ptr<CountingStorage> storage_ = std::make_shared<CountingStorage>(
        std::make_shared<shared_preferences::PreferencesFile>(file_));
    Counts counts_;
    Counts otherCounts_;
    // Held by pointer so that a test, or the fixture's destructor, can end the store early while
    // the queries and the storage live on.
    std::unique_ptr<WorkspaceAdvertisingStore> store_ =
        std::make_unique<WorkspaceAdvertisingStore>(storage_);
    // Declared after store_, whose signal it connects to on construction.
    QSignalSpy shouldShowAdsChanges_{store_.get(),
                                     &WorkspaceAdvertisingStore::shouldShowAdsChanged};
};

TEST_F(WorkspaceAdvertisingStoreTest, AdsShowOnceTheCountPassesThirtyAndTheMarkIsStoredOnce) {
    struct Case {
        const char* name;
        bool hasAdFree;
        bool shows;
    };
    const Case cases[] = {
        {"not ad-free", false, true},
        {"ad-free", true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has a workspace of its own; the mark left by the first row would otherwise
        // decide the second from the start.
        const domain::WorkspaceId workspace{std::string("w-") + row.name};
        // The list of marks grows over both rows, so each one is measured by its difference.
        const std::size_t marksBefore = storage_->marks.size();

        // 30 is the last count without a mark, and 31 is the first with one.
        enter(counts_, 30, row.hasAdFree, workspace);
        EXPECT_FALSE(store_->shouldShowAds());
        EXPECT_FALSE(storedMark(workspace));

        change(counts_, 31);
        EXPECT_EQ(store_->shouldShowAds(), row.shows);
        // The mark is written in the ad-free row too, although no ads show there; it records the
        // count, not what is on screen.
        EXPECT_TRUE(storedMark(workspace));

        // 40 must not write a second mark, and 0 must not take the first one back: once past the
        // threshold, a workspace stays past it.
        change(counts_, 40);
        change(counts_, 0);
        EXPECT_EQ(store_->shouldShowAds(), row.shows);
        EXPECT_EQ(storage_->marks.size(), marksBefore + 1);
        store_->stop();
    }
}

TEST_F(WorkspaceAdvertisingStoreTest, TheAdFreeInputOfTheSameScopeTurnsAdsOnAndOffAtOnce) {
    enter(counts_, 31, true);
    ASSERT_FALSE(store_->shouldShowAds());

    // No read is answered between these calls, so both changes of the answer rest on the mark
    // already set and the flag alone.
    store_->update(kUser, kWorkspace, false, counts_.query());
    EXPECT_TRUE(store_->shouldShowAds());
    store_->update(kUser, kWorkspace, true, std::nullopt);
    EXPECT_FALSE(store_->shouldShowAds());

    EXPECT_EQ(storage_->marks, std::vector<std::string>{"w1"});
    // One signal for turning on and one for turning off; the entry under the ad-free flag sent
    // none, since the answer stayed false.
    EXPECT_EQ(shouldShowAdsChanges_.count(), 2);
    // The same scope keeps its query: the later calls started no read.
    EXPECT_EQ(counts_.readsStarted(), 1);
    EXPECT_EQ(counts_.subscribers(), 1);
}

TEST_F(WorkspaceAdvertisingStoreTest, LeavingTheScopeResetsEverything) {
    struct Case {
        const char* name;
        std::optional<domain::UserId> user;
        std::optional<domain::WorkspaceId> workspace;
    };
    const Case cases[] = {
        {"no workspace", kUser, std::nullopt},
        {"no user", std::nullopt, kWorkspace},
        {"neither", std::nullopt, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share "w1", so from the second one on its mark is already stored when the scope
        // is entered.
        enter(counts_, 31);
        ASSERT_TRUE(store_->shouldShowAds());
        const std::size_t reads = counts_.readsStarted();

        // A query is handed over although the scope is incomplete; it must not be subscribed to,
        // and the running one must be let go.
        store_->update(row.user, row.workspace, false, counts_.query());

        EXPECT_FALSE(store_->shouldShowAds());
        EXPECT_EQ(counts_.subscribers(), 0);
        // No scope, no query: a change reads nothing.
        counts_.notifyChange();
        runtime::runUntilIdle();
        EXPECT_EQ(counts_.readsStarted(), reads);
    }
}

TEST_F(WorkspaceAdvertisingStoreTest, ASwitchShowsTheNewWorkspacesStoredMarkAtOnce) {
    // Put into the storage before the store has met "w2", as an earlier run would have left it.
    storage_->markThresholdExceeded(kOtherWorkspace);
    enter(counts_, 3);
    ASSERT_FALSE(store_->shouldShowAds());

    store_->update(kUser, kOtherWorkspace, false, otherCounts_.query());

    // Before any count of "w2" is read.
    EXPECT_EQ(otherCounts_.readsStarted(), 0);
    EXPECT_TRUE(store_->shouldShowAds());
}

TEST_F(WorkspaceAdvertisingStoreTest, ASwitchStartsTheCountAtZeroAndDropsTheOldQuery) {
    enter(counts_, 31);
    ASSERT_TRUE(store_->shouldShowAds());
    // Starts read 1 of the old query and leaves it held across the switch, so its result can only
    // arrive after "w2" is entered.
    counts_.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return counts_.readsStarted() == 2; }));

    store_->update(kUser, kOtherWorkspace, false, otherCounts_.query());

    // "w2" has no mark, and the 31 counted for "w1" must not be carried over to it.
    EXPECT_FALSE(store_->shouldShowAds());
    EXPECT_EQ(counts_.subscribers(), 0);
    EXPECT_EQ(counts_.unsubscriptions(), 1);
    // The old query's late result would mark "w2", whichever read lands first.
    ASSERT_TRUE(runtime::runUntil([&] { return otherCounts_.readsStarted() == 1; }));
    // Both reads are opened before the drain, which would otherwise wait for the one still held.
    // 99 is past the threshold and 5 is not, so a mark on "w2" could come only from the old query.
    counts_.open(1, 99);
    otherCounts_.open(0, 5);
    runtime::finishOffloadedWork();
    EXPECT_FALSE(store_->shouldShowAds());
    EXPECT_EQ(storage_->marks, std::vector<std::string>{"w1"});
    EXPECT_FALSE(storedMark(kOtherWorkspace));
}

TEST_F(WorkspaceAdvertisingStoreTest, AnotherQueryForTheSameScopeIsIgnored) {
    enter(counts_, 3);

    // The scope already follows counts_, so this query is neither subscribed to nor read; the
    // change answered with 31 below shows that the first one still serves.
    store_->update(kUser, kWorkspace, false, otherCounts_.query());
    otherCounts_.notifyChange();
    runtime::runUntilIdle();
    change(counts_, 31);

    EXPECT_EQ(otherCounts_.readsStarted(), 0);
    EXPECT_EQ(otherCounts_.subscribers(), 0);
    EXPECT_TRUE(store_->shouldShowAds());
}

TEST_F(WorkspaceAdvertisingStoreTest, AScopeWithoutAQueryRestsOnItsMarkUntilOneIsGiven) {
    store_->update(kUser, kWorkspace, false, std::nullopt);
    EXPECT_FALSE(store_->shouldShowAds());

    // The scope is the same, but it has no query yet, so this one is taken up, unlike a second
    // query offered to a scope that already follows one.
    store_->update(kUser, kWorkspace, false, counts_.query());
    answerRead(counts_, 0, 31);

    EXPECT_TRUE(store_->shouldShowAds());
    EXPECT_EQ(counts_.subscribers(), 1);
}

TEST_F(WorkspaceAdvertisingStoreTest, AFailedReadChangesNothing) {
    struct Case {
        const char* name;
        std::int64_t count;
        bool shows;
    };
    const Case cases[] = {{"below the threshold", 20, false}, {"past it", 31, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The row's name doubles as the workspace identifier, which gives each row a scope without
        // an earlier mark.
        enter(counts_, row.count, false, domain::WorkspaceId{row.name});
        // Both baselines are taken after the good count has landed, so only the failed read could
        // move them. In the second row the signal has already fired for the 31.
        const int signals = shouldShowAdsChanges_.count();
        const std::size_t marks = storage_->marks.size();

        const std::size_t index = counts_.readsStarted();
        counts_.notifyChange();
        answerRead(counts_, index, std::unexpected(LocalRepositoryReadError::queryFailed));

        EXPECT_EQ(store_->shouldShowAds(), row.shows);
        EXPECT_EQ(shouldShowAdsChanges_.count(), signals);
        EXPECT_EQ(storage_->marks.size(), marks);
        store_->stop();
    }
}

TEST_F(WorkspaceAdvertisingStoreTest, ResultsAndChangesAfterStopAreDropped) {
    store_->update(kUser, kWorkspace, false, counts_.query());
    // The read must have started before stop(), otherwise there would be no late result to drop.
    ASSERT_TRUE(runtime::runUntil([&] { return counts_.readsStarted() == 1; }));

    store_->stop();
    // A scope entered meanwhile without a query: the late count would mark it.
    store_->update(kUser, kOtherWorkspace, false, std::nullopt);
    answerRead(counts_, 0, 31);
    // This notification finds no subscriber, so the number of reads stays at the one started
    // before the stop.
    counts_.notifyChange();
    runtime::runUntilIdle();

    EXPECT_FALSE(store_->shouldShowAds());
    EXPECT_TRUE(storage_->marks.empty());
    EXPECT_EQ(counts_.readsStarted(), 1);
    EXPECT_EQ(counts_.subscribers(), 0);
}

TEST_F(WorkspaceAdvertisingStoreTest, AChangeFromAnotherThreadIsReadOnTheMainThread) {
    enter(counts_, 0);

    // Joined at once, so the notification is over before the test goes on; answerRead() then runs
    // the main loop until read 1 has started.
    std::thread([this] { counts_.notifyChange(); }).join();
    answerRead(counts_, 1, 31);

    EXPECT_TRUE(store_->shouldShowAds());
}

TEST_F(WorkspaceAdvertisingStoreTest, AReleasedStoreEndsItsRegistrationAndDropsLateResults) {
    store_->update(kUser, kWorkspace, false, counts_.query());
    ASSERT_TRUE(runtime::runUntil([&] { return counts_.readsStarted() == 1; }));

    // Read 0 is still held here, so its result comes back when there is no store left to take it.
    store_.reset();
    answerRead(counts_, 0, 31);

    EXPECT_EQ(counts_.subscribers(), 0);
    EXPECT_TRUE(storage_->marks.empty());
}

// The count query of a real account database: the stored tasks of the selected workspace.
TEST(WorkspaceAdvertisingStoreDatabaseTest, TheWorkspacesTaskCountMarksItPastThirty) {
    // Tasks "t0" to "t29": exactly 30, which is at the threshold but not past it.
    std::vector<domain::Task> tasks;
    for (int index = 0; index < 30; ++index) {
        tasks.push_back(app_logic::testing::testTask("t" + std::to_string(index)));
    }
    testing::LocalAccountFixture account({app_logic::testing::listOf("l1", "a")}, tasks);
    const auto taskCount = account.controller()->observeWorkspaceTaskCount();
    ASSERT_TRUE(taskCount.has_value());
    // The account's query as it is, counting the reads it has answered.
    auto reads = std::make_shared<std::atomic<int>>(0);
    WorkspaceAdvertisingStore::CountQuery countQuery{.reader =
                                                         [reader = taskCount->reader, reads] {
                                                             // Only the reader is wrapped; the subscriber stays
                                                             // the account's own, so real changes of the database
                                                             // start the reads. The counter rises after the query
                                                             // has answered, and the main loop is woken because a
                                                             // changed counter alone would not make runUntil()
                                                             // look again.
                                                             auto result = reader();
                                                             ++*reads;
                                                             runtime::wakeMainLoop();
                                                             return result;
                                                         },
                                                     .subscriber = taskCount->subscriber};
    // The counter rises before the result is handed back, so reaching the number does not mean
    // that the store has it; the drain closes that gap. The comparison is exact, so a surplus read
    // that is seen makes the wait fail.
    const auto readsDone = [&reads](int count) {
        const bool done = runtime::runUntil([&] { return *reads == count; });
        runtime::finishOffloadedWork();
        return done;
    };
    auto preferences =
        std::make_shared<shared_preferences::PreferencesFile>(account.file("Quorla.ini"));
    WorkspaceAdvertisingStore store(
        std::make_shared<UserDefaultsWorkspaceAdvertisingStorage>(preferences));

    store.update(kUser, kWorkspace, false, countQuery);
    ASSERT_TRUE(readsDone(1));
    EXPECT_FALSE(store.shouldShowAds());
    EXPECT_EQ(preferences->integer("quorla.advertising.thresholdExceeded.w1"), 0);

    // The 31st task carries the count past the threshold.
    account.receiveTasks({app_logic::testing::testTask("t30")});
    ASSERT_TRUE(readsDone(2));
    EXPECT_TRUE(store.shouldShowAds());
    EXPECT_EQ(preferences->integer("quorla.advertising.thresholdExceeded.w1"), 1);

    // Back to 30 stored tasks, yet the ads stay, because the mark outlasts the count that set it.
    account.receiveDeletion(tasks[0]);
    ASSERT_TRUE(readsDone(3));
    EXPECT_TRUE(store.shouldShowAds());

    // Measured as a difference, since the account may hold registrations besides the store's.
    const std::size_t registrations = account.changeRegistrationCount();
    store.stop();
    EXPECT_EQ(account.changeRegistrationCount(), registrations - 1);
}

}  // namespace workspace_advertising_store_test
}  // namespace quorla::app_composition
