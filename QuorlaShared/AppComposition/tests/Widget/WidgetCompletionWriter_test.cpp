/*
 * Runs a widget completion writer against a real account database and a scripted gRPC-Web peer,
 * then checks what each run leaves behind: outbox rows, the stored task, timeline reloads, and
 * sessions opened and closed. A test sets the fixture's state first (signed-in user, peer script,
 * failing closes, a hook run while the completion is told), then calls complete and reads the
 * results through the application's own connection pool. The order told, reloaded, pushed, settled
 * shows in counters that the writer's callbacks share with the tests. Time passes only when a test
 * moves one of the fake clocks.
 */
#include "AppComposition/Widget/WidgetCompletionWriter.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/Widget/CountingWidgetTimelineCenter.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Persistence/Widget/WidgetCompletionError.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/MainQueue.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "WithoutSessionBus.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_composition {
namespace {

namespace v1 = taskapp::v1;
using app_logic::testing::listOf;
using app_logic::testing::testTask;

// One outbox row: its state and stored payload.
struct OutboxRow {
    // The tests meet "QUEUED", waiting to be sent, and "IN_FLIGHT", held by a writer under its
    // lease.
    std::string state;
    // Kept as raw text; a test searches it for the lease owner's token instead of parsing it.
    std::string payload;
};
using OutboxRows = std::map<std::string, OutboxRow>;

// Compared with the path of each call the peer received, so a call to another method fails the
// test.
constexpr char kPushPath[] = "/taskapp.v1.TaskAppService/PushTaskMutations";
// 2023-11-14T22:13:20Z.
constexpr double kWallStart = 1'700'000'000'000;
// The writer's identifiers as a generator might give them; the writer lower-cases both.
constexpr char kOperationID[] = "op-1-uuid";
// Lower-case form of the second identifier makeWriter scripts; the first becomes kOperationID, so
// the order in that queue matters.
constexpr char kOwnerToken[] = "owner-1-uuid";

// Builds one applied result per identifier, in the order given. Repeats are kept and an empty list
// gives an answer without results, which is how the unsettled cases get answers that do not match
// the one mutation sent.
v1::PushTaskMutationsResponse answerOf(const std::vector<std::string>& operationIDs) {
    v1::PushTaskMutationsResponse answer;
    for (const std::string& id : operationIDs) {
        auto* result = answer.add_results();
        result->set_local_operation_id(id);
        // Calling the mutable accessor is enough: it marks the empty message as present, and with
        // it the applied outcome.
        result->mutable_applied()->mutable_no_projection_change();
    }
    return answer;
}

// The widget's process completing tasks in the account database of "u1" that the application
// (LocalAccountFixture) holds open: the writer's sessions are the extension's own openings of that
// file, its pushes go over the real transport to the gRPC-Web peer, its clocks are fake.
class WidgetCompletionWriterTest : public rpc::GrpcWebPeerTest {
protected:
    // Hides the base class's static function of the same name, so that one has to be called by
    // hand. It runs before the first fixture object is built.
    static void SetUpTestSuite() {
        GrpcWebPeerTest::SetUpTestSuite();
        testing::pointSessionBusNowhere();
    }

    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        ASSERT_TRUE(testing::hasNoSessionBus());
        // The default for every test; one that needs another answer scripts the peer again before
        // it starts the completion.
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
        transport_ = std::make_shared<rpc::TaskAppServiceTransport>(
            peer_->host(), tokens_,
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network_, .clock = &callClock_}, notices_.factory());
    }

    void TearDown() override {
        // Work on other threads may still use the fixture's counters and clocks, so it has to end
        // before the members are destroyed.
        runtime::finishOffloadedWork();
        // Nobody moves the fake clock after this point, so a sleep still pending would never end
        // by itself.
        monotonicClock_->cancelSleepers();
    }

    // Each writer gets a fresh generator with the same two identifiers, so a test can look its
    // entry up under kOperationID. Two completions stored in one test would therefore share that
    // identifier.
    [[nodiscard]] WidgetCompletionWriter makeWriter() {
        auto writer = WidgetCompletionWriter::make(
            [this] { return openSession(); },
            // A copy: g++ 12 moves from a member named in co_return.
            [this]() -> QCoro::Task<std::optional<std::string>> {
                co_return std::optional<std::string>(signedIn_);
            },
            transport_, [clock = wallClock_] { return clock->nowMilliseconds(); },
            [this] { return recordCompletion(); },
            std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(
                std::deque<std::string>{"OP-1-UUID", "Owner-1-UUID"}),
            monotonicClock_, timelines_);
        // Replaces the sender's way of closing a session so that closes can be counted and made to
        // fail.
        writer.sender.closeSession = [this](persistence::AccountDatabaseSession& session) {
            ++closes_;
            // A failing close throws before session.close() is reached, yet it has been counted.
            // With failingCloses_ at 2, the first call throws "close 1 failed", the second "close
            // 2 failed", and a third would really close.
            if (failingCloses_ > 0) {
                --failingCloses_;
                throw std::runtime_error("close " + std::to_string(closes_) + " failed");
            }
            session.close();
        };
        return writer;
    }

    // The extension's opening of the application's file (another connection to it); counted.
    persistence::AccountDatabaseSession openSession() {
        auto session = persistence::AccountDatabaseSession::openForExtension(
            signedIn_.value_or(""), account_.database().database.fileURL().parent_path(),
            persistence::testing::accountDatabaseTestEnvironment(account_.file("unused"),
                                                                 extensionClock_));
        // Counted after the opening, so an attempt that throws leaves opens_ as it was.
        ++opens_;
        return session;
    }

    // Awaited by the writer: it first yields, so a reload made without waiting for it comes
    // before the count it notes.
    QCoro::Task<void> recordCompletion() {
        co_await runtime::yieldToLoop();
        // Notes how many reloads had been made when the writer told of the completion: 0 means it
        // was told before the first one.
        reloadsWhenTold_.push_back(timelines_->reloadTimes.size());
        // Runs after the count is noted and before the writer goes on, which is where tests move
        // the clocks.
        if (whileTold_) {
            whileTold_();
        }
    }

    // Completes as the user "u1" whatever signedIn_ holds, and runs the event loop until the
    // writer is done. An error of the writer comes out of this call, as the tests that expect a
    // throw rely on.
    void complete(const std::string& taskID) {
        runtime::runToCompletion(makeWriter().complete(domain::UserId{testing::kUserID},
                                                       domain::WorkspaceId{testing::kWorkspaceID},
                                                       domain::TaskId{taskID}));
    }

    // Reads through the application's pool and not the writer's sessions, so it shows what those
    // sessions have committed. A column of another type than text, null included, makes std::get
    // throw.
    [[nodiscard]] OutboxRows outbox() const {
        return account_.database().database.pool()->read([](persistence::SqlConnection& reader) {
            OutboxRows rows;
            for (const auto& row :
                 reader.fetchAll("SELECT local_operation_id, state, tagged_payload FROM outbox")) {
                rows[std::get<std::string>(row.value("local_operation_id").value)] = {
                    .state = std::get<std::string>(row.value("state").value),
                    .payload = std::get<std::string>(row.value("tagged_payload").value)};
            }
            return rows;
        });
    }

    // Drops the payloads so that a test can compare the whole outbox with one map and notice extra
    // rows too.
    [[nodiscard]] std::map<std::string, std::string> outboxStates() const {
        std::map<std::string, std::string> states;
        for (const auto& [id, row] : outbox()) {
            states[id] = row.state;
        }
        return states;
    }

    // The task pushes the peer received, as requests.
    [[nodiscard]] std::vector<v1::PushTaskMutationsRequest> pushes() {
        std::vector<v1::PushTaskMutationsRequest> requests;
        for (const auto& call : peer_->takeCalls()) {
            EXPECT_EQ(call.path, kPushPath);
            v1::PushTaskMutationsRequest request;
            // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
            // returns a value.
            EXPECT_TRUE(request.ParseFromString(call.request));
            requests.push_back(std::move(request));
        }
        return requests;
    }

    // A missing task is recorded as a failure and then read as open, so the empty optional is
    // never dereferenced.
    [[nodiscard]] domain::TaskStatus storedStatus(const std::string& taskID) const {
        const auto task = account_.storedTask(taskID);
        EXPECT_TRUE(task.has_value());
        return task ? task->status : domain::TaskStatus::open;
    }

    static domain::Task completedTask(const std::string& id, const std::string& orderKey) {
        domain::Task task = testTask(id, "l1", orderKey);
        task.status = domain::TaskStatus::completed;
        // 1'000 s before kWallStart, so the task was completed before the test's time begins.
        task.completedAt = domain::Instant{.seconds = 1'699'999'000, .nanoseconds = 0};
        return task;
    }

    // t1 is the open task to complete, t2 is complete from the start, and t3 is there to be
    // changed by an earlier entry. All three are in l1, the one list.
    testing::LocalAccountFixture account_{
        {listOf("l1", "a")},
        {testTask("t1", "l1", "a"), completedTask("t2", "b"), testTask("t3", "l1", "c")}};
    // Read when the writer asks who is signed in and again when a session is opened, so it is set
    // before completing. No value means nobody is signed in.
    std::optional<std::string> signedIn_ = testing::kUserID;
    std::shared_ptr<runtime::FakeClock> wallClock_ =
        std::make_shared<runtime::FakeClock>(kWallStart);
    // Measures the writer's allowance and also times the reloads. It is apart from the wall clock
    // so that a test can move either one alone.
    std::shared_ptr<runtime::FakeClock> monotonicClock_ = std::make_shared<runtime::FakeClock>(0);
    // Read by the extension's sessions on worker threads, so never moved.
    std::shared_ptr<runtime::FakeClock> extensionClock_ =
        std::make_shared<runtime::FakeClock>(kWallStart);
    // Built from monotonicClock_, so it has to stay declared after it.
    std::shared_ptr<testing::CountingWidgetTimelineCenter> timelines_ =
        std::make_shared<testing::CountingWidgetTimelineCenter>(monotonicClock_);
    // The transport holds plain pointers to this and to callClock_. Both are declared before
    // transport_, so they are destroyed after the fixture has let go of it.
    QNetworkAccessManager network_;
    runtime::FakeClock callClock_;
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices_;
    std::shared_ptr<rpc::TaskAppServiceTransport> transport_;
    // Atomic, like the two counters after it, because sessions may be opened and closed on worker
    // threads.
    std::atomic<int> opens_ = 0;
    std::atomic<int> closes_ = 0;
    std::atomic<int> failingCloses_ = 0;
    // One element per telling, so an empty vector means the completion was never told.
    std::vector<std::size_t> reloadsWhenTold_;
    std::function<void()> whileTold_;
};

TEST_F(WidgetCompletionWriterTest, WithoutTheExpectedUserSignedInNothingIsOpenedOrReloaded) {
    // Nobody signed in, then another user than the "u1" that complete asks for. The counters are
    // not reset between the passes, so the zeros after the second cover both.
    for (const std::optional<std::string>& signedIn :
         {std::optional<std::string>(), std::optional<std::string>("u2")}) {
        SCOPED_TRACE(signedIn.value_or("nobody"));
        signedIn_ = signedIn;

        complete("t1");

        EXPECT_EQ(opens_, 0);
        EXPECT_TRUE(timelines_->reloadTimes.empty());
        EXPECT_TRUE(reloadsWhenTold_.empty());
        EXPECT_TRUE(outbox().empty());
        EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::open);
    }
    EXPECT_TRUE(pushes().empty());
}

TEST_F(WidgetCompletionWriterTest, ATaskAlreadyCompleteIsReloadedOnceAndNeitherToldNorSent) {
    complete("t2");

    EXPECT_TRUE(reloadsWhenTold_.empty());
    EXPECT_EQ(timelines_->reloadTimes.size(), 1U);
    EXPECT_TRUE(outbox().empty());
    EXPECT_TRUE(pushes().empty());
    // There is no entry to settle, so the second session of a sent completion is not needed.
    EXPECT_EQ(opens_, 1);
    EXPECT_EQ(closes_, 1);
}

// Something of the workspace queued before the completion, by the application.
struct EarlierEntryCase {
    const char* label;
    // Runs before the writer is made and goes through the application's controller, so the entry
    // is queued the way the application does it.
    std::function<void(testing::LocalAccountFixture&)> queue;

    // GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw
    // bytes of the struct.
    friend void PrintTo(const EarlierEntryCase& row, std::ostream* out) { *out << row.label; }
};

class WidgetCompletionWriterEarlierEntryTest
    : public WidgetCompletionWriterTest,
      public ::testing::WithParamInterface<EarlierEntryCase> {};

TEST_P(WidgetCompletionWriterEarlierEntryTest, TheCompletionIsToldThenQueuedBehindItUnsent) {
    GetParam().queue(account_);

    complete("t1");

    // Told exactly once, with no reload made yet.
    EXPECT_EQ(reloadsWhenTold_, std::vector<std::size_t>{0});
    // One reload, against two when the writer goes on to the sending step.
    EXPECT_EQ(timelines_->reloadTimes.size(), 1U);
    EXPECT_TRUE(pushes().empty());
    EXPECT_EQ(outbox().at(kOperationID).state, "QUEUED");
    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    // Compares the two counters without fixing their number: what matters is that no session stays
    // open.
    EXPECT_EQ(closes_, opens_);
}

// The earlier entry touches task t3 or the list, never t1, so an entry for something else in the
// workspace is enough to hold the push back.
INSTANTIATE_TEST_SUITE_P(
    Entries, WidgetCompletionWriterEarlierEntryTest,
    ::testing::Values(
        EarlierEntryCase{"task",
                         [](testing::LocalAccountFixture& account) {
                             const domain::Task task = *account.storedTask("t3");
                             const auto updated = runtime::runToCompletion(
                                 account.controller()->performTaskAction<domain::Task>(
                                     [task](app_logic::TaskActions actions) {
                                         return actions.updateContent(task, "Earlier",
                                                                      std::nullopt);
                                     }));
                             // A fatal failure leaves only this lambda; the test body would still
                             // go on to the completion.
                             ASSERT_TRUE(updated.has_value());
                         }},
        EarlierEntryCase{"list",
                         [](testing::LocalAccountFixture& account) {
                             const domain::List list =
                                 std::get<local_db::LocalReadyTaskListState>(
                                     account.controller()->state().local.value)
                                     .lists.front();
                             const auto renamed = runtime::runToCompletion(
                                 account.controller()->performListAction<domain::List>(
                                     [list](app_logic::ListActions actions) {
                                         return actions.rename(list, "Earlier");
                                     }));
                             ASSERT_TRUE(renamed.has_value());
                         }}),
    [](const ::testing::TestParamInfo<EarlierEntryCase>& info) {
        // The label becomes part of the test's name, so it must be unique and hold only letters,
        // digits and underscores.
        return std::string(info.param.label);
    });

TEST_F(WidgetCompletionWriterTest, AnAppliedCompletionIsToldBeforeTheFirstReloadAndLeavesNothing) {
    complete("t1");

    EXPECT_EQ(reloadsWhenTold_, std::vector<std::size_t>{0});
    EXPECT_EQ(timelines_->reloadTimes.size(), 2U);
    const auto sent = pushes();
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_EQ(sent[0].mutations_size(), 1);
    EXPECT_EQ(sent[0].mutations(0).local_operation_id(), kOperationID);
    EXPECT_EQ(sent[0].mutations(0).task_id().value(), "t1");
    EXPECT_TRUE(sent[0].mutations(0).has_set_task_status());
    // The applied entry is removed, not kept under another state.
    EXPECT_TRUE(outbox().empty());
    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    // One session to complete, one to settle, each closed.
    EXPECT_EQ(opens_, 2);
    EXPECT_EQ(closes_, 2);
}

TEST_F(WidgetCompletionWriterTest, ARejectionLeavesTheOutboxAndIsRecordedWithTheSettleTime) {
    v1::PushTaskMutationsResponse answer;
    auto* result = answer.add_results();
    result->set_local_operation_id(kOperationID);
    result->mutable_rejected()->set_reason(v1::MUTATION_REJECTION_REASON_WORKSPACE_ACCESS_REVOKED);
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::answer(answer)}});
    // The wall clock moves on between the completion and the settlement.
    whileTold_ = [this] { wallClock_->advanceBy(5); };

    complete("t1");

    EXPECT_TRUE(outbox().empty());
    const auto rejections = account_.database().database.pool()->read([](persistence::SqlConnection&
                                                                             reader) {
        // A vector and not a map, so that a rejection stored twice would show.
        std::vector<std::pair<std::string, double>> rows;
        for (const auto& row : reader.fetchAll(
                 "SELECT local_operation_id, rejected_at_milliseconds FROM outbox_rejections")) {
            rows.emplace_back(std::get<std::string>(row.value("local_operation_id").value),
                              std::get<double>(row.value("rejected_at_milliseconds").value));
        }
        return rows;
    });
    // The stored time is 1'700'000'000'005, the wall clock after the hook moved it by 5 ms, so it
    // was read at the settlement. Whole numbers of this size are exact in a double, so comparing
    // for equality works.
    EXPECT_EQ(rejections,
              (std::vector<std::pair<std::string, double>>{{kOperationID, kWallStart + 5}}));
    EXPECT_EQ(timelines_->reloadTimes.size(), 2U);
}

// What keeps the widget from settling its push; the entry then waits in the queue for the
// application.
struct UnsettledCase {
    const char* label;
    // No value means the peer receives the push and never answers.
    std::optional<rpc::PeerBehaviour> answer;
    // Moves the clocks while the writer tells of the completion, before it sends.
    std::function<void(runtime::FakeClock& wall, runtime::FakeClock& monotonic)> whileTold;
    // False where a clock runs out before the sending, so the peer must receive nothing.
    bool pushed = true;

    friend void PrintTo(const UnsettledCase& row, std::ostream* out) { *out << row.label; }
};

class WidgetCompletionWriterUnsettledTest : public WidgetCompletionWriterTest,
                                            public ::testing::WithParamInterface<UnsettledCase> {};

TEST_P(WidgetCompletionWriterUnsettledTest, TheEntryIsQueuedAgainWhenCompleteReturns) {
    const UnsettledCase& row = GetParam();
    if (row.answer) {
        peer_->script({{"PushTaskMutations", *row.answer}});
    } else {
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::hang()}});
    }
    if (row.whileTold) {
        // Capturing the row by reference is fine here because the parameter outlives the test
        // body.
        whileTold_ = [this, &row] { row.whileTold(*wallClock_, *monotonicClock_); };
    }

    // Kept as a task and not run to its end at once, so that the clock can be moved while the push
    // is pending.
    auto completing =
        makeWriter().complete(domain::UserId{testing::kUserID},
                              domain::WorkspaceId{testing::kWorkspaceID}, domain::TaskId{"t1"});
    // Waiting for the call first makes sure the push is out; moving the clock earlier would test
    // an allowance that ended before the push.
    if (!row.answer) {
        // Unanswered: the allowance runs out 20 s after the start, on the monotonic clock.
        ASSERT_TRUE(peer_->awaitCalls(1));
        // Checks the limit from both sides: still pending at 19'999 ms, finished once the last
        // millisecond makes 20'000.
        monotonicClock_->advanceBy(19'999);
        EXPECT_FALSE(completing.isReady());
        monotonicClock_->advanceBy(1);
    }
    runtime::runToCompletion(std::move(completing));

    // Back to "QUEUED" and not left "IN_FLIGHT", so the entry can be sent without waiting for a
    // lease to expire.
    EXPECT_EQ(outboxStates(), (std::map<std::string, std::string>{{kOperationID, "QUEUED"}}));
    EXPECT_EQ(pushes().size(), row.pushed ? 1U : 0U);
    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    EXPECT_EQ(timelines_->reloadTimes.size(), 2U);
    EXPECT_EQ(closes_, opens_);
}

// Names the right operation as applied, but with a new order key as its effect, although the
// mutation set a status.
v1::PushTaskMutationsResponse placementAnswer() {
    v1::PushTaskMutationsResponse answer;
    auto* result = answer.add_results();
    result->set_local_operation_id(kOperationID);
    result->mutable_applied()->mutable_task_placement()->set_order_key("b");
    return answer;
}

// The first four answers do not match the single mutation sent; gRPC status 14 is UNAVAILABLE. The
// last two move one clock each while the completion is told: 60'000 ms on the wall clock for the
// lease, 20'000 ms on the monotonic clock for the allowance. Either is enough to stop the push.
INSTANTIATE_TEST_SUITE_P(
    Answers, WidgetCompletionWriterUnsettledTest,
    ::testing::Values(
        UnsettledCase{"NoResult", rpc::PeerBehaviour::answer(answerOf({})), {}},
        UnsettledCase{
            "TwoResults", rpc::PeerBehaviour::answer(answerOf({kOperationID, kOperationID})), {}},
        UnsettledCase{"AnotherOperation", rpc::PeerBehaviour::answer(answerOf({"op-other"})), {}},
        UnsettledCase{"AnEffectThatDoesNotFit", rpc::PeerBehaviour::answer(placementAnswer()), {}},
        UnsettledCase{"APushError", rpc::PeerBehaviour::error(14, "unavailable"), {}},
        UnsettledCase{"NoAnswerWithinTheAllowance", std::nullopt, {}},
        UnsettledCase{"TheLeaseExpiredBeforeThePush", rpc::PeerBehaviour::acknowledgeAll(),
                      [](runtime::FakeClock& wall, runtime::FakeClock&) { wall.advanceBy(60'000); },
                      false},
        UnsettledCase{
            "TheAllowanceEndedBeforeThePush", rpc::PeerBehaviour::acknowledgeAll(),
            [](runtime::FakeClock&, runtime::FakeClock& monotonic) { monotonic.advanceBy(20'000); },
            false}),
    [](const ::testing::TestParamInfo<UnsettledCase>& info) {
        return std::string(info.param.label);
    });

TEST_F(WidgetCompletionWriterTest, AFailedCloseIsThrownAndLeavesTheCompletionInFlightUntold) {
    // Makes both the first close and the second attempt fail.
    failingCloses_ = 2;

    try {
        complete("t1");
        ADD_FAILURE() << "complete did not throw";
    } catch (const std::runtime_error& error) {
        // The error of the first close is the one thrown; the second, "close 2 failed", does not
        // replace it.
        EXPECT_STREQ(error.what(), "close 1 failed");
    }

    // Closed once more after the failure; nothing told, reloaded or sent.
    EXPECT_EQ(closes_, 2);
    EXPECT_TRUE(reloadsWhenTold_.empty());
    EXPECT_TRUE(timelines_->reloadTimes.empty());
    EXPECT_TRUE(pushes().empty());
    // Copied, because outbox() returns a temporary map and a reference into it would dangle.
    const OutboxRow row = outbox().at(kOperationID);
    // The completion was committed before the close failed, so the entry and the completed task
    // both stay.
    EXPECT_EQ(row.state, "IN_FLIGHT");
    EXPECT_NE(row.payload.find(kOwnerToken), std::string::npos) << row.payload;
    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
}

TEST_F(WidgetCompletionWriterTest, ErrorsOfTheDatabaseStepAreThrownAndNothingIsReloaded) {
    // A user without a database on this device.
    signedIn_ = "u9";
    // The opening itself throws, so this attempt adds nothing to opens_ or closes_.
    EXPECT_THROW(runtime::runToCompletion(makeWriter().complete(
                     domain::UserId{"u9"}, domain::WorkspaceId{testing::kWorkspaceID},
                     domain::TaskId{"t1"})),
                 persistence::WidgetDatabaseOpenError);
    // Needed because complete asks for "u1": with another user signed in, the writer would return
    // without opening anything and no error would come.
    signedIn_ = testing::kUserID;
    // A task the database does not hold: the session is closed before the error goes on.
    EXPECT_THROW(complete("t-missing"), persistence::WidgetCompletionError);

    EXPECT_EQ(opens_, 1);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(reloadsWhenTold_.empty());
    EXPECT_TRUE(timelines_->reloadTimes.empty());
    EXPECT_TRUE(outbox().empty());
}

}  // namespace
}  // namespace quorla::app_composition
