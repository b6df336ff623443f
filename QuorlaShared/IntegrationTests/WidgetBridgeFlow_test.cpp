/*
 * Checks that task completions made on the widget's side reach the app's account and the server,
 * and that no operation is sent twice. The widget's side is a child process or a
 * WidgetCompletionWriter in this process, working on the same database file and announcing changes
 * by a D-Bus signal. The bridge answers a signal by calling requestPush, which counts it and hands
 * it to the account's push worker. Push delays and leases run on fake clocks, so tests wait for
 * the count, advance time through flushPush and then look at the peer's calls.
 */
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "AccountFlowTest.h"
#include "AppComposition/Widget/WidgetCompletionWriter.h"
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"
#include "AppComposition/Widget/WidgetDatabaseObservation.h"
#include "AppComposition/Widget/WidgetDatabaseSessionBridge.h"
#include "AppComposition/testing/Widget/CountingWidgetTimelineCenter.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "TestExtensionProcess.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::integration {
namespace widget_bridge_flow_test {

namespace v1 = taskapp::v1;
using app_composition::WidgetDatabaseSessionBridge;
using app_logic::testing::testList;
using app_logic::testing::testTask;

constexpr char kPushPath[] = "/taskapp.v1.TaskAppService/PushTaskMutations";

// Empty when the bundle names no usable group. SetUp rejects that case, because the signal is
// named by the group and the tests pass it to the child.
std::string mainGroup() {
    return runtime::appGroupIdentifier(runtime::BundleInfo::main()).value_or("");
}

// The application's account with its widget bridge, built by the factory the composition root
// installs (the signal named by this build's group), on the session bus this test process was
// started with; the extension is a process of its own on the same bus and file.
class WidgetBridgeFlowTest : public AccountFlowTest {
protected:
    void SetUp() override {
        AccountFlowTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // checked before account() is used.
        if (HasFatalFailure()) {
            return;
        }
        // Without a session bus no signal could arrive, and the tests would fail only later, by
        // waits that time out.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        ASSERT_FALSE(mainGroup().empty());
        userConfig_ = std::make_shared<persistence::UserConfigDatabaseDriver>(
            account().database().database.pool());
    }

    void TearDown() override {
        // The order matters. Closing the bridge first stops new push requests, then offloaded work
        // ends while the account still exists, and cancelling the sleepers releases what waits on
        // the fake clocks before the base takes the account down. Tests that never opened a bridge
        // leave bridge_ null.
        if (bridge_) {
            bridge_->close();
        }
        bridge_.reset();
        runtime::finishOffloadedWork();
        waitClock_->cancelSleepers();
        monotonicClock_->cancelSleepers();
        AccountFlowTest::TearDown();
    }

    // The factory returns a more general type, so the cast also proves that it built the real
    // bridge. A failed ASSERT leaves only this function, not the calling test.
    void openBridge() {
        const auto factory = app_composition::makeWidgetDatabaseSessionBridgeFactory(
            waitClock_, wallClock_, timelines_);
        bridge_ = std::dynamic_pointer_cast<WidgetDatabaseSessionBridge>(factory(
            account().database().driver, userConfig_, [this] { return requestPush(); },
            []() -> QCoro::Task<void> { co_return; }));
        ASSERT_NE(bridge_, nullptr);
    }

    // The account's task push worker, as the account session's closure asks it.
    QCoro::Task<void> requestPush() {
        // Counted before the worker is asked, so a reached count tells that the bridge heard a
        // signal, not that anything was sent.
        ++pushRequests_;
        co_await account().taskPush().requestPush();
    }

    // Lets the push worker's debounce end and its flush run to its end.
    void flushPush() {
        // Time moves first, because the flush starts only when the delay is over. With nothing to
        // send this passes without a call to the peer, which tests use to show that an entry was
        // held back or already settled.
        account().clock().advanceBy(750);
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QString databaseFolder() {
        return QString::fromStdString(
            account().database().database.fileURL().parent_path().string());
    }

    // The latest state the live search of "task" (every task's title) reported for `taskID`.
    [[nodiscard]] std::optional<domain::TaskStatus> searchedStatus(
        const std::string& taskID) const {
        // No report yet, a latest state that is not Ready and a task missing from the results all
        // give nullopt, so a runUntil condition built on this simply goes on waiting.
        if (searchStates_.empty()) {
            return std::nullopt;
        }
        const auto* ready =
            std::get_if<app_logic::AccountTaskQueryState::Ready>(&searchStates_.back().value);
        if (ready == nullptr) {
            return std::nullopt;
        }
        for (const domain::Task& task : ready->tasks) {
            if (task.id.value == taskID) {
                return task.status;
            }
        }
        return std::nullopt;
    }

    void observeSearch() {
        search_ = account().observeTaskSearch(
            "task", [this](const app_logic::AccountTaskQueryState& state) {
                // Reports are appended, so the last element is the current state, and search_
                // holds the subscription while the test runs.
                searchStates_.push_back(state);
            });
    }

    // The widget's writer in this process, over its own openings of the account's file; its
    // pushes go to the peer. Its wall clock is the bridge's.
    [[nodiscard]] app_composition::WidgetCompletionWriter makeWriter(std::string operationUUID,
                                                                     std::string ownerUUID) {
        auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
            peer_->host(), tokens_,
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network_, .clock = &callClock_}, notices_.factory());
        return app_composition::WidgetCompletionWriter::make(
            [this] { return account().openForExtension(); },
            [this]() -> QCoro::Task<std::optional<std::string>> {
                // Reads writerUser_ when the writer asks, not when it is built; nullopt stands for
                // nobody signed in.
                co_return std::optional<std::string>(writerUser_);
            },
            std::move(transport), [clock = wallClock_] { return clock->nowMilliseconds(); },
            []() -> QCoro::Task<void> { co_return; },
            std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(
                std::deque<std::string>{std::move(operationUUID), std::move(ownerUUID)}),
            monotonicClock_, writerTimelines_);
    }

    // Runs the whole completion before returning. An exception from the writer reaches the caller,
    // which the test of a failing close relies on.
    void completeInProcess(app_composition::WidgetCompletionWriter writer,
                           const std::string& taskID) {
        runtime::runToCompletion(writer.complete(
            domain::UserId{kUserID}, domain::WorkspaceId{kWorkspaceID}, domain::TaskId{taskID}));
    }

    // How many times each operation reached the peer, over every task push since the last take.
    [[nodiscard]] std::map<std::string, int> pushedOperations() {
        // An operation sent twice shows as a count of 2, even when the two were in different
        // calls. The map leaves out the order of sending, which depends on timing when the app and
        // the widget push side by side.
        std::map<std::string, int> counts;
        for (const auto& call : peer_->takeCalls()) {
            EXPECT_EQ(call.path, kPushPath);
            v1::PushTaskMutationsRequest request;
            EXPECT_TRUE(request.ParseFromString(call.request));
            for (const auto& mutation : request.mutations()) {
                ++counts[mutation.local_operation_id()];
            }
        }
        return counts;
    }

    // Both clocks must be declared before the timeline centers that take them, since members are
    // initialized in declaration order.
    std::shared_ptr<runtime::FakeClock> waitClock_ = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<runtime::FakeClock> monotonicClock_ = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<app_composition::testing::CountingWidgetTimelineCenter> writerTimelines_ =
        std::make_shared<app_composition::testing::CountingWidgetTimelineCenter>(monotonicClock_);
    std::optional<std::string> writerUser_ = kUserID;
    QNetworkAccessManager network_;
    runtime::FakeClock callClock_;
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices_;
    // Long past the leases the extension's test program takes.
    std::shared_ptr<runtime::FakeClock> wallClock_ =
        std::make_shared<runtime::FakeClock>(1'700'000'000'000);
    std::shared_ptr<app_composition::testing::CountingWidgetTimelineCenter> timelines_ =
        std::make_shared<app_composition::testing::CountingWidgetTimelineCenter>(waitClock_);
    std::shared_ptr<persistence::UserConfigDatabaseDriver> userConfig_;
    std::shared_ptr<WidgetDatabaseSessionBridge> bridge_;
    std::shared_ptr<app_logic::AccountTaskQuerySubscription> search_;
    std::vector<app_logic::AccountTaskQueryState> searchStates_;
    int pushRequests_ = 0;
};

// Follows one completion through all stations: the child stores it with a lease that has already
// run out, its signal reaches the bridge, the app takes the entry over and pushes it, and the live
// search shows the new status.
TEST_F(WidgetBridgeFlowTest, AnExpiredCompletionOfTheExtensionIsShownTakenBackAndPushedOnce) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a")}, {testTask("t1")}));
    v1::PushTaskMutationsResponse answer;
    auto* result = answer.add_results();
    result->set_local_operation_id("op-widget");
    result->mutable_applied()->mutable_no_projection_change();
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::answer(answer)}});
    runtime::runToCompletion(account().taskPush().start());
    observeSearch();
    openBridge();
    // The open status must be seen first; otherwise the completed one below might be the search's
    // first report and not a live update.
    ASSERT_TRUE(
        runtime::runUntil([this] { return searchedStatus("t1") == domain::TaskStatus::open; }));

    ASSERT_EQ(runTestExtension(
                  {"complete-expired", databaseFolder(), kUserID, kWorkspaceID, "t1", "op-widget"}),
              0);
    // The steps build on each other: the signal leads to the request, the request to the delay,
    // the delay's end to the call, and the call's answer to an empty outbox.
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 1; }));
    flushPush();
    ASSERT_TRUE(peer_->awaitCalls(1));
    ASSERT_TRUE(runtime::runUntil([this] { return account().pendingTaskMutations() == 0; }));
    // The search reads the extension's change on its own, after the push was asked for.
    EXPECT_TRUE(runtime::runUntil(
        [this] { return searchedStatus("t1") == domain::TaskStatus::completed; }));

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].path, kPushPath);
    v1::PushTaskMutationsRequest sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].request));
    ASSERT_EQ(sent.mutations_size(), 1);
    EXPECT_EQ(sent.mutations(0).local_operation_id(), "op-widget");
    EXPECT_EQ(sent.mutations(0).task_id().value(), "t1");
    EXPECT_TRUE(account().pushErrors().empty());

    // Another signal finds nothing left to take back or send.
    ASSERT_EQ(runTestExtension({"post", QString::fromStdString(mainGroup())}), 0);
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 2; }));
    flushPush();
    // Gives late work a chance to run, so that the empty call list below means nothing was sent
    // and not that it was checked too early.
    runtime::runUntilIdle();
    EXPECT_EQ(account().pendingTaskMutations(), 0U);
    EXPECT_TRUE(peer_->takeCalls().empty());
    EXPECT_EQ(searchedStatus("t1"), domain::TaskStatus::completed);
}

TEST_F(WidgetBridgeFlowTest, AnExtensionWithoutABusAddressEndsWellAndPostsNothing) {
    openBridge();
    const QTemporaryDir runtimeFolder;
    ASSERT_TRUE(runtimeFolder.isValid());
    // Starts from this process's environment, so the child differs only in the ways it could find
    // a bus.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    // Nor a bus to fall back on: the user's runtime folder's, or one started for a display.
    environment.remove("DISPLAY");
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());

    // Exit status 0 is part of the rule: a missing bus must not make the extension fail.
    EXPECT_EQ(runTestExtension({"post", QString::fromStdString(mainGroup())}, environment), 0);

    // A post of this process, made after the child ended, is the only one the bridge hears.
    app_composition::WidgetDatabaseNotifications::post();
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 1; }));
    // Waiting for 1 would stop at the first signal, so the remaining work is finished before the
    // count is checked again.
    runtime::finishOffloadedWork();
    EXPECT_EQ(pushRequests_, 1);
}

TEST_F(WidgetBridgeFlowTest, TheBridgeHearsTheSignalOfItsGroupUntilItIsClosed) {
    // A second observer, independent of the bridge, that still counts signals after the bridge has
    // been closed.
    int heard = 0;
    const auto marker = app_composition::WidgetDatabaseObservation::create([&heard] { ++heard; });
    ASSERT_NE(marker, nullptr);
    openBridge();
    EXPECT_TRUE(bridge_->observesDatabaseChanges());

    ASSERT_EQ(runTestExtension({"post", QString::fromStdString(mainGroup())}), 0);
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 1; }));

    bridge_->close();
    EXPECT_FALSE(bridge_->observesDatabaseChanges());
    ASSERT_EQ(runTestExtension({"post", QString::fromStdString(mainGroup())}), 0);
    // The marker's second count proves that the signal was delivered, so an unchanged
    // pushRequests_ means the closed bridge ignored it.
    ASSERT_TRUE(runtime::runUntil([&heard] { return heard == 2; }));
    runtime::runUntilIdle();
    runtime::finishOffloadedWork();
    EXPECT_EQ(pushRequests_, 1);

    // A bundle without a usable group leaves the bridge deaf to the signal.
    for (const std::string group : {"", "$(APP_GROUP)"}) {
        SCOPED_TRACE(group);
        // Calls create directly because the bundle's values can be passed to it, which the factory
        // call in openBridge does not offer. This bridge is not kept in bridge_, so TearDown would
        // not close it.
        const auto deaf = WidgetDatabaseSessionBridge::create(
            account().database().driver, userConfig_, [this] { return requestPush(); },
            []() -> QCoro::Task<void> { co_return; },
            {.waitClock = waitClock_,
             .wallClock = wallClock_,
             .timelines = timelines_,
             .bundle = {.values = {{std::string(runtime::kAppGroupInfoKey), group}}}});
        EXPECT_FALSE(deaf->observesDatabaseChanges());
        deaf->close();
    }
}

TEST_F(WidgetBridgeFlowTest, TheWriterPostsTheDatabaseChangedSignalAfterEachReload) {
    // Already complete before the writer is asked, so its row must cause a reload and a signal but
    // no operation to send.
    domain::Task done = testTask("done");
    done.status = domain::TaskStatus::completed;
    done.completedAt = domain::Instant{.seconds = 1'699'999'000, .nanoseconds = 0};
    ASSERT_TRUE(account().synchronize({testList("l1", "a")}, {testTask("t1"), done}));
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
    int posts = 0;
    const auto heard = app_composition::WidgetDatabaseObservation::create([&posts] { ++posts; });
    ASSERT_NE(heard, nullptr);

    // posts is the expected number of signals and also of timeline reloads, as each reload is
    // followed by one signal.
    struct Case {
        const char* label;
        std::optional<std::string> signedIn;
        std::string taskID;
        int posts;
    };
    const std::vector<Case> cases{
        {"signed out", std::nullopt, "t1", 0},
        {"already complete", kUserID, "done", 1},
        {"completed and sent", kUserID, "t1", 2},
    };
    // Gives the rows the ids op-1, op-2 and op-3, so the final check can tell which row sent
    // something.
    int uuid = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Signals and reloads are counted per row, so both start from zero again.
        posts = 0;
        writerTimelines_->reloadTimes.clear();
        writerUser_ = row.signedIn;
        completeInProcess(makeWriter("op-" + std::to_string(++uuid), "owner"), row.taskID);

        // The posts left before complete returned; one more, after them, marks their end.
        app_composition::WidgetDatabaseNotifications::post();
        // The extra signal is the last to arrive: the third row, with 2 of its own, waits for 3.
        // Without it the signed-out row, which expects none, would have nothing to wait for.
        ASSERT_TRUE(runtime::runUntil([&posts, &row] { return posts == row.posts + 1; }));
        EXPECT_EQ(writerTimelines_->reloadTimes.size(), static_cast<std::size_t>(row.posts));
    }
    // The account's push worker is never started in this test, so this one operation was sent by
    // the writer itself. The signed-out row and the one already complete sent nothing.
    EXPECT_EQ(pushedOperations(), (std::map<std::string, int>{{"op-3", 1}}));
}

// Covers a widget that fails between storing a completion and sending it. The entry stays in the
// outbox under the widget's lease, and the app may send it only when that lease has ended.
TEST_F(WidgetBridgeFlowTest, ACompletionLeftInFlightIsTheAppsToSendOnceItsLeaseExpires) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a")}, {testTask("t1")}));
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
    runtime::runToCompletion(account().taskPush().start());
    openBridge();
    auto writer = makeWriter("Op-Widget", "Owner");
    int closes = 0;
    writer.sender.closeSession = [&closes](persistence::AccountDatabaseSession& session) {
        // Only the first close throws; later ones really close their session. The failure ends the
        // completion before the push, so the entry is left unsent.
        if (++closes == 1) {
            throw std::runtime_error("close failed");
        }
        session.close();
    };

    EXPECT_THROW(completeInProcess(std::move(writer), "t1"), std::runtime_error);
    // The completion itself survived the exception and waits in the outbox.
    EXPECT_EQ(account().pendingTaskMutations(), 1U);

    // Before the lease's end the entry stays the widget's.
    wallClock_->advanceBy(59'999);
    app_composition::WidgetDatabaseNotifications::post();
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 1; }));
    flushPush();
    EXPECT_TRUE(peer_->takeCalls().empty());

    // The clock now stands exactly 60000 ms after the completion, and this already counts as
    // expired. The lease ends without a signal of its own, so another post is needed to make the
    // bridge look again.
    wallClock_->advanceBy(1);
    app_composition::WidgetDatabaseNotifications::post();
    ASSERT_TRUE(runtime::runUntil([this] { return pushRequests_ == 2; }));
    flushPush();
    ASSERT_TRUE(peer_->awaitCalls(1));
    ASSERT_TRUE(runtime::runUntil([this] { return account().pendingTaskMutations() == 0; }));
    // The generator supplied "Op-Widget", but the id is sent in lower case.
    EXPECT_EQ(pushedOperations(), (std::map<std::string, int>{{"op-widget", 1}}));
    EXPECT_TRUE(account().pushErrors().empty());
}

// Lets two processes write to one database file and push to one peer at the same time. Whichever
// side sends an entry, the peer must see each operation once.
TEST_F(WidgetBridgeFlowTest, AWidgetCompletionBesideFiftyNewTasksOfTheAppReachesTheServerOnceEach) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a")}, {testTask("t1")}));
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
    runtime::runToCompletion(account().taskPush().start());
    observeSearch();
    openBridge();

    // The child is only started here, not waited for, so it works while the loop below creates
    // tasks. It is given the peer's host so that it can send its completion itself.
    TestExtensionProcess widget({"complete", databaseFolder(), kUserID, kWorkspaceID, "t1",
                                 "Widget-Op", "Widget-Owner",
                                 QString::fromStdString(peer_->host())});
    for (int number = 1; number <= 50; ++number) {
        domain::Task task = testTask("new-" + std::to_string(number));
        task.title = {"Task " + std::to_string(number)};
        const auto created = runtime::runToCompletion(account().actions().task.create(
            domain::createTaskInput(task), sync::TaskCreationOrigin::manual));
        ASSERT_TRUE(created.has_value());
        // After tasks 10, 20, 30, 40 and 50 the push delay is allowed to end, so pushes overlap
        // with further creations and with the widget's work instead of forming one batch at the
        // end.
        if (number % 10 == 0) {
            account().clock().advanceBy(750);
        }
    }
    // Waiting drives the event loop, so the app's pushes go on until the child has ended.
    EXPECT_EQ(widget.wait(), 0);
    // Until the outbox is empty: the app's pushes, and whatever the widget left to it.
    ASSERT_TRUE(runtime::runUntil(
        [this] {
            // The condition moves the clock at every check, because an advance releases only
            // delays that have already begun; one started later would otherwise never end.
            account().clock().advanceBy(750);
            return account().pendingTaskMutations() == 0;
        },
        std::chrono::seconds(30)));
    // The search reports on its own schedule, so an empty outbox does not yet mean that its latest
    // state holds the last task and the completion.
    ASSERT_TRUE(runtime::runUntil([this] {
        return searchedStatus("new-50").has_value() &&
               searchedStatus("t1") == domain::TaskStatus::completed;
    }));

    // The map holds 51 entries, op1 to op50 and the widget's id in lower case. Comparing whole
    // maps also rules out operations that nobody expected.
    std::map<std::string, int> expected{{"widget-op", 1}};
    for (int number = 1; number <= 50; ++number) {
        expected["op" + std::to_string(number)] = 1;
    }
    EXPECT_EQ(pushedOperations(), expected);
    const auto* ready =
        std::get_if<app_logic::AccountTaskQueryState::Ready>(&searchStates_.back().value);
    ASSERT_NE(ready, nullptr);
    // The 50 new tasks and t1, which stays among the results although it is completed.
    EXPECT_EQ(ready->tasks.size(), 51U);
    EXPECT_TRUE(account().pushErrors().empty());
}

}  // namespace widget_bridge_flow_test
}  // namespace quorla::integration
