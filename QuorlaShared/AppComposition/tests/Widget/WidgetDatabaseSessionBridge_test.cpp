#include "AppComposition/Widget/WidgetDatabaseSessionBridge.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Widget/WidgetDatabaseAppEvents.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/Widget/CountingWidgetTimelineCenter.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Runtime/testing/NotificationDraining.h"
#include "WithoutSessionBus.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using OutboxStates = std::map<std::string, std::string>;

runtime::BundleInfo bundleNaming(std::string group) {
    return {.values = {{std::string(runtime::kAppGroupInfoKey), std::move(group)}}};
}

void postForeground() {
    runtime::NotificationCenter::defaultCenter().post(kDatabaseForegroundNotification);
}

class WidgetDatabaseSessionBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::pointSessionBusNowhere(); }

    void SetUp() override { ASSERT_TRUE(testing::hasNoSessionBus()); }

    void TearDown() override {
        if (search_) {
            search_->unsubscribe();
        }
        bridge_.reset();
        if (!WidgetDatabaseAppEvents::isApplicationActive()) {
            WidgetDatabaseAppEvents::didBecomeActive();
        }
        WidgetDatabaseAppEvents::setTimelineCenter(nullptr);
        settle();
        waitClock_->cancelSleepers();
    }

    // Through the factory the composition root installs, as the account session builds it.
    void openBridge() {
        const auto factory =
            makeWidgetDatabaseSessionBridgeFactory(waitClock_, wallClock_, timelines_);
        bridge_ = std::dynamic_pointer_cast<WidgetDatabaseSessionBridge>(factory(
            account_.database().driver, userConfig_, [this] { return recordPush(); },
            [this] { return recordRejection(); }));
        ASSERT_NE(bridge_, nullptr);
    }

    void openBridge(runtime::BundleInfo bundle) {
        bridge_ = WidgetDatabaseSessionBridge::create(
            account_.database().driver, userConfig_, [this] { return recordPush(); },
            [this] { return recordRejection(); },
            {.waitClock = waitClock_,
             .wallClock = wallClock_,
             .timelines = timelines_,
             .bundle = std::move(bundle)});
    }

    QCoro::Task<void> recordPush() {
        pushes_.push_back(outboxStates());
        co_return;
    }

    QCoro::Task<void> recordRejection() {
        ++rejectionReports_;
        co_return;
    }

    // A commit of the account driver: the server's copy of a task no extension touches received.
    void commitAccountChange() {
        domain::Task task = testTask("t4", "l1", "d");
        task.title = {"Renamed " + std::to_string(++commits_)};
        account_.receiveTasks({task});
    }

    // A commit of the user-configuration driver.
    void commitUserConfigChange() { userConfig_->purge(testing::kUserID); }

    // Writes as the widget extension does, over a connection of its own that the application's
    // driver does not hear: completes the task with its entry in flight under a lease.
    void completeFromExtension(const std::string& taskID, const std::string& operationID,
                               double leaseExpiry) {
        auto extension = persistence::AccountDatabaseSession::openForExtension(
            testing::kUserID, account_.database().database.fileURL().parent_path(),
            persistence::testing::accountDatabaseTestEnvironment(account_.file("unused"),
                                                                 account_.clock()));
        const auto entry = extension.driver->completeWidgetTask(
            domain::UserId{testing::kUserID}, domain::WorkspaceId{testing::kWorkspaceID},
            domain::TaskId{taskID}, sync::LocalOperationId{operationID},
            {.ownerToken = "widget", .expiresAtMilliseconds = leaseExpiry});
        extension.close();
        ASSERT_TRUE(entry.has_value());
    }

    // Stores a rejection as the widget records one after the server refused its mutation.
    void recordRejectionRow(const std::string& operationID) {
        account_.database().database.pool()->write([&](persistence::SqlConnection& writer) {
            writer.execute(
                "INSERT INTO outbox_rejections (local_operation_id, workspace_id, task_id, "
                "reason, rejected_at_milliseconds) VALUES (?1, 'w1', 't1', 'refused', 1000)",
                {local_db::SQLiteValue::text(operationID)});
        });
    }

    void removeRejectionRow(const std::string& operationID) {
        account_.database().database.pool()->write([&](persistence::SqlConnection& writer) {
            writer.execute("DELETE FROM outbox_rejections WHERE local_operation_id = ?1",
                           {local_db::SQLiteValue::text(operationID)});
        });
    }

    [[nodiscard]] OutboxStates outboxStates() const {
        return account_.database().database.pool()->read([](persistence::SqlConnection& reader) {
            OutboxStates states;
            for (const auto& row :
                 reader.fetchAll("SELECT local_operation_id, state FROM outbox")) {
                states[std::get<std::string>(row.value("local_operation_id").value)] =
                    std::get<std::string>(row.value("state").value);
            }
            return states;
        });
    }

    // Follows every task of the account (each one's title holds "task") through the controller's
    // live search, as a screen of the application would.
    void observeTasks() {
        search_ = account_.controller()->observeTaskSearch(
            "task", std::nullopt, [this](const app_logic::AccountTaskQueryState& state) {
                if (const auto* ready =
                        std::get_if<app_logic::AccountTaskQueryState::Ready>(&state.value)) {
                    listed_ = ready->tasks;
                }
            });
        settle();
    }

    // The task's status as the live search last read it; none when it was not found.
    [[nodiscard]] std::optional<domain::TaskStatus> listedStatus(const std::string& taskID) const {
        for (const domain::Task& task : listed_) {
            if (task.id.value == taskID) {
                return task.status;
            }
        }
        return std::nullopt;
    }

    // Delivers what was posted, then runs the loop and the database work until every handling
    // started so far has ended.
    static void settle() {
        EXPECT_TRUE(
            runtime::deliverPostedNotifications(runtime::NotificationCenter::defaultCenter()));
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    testing::LocalAccountFixture account_{{listOf("l1", "a")},
                                          {testTask("t1", "l1", "a"), testTask("t2", "l1", "b"),
                                           testTask("t3", "l1", "c"), testTask("t4", "l1", "d")}};
    std::shared_ptr<persistence::UserConfigDatabaseDriver> userConfig_ =
        std::make_shared<persistence::UserConfigDatabaseDriver>(
            account_.database().database.pool());
    std::shared_ptr<runtime::FakeClock> waitClock_ = std::make_shared<runtime::FakeClock>(0);
    // Half past a millisecond: the outbox takes whole milliseconds only.
    std::shared_ptr<runtime::FakeClock> wallClock_ = std::make_shared<runtime::FakeClock>(1000.5);
    std::shared_ptr<testing::CountingWidgetTimelineCenter> timelines_ =
        std::make_shared<testing::CountingWidgetTimelineCenter>(waitClock_);
    std::shared_ptr<WidgetDatabaseSessionBridge> bridge_;
    std::shared_ptr<app_logic::AccountTaskQuerySubscription> search_;
    std::vector<domain::Task> listed_;
    std::vector<OutboxStates> pushes_;
    int rejectionReports_ = 0;
    int commits_ = 0;
};

TEST_F(WidgetDatabaseSessionBridgeTest, ReloadsWhenCreatedAndOnce750MillisecondsAfterABurstBegan) {
    openBridge();
    EXPECT_EQ(timelines_->reloadTimes, std::vector<double>{0});

    // Ten commits of either driver within 90 ms share one reload.
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {
            commitAccountChange();
        } else {
            commitUserConfigChange();
        }
        waitClock_->advanceBy(10);
    }
    waitClock_->setNowMilliseconds(749);
    EXPECT_EQ(timelines_->reloadTimes, std::vector<double>{0});
    waitClock_->advanceBy(1);
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 750}));

    // The first commit after the reload starts a new wait.
    waitClock_->setNowMilliseconds(1550);
    commitUserConfigChange();
    waitClock_->advanceBy(749);
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 750}));
    waitClock_->advanceBy(1);
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 750, 2300}));
    waitClock_->advanceBy(5000);
    EXPECT_EQ(timelines_->reloadTimes.size(), 3U);
}

TEST_F(WidgetDatabaseSessionBridgeTest, ABundleWithoutAGroupStillReloadsAfterItsOwnCommits) {
    for (const std::string group : {"", "$(APP_GROUP)", "group.quorla.tests"}) {
        SCOPED_TRACE(group);
        timelines_->reloadTimes.clear();
        const double start = waitClock_->nowMilliseconds();
        openBridge(bundleNaming(group));

        commitAccountChange();
        waitClock_->advanceBy(750);

        EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{start, start + 750}));
        bridge_->close();
    }
}

TEST_F(WidgetDatabaseSessionBridgeTest, CloseCancelsThePendingReloadReloadsOnceAndEndsTheHandling) {
    openBridge();
    completeFromExtension("t1", "op-1", 999);
    commitAccountChange();
    waitClock_->advanceBy(500);

    bridge_->close();
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 500}));
    waitClock_->advanceBy(1000);
    commitAccountChange();
    commitUserConfigChange();
    postForeground();
    waitClock_->advanceBy(1000);
    settle();

    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 500}));
    EXPECT_TRUE(pushes_.empty());
    EXPECT_EQ(outboxStates(), (OutboxStates{{"op-1", "IN_FLIGHT"}}));

    // Closed for good: a second close reloads nothing more.
    bridge_->close();
    EXPECT_EQ(timelines_->reloadTimes.size(), 2U);
}

TEST_F(WidgetDatabaseSessionBridgeTest,
       AnExternalChangeReadsAgainQueuesExpiredLeasesAndThenRequestsOnePush) {
    observeTasks();
    openBridge();
    completeFromExtension("t1", "op-999", 999);
    completeFromExtension("t2", "op-1000", 1000);
    completeFromExtension("t3", "op-1001", 1001);
    settle();
    ASSERT_EQ(listedStatus("t1"), domain::TaskStatus::open);

    postForeground();
    ASSERT_TRUE(runtime::runUntil([this] { return !pushes_.empty(); }));
    settle();

    // The push request came after the retry: at the wall clock's 1000 ms the first two leases
    // have expired.
    const OutboxStates afterRetry{
        {"op-999", "QUEUED"}, {"op-1000", "QUEUED"}, {"op-1001", "IN_FLIGHT"}};
    EXPECT_EQ(pushes_, std::vector<OutboxStates>{afterRetry});
    EXPECT_EQ(listedStatus("t1"), domain::TaskStatus::completed);
    EXPECT_EQ(listedStatus("t3"), domain::TaskStatus::completed);
    EXPECT_EQ(rejectionReports_, 0);
    // Telling the driver counts as a change of its own: the reload follows.
    waitClock_->advanceBy(750);
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 750}));

    // Once the wall clock passes the last expiry, the next change takes that entry back too.
    wallClock_->setNowMilliseconds(1001);
    postForeground();
    ASSERT_TRUE(runtime::runUntil([this] { return pushes_.size() == 2; }));
    EXPECT_EQ(pushes_[1],
              (OutboxStates{{"op-999", "QUEUED"}, {"op-1000", "QUEUED"}, {"op-1001", "QUEUED"}}));
}

TEST_F(WidgetDatabaseSessionBridgeTest, OnlyARejectionNotYetReportedIsReported) {
    recordRejectionRow("r1");
    openBridge();

    const auto handle = [this](std::size_t handlings) {
        postForeground();
        ASSERT_TRUE(runtime::runUntil([&] { return pushes_.size() == handlings; }));
        settle();
    };
    recordRejectionRow("r2");
    handle(1);
    EXPECT_EQ(rejectionReports_, 1);

    handle(2);
    EXPECT_EQ(rejectionReports_, 1);

    // A rejection that disappeared stays known: its return is not news.
    removeRejectionRow("r1");
    handle(3);
    recordRejectionRow("r1");
    handle(4);
    EXPECT_EQ(rejectionReports_, 1);

    recordRejectionRow("r3");
    handle(5);
    EXPECT_EQ(rejectionReports_, 2);
}

TEST_F(WidgetDatabaseSessionBridgeTest, InTheBackgroundExternalChangesWaitUntilTheAppIsActive) {
    const auto appTimelines = std::make_shared<testing::CountingWidgetTimelineCenter>(waitClock_);
    WidgetDatabaseAppEvents::setTimelineCenter(appTimelines);
    observeTasks();
    openBridge();
    completeFromExtension("t1", "op-1", 999);

    WidgetDatabaseAppEvents::didEnterBackground();
    postForeground();
    settle();
    waitClock_->advanceBy(750);

    EXPECT_FALSE(WidgetDatabaseAppEvents::isApplicationActive());
    EXPECT_EQ(appTimelines->reloadTimes, std::vector<double>{0});
    // Not even the driver was told: no query read again, so no reload either.
    EXPECT_TRUE(pushes_.empty());
    EXPECT_EQ(listedStatus("t1"), domain::TaskStatus::open);
    EXPECT_EQ(timelines_->reloadTimes, std::vector<double>{0});
    EXPECT_EQ(outboxStates(), (OutboxStates{{"op-1", "IN_FLIGHT"}}));
    // Its own commits still reload the timelines.
    commitAccountChange();
    waitClock_->advanceBy(750);
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 1500}));

    // Coming back posts the foreground notification, handled once.
    WidgetDatabaseAppEvents::didBecomeActive();
    EXPECT_TRUE(pushes_.empty());
    ASSERT_TRUE(runtime::runUntil([this] { return !pushes_.empty(); }));
    settle();
    EXPECT_EQ(pushes_, (std::vector<OutboxStates>{OutboxStates{{"op-1", "QUEUED"}}}));
    EXPECT_EQ(listedStatus("t1"), domain::TaskStatus::completed);
}

TEST_F(WidgetDatabaseSessionBridgeTest, ADatabaseThatCannotBeReadNeitherFailsTheBridgeNorPushes) {
    auto closed = persistence::AccountDatabaseSession::openForExtension(
        testing::kUserID, account_.database().database.fileURL().parent_path(),
        persistence::testing::accountDatabaseTestEnvironment(account_.file("unused"),
                                                             account_.clock()));
    closed.close();

    bridge_ = WidgetDatabaseSessionBridge::create(
        closed.driver, userConfig_, [this] { return recordPush(); },
        [this] { return recordRejection(); },
        {.waitClock = waitClock_, .wallClock = wallClock_, .timelines = timelines_});
    postForeground();
    settle();
    waitClock_->advanceBy(750);

    // The handling told the driver (the reload shows it), then the retry failed, so neither the
    // push request nor the rejection check came.
    EXPECT_EQ(timelines_->reloadTimes, (std::vector<double>{0, 750}));
    EXPECT_TRUE(pushes_.empty());
    EXPECT_EQ(rejectionReports_, 0);
}

}  // namespace
}  // namespace quorla::app_composition
