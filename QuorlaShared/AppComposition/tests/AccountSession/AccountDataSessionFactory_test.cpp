/*
 * Opens account sessions with a real controller, database and RPC transport, over fake remote
 * documents and clocks. connect feeds the first pass and waits for it; an edit is then stored
 * locally, moving waitClock_ lets the push reach a gRPC-Web peer, and the peer's scripted answer
 * shows in the pending count, the analytics or the recorded push failures. The user config and
 * diagnostics sources hold one account's registrations at a time, so several tests check whose are
 * there after a failed opening, a close or a disconnect. Some work is offloaded and has to be
 * finished before such checks.
 */
#include "AppComposition/AccountSession/AccountDataSessionFactory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Analytics/ProductEventSamples.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncRemoteSource.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Core/RawValue.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_composition {
namespace {

namespace v1 = taskapp::v1;
using app_logic::InitialAccountSyncError;
using app_logic::ProductEvent;
using app_logic::ProductOperationResult;
using app_logic::ProductSyncDirection;
using app_logic::testing::InitialAccountSyncHarness;

// The instant that `now` returns in factory(), in milliseconds instead of seconds: 1'700'000'000
// times 1000.
constexpr double kWallStart = 1'700'000'000'000;
constexpr char kPushPath[] = "/taskapp.v1.TaskAppService/PushTaskMutations";

QCoro::Task<std::int64_t> authorizationNotDetermined() {
    co_return 0;
}

// The counter is taken by value, so the coroutine's frame keeps it alive while the caller looks at
// the same number through its own pointer.
QCoro::Task<SupportRequestDiagnosticsSource::LocalState> recordedRead(std::shared_ptr<int> reads) {
    ++*reads;
    co_return SupportRequestDiagnosticsSource::LocalState{};
}

QCoro::Task<void> ignoredPush(bool) {
    co_return;
}

// The real account data controller over the factory: a database in a temporary folder, the remote
// documents from a fake the test feeds, and the server the RPC tests' gRPC-Web peer.
class AccountDataSessionFactoryTest : public ::testing::Test {
protected:
    // One peer serves the whole suite, so SetUp has to clear the calls and the script a previous
    // test left. If the start fails, peerFailure_ holds the text that SetUp prints.
    static void SetUpTestSuite() { peer_ = rpc::startGrpcWebPeer(peerFailure_); }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        ASSERT_NE(peer_, nullptr) << peerFailure_;
        (void)peer_->takeCalls();
        peer_->script({});
    }

    void TearDown() override {
        if (controller_) {
            // Disconnecting comes first, while the peer, the clocks and the sources that the
            // session uses are all in place.
            runtime::runToCompletion(controller_->disconnect());
        }
        // The kept copy of the session goes before the controller, so that the fixture does not
        // hold on to parts of the session.
        opened_.reset();
        controller_.reset();
        runtime::finishOffloadedWork();
        // A coroutine sleeping on a fake clock would otherwise wait for time that no longer
        // advances. The loop runs last, so the woken coroutines can finish while the members their
        // callbacks point to still exist.
        waitClock_->cancelSleepers();
        clock_->cancelSleepers();
        runtime::runUntilIdle();
    }

    // Builds a new factory at each call over the same sources, clocks and recorders. It holds
    // pointers into the fixture, so what it opens must end before the fixture does. The operation
    // ids start again at "op1" for each factory; acknowledgeFirstOperation relies on the first
    // edit getting that id.
    AccountDataSessionFactory factory() {
        return {
            .remoteSource = app_logic::InitialSyncRemoteBridge(remote_),
            .rpc =
                [this](const domain::UserId&) {
                    // Each call makes a new transport, but they all talk to the suite's peer and
                    // share the fixture's network manager, tokens and call clock.
                    return std::make_shared<rpc::TaskAppServiceTransport>(
                        peer_->host(), tokens_,
                        std::make_shared<const app_logic::ClientMetadata>(
                            rpc::testClientMetadata()),
                        rpc::RPCHttpClient{.network = &network_, .clock = &callClock_},
                        notices_.factory());
                },
            .clock = clock_,
            .waitClock = waitClock_,
            .attachmentCacheEvictions = evictions_,
            .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
            .operationIDs = std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(
                std::deque<std::string>{"op1", "op2"}),
            .subtaskIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("subtask"),
            .commentIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("comment"),
            .now = [] { return domain::Instant{.seconds = 1'700'000'000}; },
            .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
            .directory = directory_,
            .environment = environment_,
            .analytics = analytics_,
            .userConfigLocalSource = &userConfig_,
            .supportDiagnosticsSource = &diagnostics_,
            .didStopPush = [this] { ++pushStops_; },
            .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
        };
    }

    // The controller's opener is the factory's; the test keeps the opened session and, before the
    // controller hears of a push failure, what the diagnostics then read as the last error.
    app_logic::AccountDataController& controller() {
        // Built at first use, so a test can still set directory_ before the factory reads it.
        if (!controller_) {
            // The opener is taken from a temporary factory and is called long after that factory
            // is gone. The lambda keeps its own copy.
            controller_ = app_logic::AccountDataController::create(
                std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
                [] { return std::optional<std::string>("u1"); },
                std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(),
                [this, open = factory().opener()](
                    domain::UserId userId, app_logic::AccountDataSessionCallbacks callbacks) {
                    return openKept(open, std::move(userId), std::move(callbacks));
                });
        }
        return *controller_;
    }

    // The parameters are taken by value because the coroutine suspends while opening, and its
    // frame must own what it uses afterwards.
    QCoro::Task<app_logic::OpenedAccountDataSession> openKept(
        app_logic::AccountDataController::SessionOpener open, domain::UserId userId,
        app_logic::AccountDataSessionCallbacks callbacks) {
        // The original callback is copied into the capture before the assignment replaces it, so
        // forwarding does not call the wrapper again.
        callbacks.pushFailed = [this,
                                forward = callbacks.pushFailed](app_logic::PushWorkerError error) {
            return notePushFailure(forward, error);
        };
        auto opened = co_await open(std::move(userId), std::move(callbacks));
        // The test and the controller then hold the same opened session, which lets a test make
        // edits through opened_->actions.
        opened_ = opened;
        co_return opened;
    }

    QCoro::Task<void> notePushFailure(
        std::function<QCoro::Task<void>(app_logic::PushWorkerError)> forward,
        app_logic::PushWorkerError error) {
        // Read before forwarding: the entry then proves that the error was already visible when
        // the controller had not yet heard of it.
        const auto figures = co_await diagnostics_.collect("u1", std::nullopt, false);
        pushFailures_.push_back({error, figures.lastSyncError});
        co_await forward(error);
    }

    // Connects "u1", who has "w1" with list "l1" and `tasks`, waiting for the first pass.
    void connect(const std::vector<domain::Task>& tasks = {}) {
        // The pages are queued before the connection starts, so the pass finds them as soon as it
        // asks. Each collection has one page, marked as the last.
        auto& pages = remote_.state->pages;
        pages[{"w1", sync::SyncCollection::lists}].push_back(app_logic::RemoteCollectionPage{
            .documents = {InitialAccountSyncHarness::listDocument(
                app_logic::testing::testList("l1", "a"), 1700000400)},
            .isLastPage = true});
        std::vector<app_logic::RemoteDocumentSnapshot> taskDocuments;
        for (const auto& task : tasks) {
            taskDocuments.push_back(InitialAccountSyncHarness::taskDocument(task, 1700000500));
        }
        pages[{"w1", sync::SyncCollection::tasks}].push_back(
            app_logic::RemoteCollectionPage{.documents = taskDocuments, .isLastPage = true});

        // Not awaited yet: the connection cannot finish until the user and workspace documents
        // below have arrived.
        auto connecting = controller().connect("u1", true);
        // A document can be sent only once the pass has opened a stream for it. The user document
        // comes first because it names "w1", the workspace whose stream is awaited next.
        ASSERT_TRUE(runtime::runUntil([this] { return !remote_.state->users.empty(); }));
        remote_.state->users.back().send(InitialAccountSyncHarness::userDocument({"w1"}));
        ASSERT_TRUE(runtime::runUntil([this] { return !remote_.state->workspaces.empty(); }));
        remote_.state->workspaces.back().send(InitialAccountSyncHarness::workspaceDocument("w1"));
        runtime::runToCompletion(std::move(connecting));
    }

    // The peer acknowledges the pushed mutation "op1" as applied; earlier calls are forgotten.
    static void acknowledgeFirstOperation() {
        v1::PushTaskMutationsResponse answer;
        // The result is matched to the edit by its local operation id. Applied with no projection
        // change means that the answer carries no new task data to store.
        auto* result = answer.add_results();
        result->set_local_operation_id("op1");
        result->mutable_applied()->mutable_no_projection_change();
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::answer(answer)}});
        (void)peer_->takeCalls();
    }

    app_logic::SupportRequestDiagnostics figures(const std::string& userId = "u1") {
        // Local writes may still be running elsewhere; finishing them first keeps the figures from
        // being read too early.
        runtime::finishOffloadedWork();
        return runtime::runToCompletion(diagnostics_.collect(userId, std::nullopt, false));
    }

    // Another account's registrations in both sources, as an earlier or a later opening made them.
    struct OtherAccount {
        std::string userId;
        QUuid userConfigIdentity;
        // Shared with the installed read function, so copies of this struct see the same count.
        std::shared_ptr<int> reads = std::make_shared<int>(0);
    };
    OtherAccount installOther(const std::string& userId) {
        // The identity that install returns marks this one registration, so a later installation
        // for the same user id would still be told apart.
        OtherAccount other{.userId = userId,
                           .userConfigIdentity = userConfig_.install(
                               userId, {}, [] -> QCoro::Task<void> { co_return; })};
        (void)diagnostics_.install(
            domain::UserId{userId}, [reads = other.reads] { return recordedRead(reads); },
            &ignoredPush);
        return other;
    }
    // Whether both sources still hold `other`: the diagnostics read its figures once.
    void expectInstalled(const OtherAccount& other) {
        EXPECT_EQ(userConfig_.identity(), other.userConfigIdentity);
        EXPECT_EQ(userConfig_.userID(), std::optional<std::string>(other.userId));
        (void)figures(other.userId);
        // The count starts at 0 and rises when this account's own read function runs; it would
        // stay at 0 if another registration had taken its place. A second check of the same
        // account would find 2, so call this once for each.
        EXPECT_EQ(*other.reads, 1);
    }

    // The account database's file, or one of its siblings.
    [[nodiscard]] std::filesystem::path databaseFile(const std::string& suffix = "") const {
        // With directory_ unset the location comes from the environment. The suffix gives SQLite's
        // siblings, such as "-wal" for the write-ahead log.
        return persistence::AccountDatabase::resolveDirectory(directory_, environment_) /
               (local_db::createAccountDatabaseName("u1") + suffix);
    }

    std::size_t attachmentEvictions() const {
        // The recorder keeps its effects as strings, so attachments are picked out by their prefix
        // and other effects are left uncounted.
        return static_cast<std::size_t>(std::ranges::count_if(
            evictions_->effects,
            [](const std::string& effect) { return effect.starts_with("attachment:"); }));
    }

    std::vector<app_logic::testing::RecordingProductAnalytics::ScopedEvent> scopedPushEvents()
        const {
        return analytics_->scopedEvents;
    }

    static inline std::unique_ptr<rpc::GrpcWebPeer> peer_;
    static inline std::string peerFailure_;

    persistence::testing::TemporaryDatabaseFolder folder_;
    // Time for the wall and time for waiting are separate clocks, so a test can release a waiting
    // push without moving the date.
    std::shared_ptr<runtime::FakeClock> clock_ = std::make_shared<runtime::FakeClock>(kWallStart);
    std::shared_ptr<runtime::FakeClock> waitClock_ = std::make_shared<runtime::FakeClock>(0);
    // Uses folder_ and clock_, and userConfig_ below uses this in turn, so the order of these
    // members matters.
    persistence::AccountDatabaseEnvironment environment_ =
        persistence::testing::accountDatabaseTestEnvironment(folder_.file("containers"), clock_);
    // Empty unless a test sets it; the environment then decides where the database goes.
    std::optional<std::filesystem::path> directory_;
    app_logic::testing::FakeInitialSyncRemoteSource remote_;
    QNetworkAccessManager network_;
    runtime::FakeClock callClock_{0};
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices_;
    std::shared_ptr<app_logic::testing::FakeEvictionEffects> evictions_ =
        std::make_shared<app_logic::testing::FakeEvictionEffects>();
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    UserConfigLocalSource userConfig_{environment_};
    SupportRequestDiagnosticsSource diagnostics_{std::make_shared<runtime::FakeClock>(kWallStart),
                                                 &authorizationNotDetermined};
    int pushStops_ = 0;
    // Each error is paired with what the diagnostics gave as the last sync error at that moment.
    std::vector<std::pair<app_logic::PushWorkerError, std::optional<std::string>>> pushFailures_;
    std::optional<app_logic::OpenedAccountDataSession> opened_;
    std::shared_ptr<app_logic::AccountDataController> controller_;
};

TEST_F(AccountDataSessionFactoryTest, AFirstConnectionOpensTheAccountAndReturnsAfterThePass) {
    connect();

    const auto& state = controller().state();
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->workspace.id.value, "w1");
    ASSERT_EQ(ready->lists.size(), 1U);
    EXPECT_EQ(ready->lists[0].id.value, "l1");
    EXPECT_EQ(state.syncFailure, std::nullopt);
    EXPECT_EQ(userConfig_.userID(), std::optional<std::string>("u1"));

    const auto read = figures();
    EXPECT_EQ(read.pendingMutationCount, 0);
    // SQLite keeps the log beside the database while it is open in this mode; its presence shows
    // that the size below has siblings to add.
    ASSERT_TRUE(std::filesystem::exists(databaseFile("-wal")));
    // Measured after figures() finished the offloaded work, so the files should not grow between
    // the two readings.
    const auto onDisk = std::filesystem::file_size(databaseFile()) +
                        std::filesystem::file_size(databaseFile("-wal")) +
                        std::filesystem::file_size(databaseFile("-shm"));
    EXPECT_GT(read.localDBSizeBytes, 0U);
    EXPECT_EQ(read.localDBSizeBytes, onDisk);

    // User, workspace, one list page and one task page.
    std::vector<ProductEvent> syncs;
    for (const auto& event : analytics_->events) {
        if (std::holds_alternative<ProductEvent::SyncCompleted>(event.value)) {
            syncs.push_back(event);
        }
    }
    // The four reads of the pass give one event together, not one each.
    ASSERT_EQ(syncs.size(), 1U);
    const auto& completed = std::get<ProductEvent::SyncCompleted>(syncs[0].value);
    EXPECT_EQ(completed.direction, ProductSyncDirection::initial);
    EXPECT_GT(completed.itemCount, 0);
    EXPECT_EQ(completed.result, ProductOperationResult::succeeded);
}

TEST_F(AccountDataSessionFactoryTest, ATaskCreatedOncePushStartedIsPushedAndSettled) {
    connect();
    // Scripted after connecting, so the calls counted later are those of the push alone.
    acknowledgeFirstOperation();

    domain::Task task = app_logic::testing::testTask("t-new");
    const auto created = runtime::runToCompletion(opened_->actions->task.create(
        domain::createTaskInput(task), sync::TaskCreationOrigin::manual));
    ASSERT_TRUE(created.has_value());
    // The edit is stored and waiting: push sleeps on waitClock_, which has not moved yet.
    EXPECT_EQ(figures().pendingMutationCount, 1);

    waitClock_->advanceBy(750);
    ASSERT_TRUE(peer_->awaitCalls(1));
    // The peer having the call does not mean that its answer was handled. The event marks that
    // point; without this wait the pending count could still be 1.
    ASSERT_TRUE(runtime::runUntil([this] { return !analytics_->scopedEvents.empty(); }));
    EXPECT_EQ(figures().pendingMutationCount, 0);

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].path, kPushPath);
    v1::PushTaskMutationsRequest sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].request));
    ASSERT_EQ(sent.mutations_size(), 1);
    EXPECT_EQ(sent.mutations(0).local_operation_id(), "op1");
    ASSERT_EQ(analytics_->scopedEvents.size(), 1U);
    // One mutation was sent, so the item count is 1.
    EXPECT_EQ(analytics_->scopedEvents[0].event,
              app_logic::testing::syncCompletedEvent(ProductSyncDirection::push, 1,
                                                     ProductOperationResult::succeeded));
    EXPECT_EQ(analytics_->scopedEvents[0].userID, "u1");
    EXPECT_TRUE(analytics_->scopedEvents[0].scopeActive);
    // An acknowledged creation evicts nothing.
    EXPECT_EQ(attachmentEvictions(), 0U);
    EXPECT_TRUE(pushFailures_.empty());
}

TEST_F(AccountDataSessionFactoryTest, AnAppliedAttachmentRemovalEvictsTheAttachmentOnce) {
    domain::Task task = app_logic::testing::testTask("t1");
    task.attachments = {domain::testing::validAttachment('a')};
    // The task arrives with its attachment through the first pass, so the removal is the first
    // local edit and gets "op1".
    connect({task});
    acknowledgeFirstOperation();

    const auto removed = runtime::runToCompletion(
        opened_->actions->task.removeAttachment(task, task.attachments[0].id));
    ASSERT_TRUE(removed.has_value());
    waitClock_->advanceBy(750);
    ASSERT_TRUE(peer_->awaitCalls(1));
    ASSERT_TRUE(runtime::runUntil([this] { return !analytics_->scopedEvents.empty(); }));
    // The eviction may still be under way when the event is recorded.
    runtime::finishOffloadedWork();

    // The effect names the workspace and then the attachment: "attachment:w1/" and the id.
    EXPECT_EQ(evictions_->effects.back(), "attachment:w1/" + task.attachments[0].id.value);
    EXPECT_EQ(attachmentEvictions(), 1U);
}

TEST_F(AccountDataSessionFactoryTest, APushFailureReachesTheControllerAfterTheAnalyticsRecordedIt) {
    connect();
    // Status 14 is gRPC's UNAVAILABLE.
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::error(14, "unavailable")}});
    (void)peer_->takeCalls();

    const auto created = runtime::runToCompletion(opened_->actions->task.create(
        domain::createTaskInput(app_logic::testing::testTask("t-new")),
        sync::TaskCreationOrigin::manual));
    ASSERT_TRUE(created.has_value());
    waitClock_->advanceBy(750);
    ASSERT_TRUE(peer_->awaitCalls(1));
    ASSERT_TRUE(runtime::runUntil([this] { return !pushFailures_.empty(); }));

    EXPECT_EQ(pushFailures_[0].first, app_logic::PushWorkerError::pushFailed);
    // This was read before the controller was told, so the failure had been recorded by then.
    EXPECT_EQ(pushFailures_[0].second, std::optional<std::string>("PUSH_FAILED"));
    ASSERT_EQ(analytics_->scopedEvents.size(), 1U);
    // A failed push still reports the one mutation it tried to send.
    EXPECT_EQ(analytics_->scopedEvents[0].event,
              app_logic::testing::syncCompletedEvent(ProductSyncDirection::push, 1,
                                                     ProductOperationResult::failed));
}

TEST_F(AccountDataSessionFactoryTest, DisconnectingStopsPushOnceAndReleasesTheAccount) {
    connect();
    // These two checks make the later ones mean something: the log and a size above zero were
    // there before disconnecting.
    ASSERT_TRUE(std::filesystem::exists(databaseFile("-wal")));
    ASSERT_GT(figures().localDBSizeBytes, 0U);

    runtime::runToCompletion(controller().disconnect());
    runtime::finishOffloadedWork();

    EXPECT_EQ(pushStops_, 1);
    EXPECT_EQ(userConfig_.userID(), std::nullopt);
    EXPECT_EQ(userConfig_.query(), std::nullopt);
    // No account installed: the figures of none.
    EXPECT_EQ(figures().localDBSizeBytes, 0U);
    // SQLite removes both siblings when the last connection closes cleanly, so their absence shows
    // that nothing still holds the database. The database file itself stays.
    EXPECT_FALSE(std::filesystem::exists(databaseFile("-wal")));
    EXPECT_FALSE(std::filesystem::exists(databaseFile("-shm")));
    EXPECT_TRUE(std::filesystem::exists(databaseFile()));
}

TEST_F(AccountDataSessionFactoryTest, AFailedOpeningLeavesEarlierRegistrationsInPlace) {
    directory_ = folder_.file("taken");
    // A regular file takes the path where the database folder should be, so the opening fails at
    // the local database.
    std::ofstream(*directory_) << "not a folder";
    // Registered before the attempt, so an opening that installed itself too early would replace
    // it.
    const auto earlier = installOther("u0");

    try {
        runtime::runToCompletion(controller().connect("u1", true));
        FAIL() << "the connection succeeded";
    } catch (const InitialAccountSyncError& error) {
        EXPECT_EQ(domain::toRawValue(error.reason), "LOCAL_DATABASE");
    }

    expectInstalled(earlier);
}

TEST_F(AccountDataSessionFactoryTest, ClosingAReplacedSessionLeavesTheNewerRegistrations) {
    // Opened without the controller, so the test itself decides when the session closes.
    auto session = runtime::runToCompletion(factory().open(domain::UserId{"u1"}, {}));
    // Takes the place of u1's registrations in both sources; closing u1 afterwards must not clear
    // them.
    const auto newer = installOther("u2");

    runtime::runToCompletion(session.close());

    expectInstalled(newer);
}

TEST_F(AccountDataSessionFactoryTest, APassACancelledCallerOrAStopEndsLeavesNoMeasurement) {
    auto session = runtime::runToCompletion(factory().open(domain::UserId{"u1"}, {}));

    runtime::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(runtime::runToCompletion(session.synchronize(false, cancelled.token())),
                 runtime::CancellationError);
    // The token was cancelled before the pass began, so the remote source was not even asked for
    // the user.
    EXPECT_TRUE(remote_.state->users.empty());

    auto pass = session.synchronize(false, {});
    // The pass now waits for a user document that the test does not send, so the stop reaches it
    // midway.
    ASSERT_TRUE(runtime::runUntil([this] { return !remote_.state->users.empty(); }));
    runtime::runToCompletion(session.stopSync());
    try {
        runtime::runToCompletion(std::move(pass));
        // Does not leave the test, unlike FAIL, so the checks and the disposal below still run.
        ADD_FAILURE() << "the stopped pass succeeded";
    } catch (const InitialAccountSyncError& error) {
        // A stop has its own reason and is not reported as a cancellation.
        EXPECT_EQ(error.reason, InitialAccountSyncError::Reason::stopped);
    }
    // Neither ending counts as a completed sync, not even as a failed one.
    EXPECT_TRUE(analytics_->events.empty());

    runtime::runToCompletion(session.dispose());
    EXPECT_EQ(pushStops_, 1);
}

}  // namespace
}  // namespace quorla::app_composition
