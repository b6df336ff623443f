/*
 * Checks how a worker finds completed recurring tasks whose next appearance has passed and asks a
 * client to repair them. One test calls the candidate filter directly with a set of sent keys and
 * a time. The others run the worker on an event loop: it reads and watches fake queries, and a
 * fake client logs its requests. Test and worker share these fakes, so a test fills the state,
 * starts an observation, drives the loop until idle and reads the log. A waiting observation must
 * be cancelled and run to its end before the test returns.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Maintenance/RecurrenceRepairWorker.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using domain::Instant;
using domain::TaskId;

// Midnight UTC in Unix seconds: 2024-01-01 is 1704067200, and nine days of 86400 seconds add
// 777600.
constexpr std::int64_t kJanuaryTenth2024 = 1704844800;

// The anchor lies nine days before the default completion time, so the schedule is already running
// by then. Passing 0 for `every` builds the rule that the filter test expects never to be
// requested.
domain::RecurrenceRuleValue<domain::IanaTimeZone> dailyAtNine(double every = 1) {
    return {domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {1, 1, 2024},
        .every = every,
        .localTime = {9, 0},
        .timeZone = domain::IanaTimeZone{"UTC"}}};
}

// Takes the expected time from the domain logic instead of a fixed number, so the tests follow the
// schedule rules. `value()` throws when there is no appearance, so this suits only rules that have
// one.
Instant appearanceAfter(const Instant& start) {
    return domain::RecurrenceLogic::nextRecurrenceAppearance(dailyAtNine(), start, start)
        .value()
        .at;
}

// No rule edit is recorded here, so the next appearance counts from `completedAt` until a test
// sets `recurrenceEditedAt`.
LocalRecurrenceRepairCandidate completedTask(const std::string& id,
                                             Instant completedAt = {kJanuaryTenth2024, 0}) {
    return {.taskId = TaskId{id},
            .recurrence = dailyAtNine(),
            .completedAt = completedAt,
            .recurrenceEditedAt = std::nullopt,
            .scheduleGeneration = {}};
}

// Well after every appearance the candidates above can have.
constexpr Instant kLater{kJanuaryTenth2024 + 10 * 86400, 0};

TEST(RecurrenceRepairLogicTest, RequestsOnlyUnsentCandidatesWhoseNextAppearanceHasPassed) {
    const auto completed = completedTask("t1");
    const auto appearance = appearanceAfter(completed.completedAt);
    auto edited = completedTask("t2");
    // The edit comes two days after the completion and moves the starting point to January 12, so
    // t2 falls due later than t1 although both were completed at the same instant.
    edited.recurrenceEditedAt = Instant{kJanuaryTenth2024 + 2 * 86400, 0};
    auto broken = completedTask("t3");
    // An interval of 0 yields no appearance to wait for, so t3 is missing from each expected list
    // below, even at `kLater`.
    broken.recurrence = dailyAtNine(0);
    const LocalRecurrenceRepairState state{{completed, edited, broken}};
    // Reduces the filter's result to task ids, keeping its order, so each expectation varies only
    // the sent keys and the time.
    const auto ids = [&](const RecurrenceRepairRequestKeys& sent, Instant now) {
        std::vector<std::string> result;
        for (const auto& each : RecurrenceRepairLogic::candidatesToRequest(state, sent, now)) {
            result.push_back(each.taskId.value);
        }
        return result;
    };

    // The comparison is strict: at the exact instant of the appearance nothing is due, and one
    // nanosecond later t1 is.
    EXPECT_TRUE(ids({}, appearance).empty());
    EXPECT_EQ(ids({}, Instant{appearance.seconds, 1}), (std::vector<std::string>{"t1"}));
    EXPECT_EQ(ids({}, Instant{appearanceAfter(*edited.recurrenceEditedAt).seconds, 1}),
              (std::vector<std::string>{"t1", "t2"}));
    // A sent key holds back only its own candidate; t2 is still requested.
    EXPECT_EQ(ids({RecurrenceRepairRequestKey::of(completed)}, kLater),
              (std::vector<std::string>{"t2"}));
    auto recompleted = completed;
    // A single nanosecond makes a different key. Having sent that key does not cover t1 as it
    // stands in the state, so t1 is requested again.
    recompleted.completedAt.nanoseconds = 1;
    EXPECT_EQ(ids({RecurrenceRepairRequestKey::of(recompleted)}, kLater),
              (std::vector<std::string>{"t1", "t2"}));
}

// Serves scripted states and counts reads. The subscription's cancel callback captures `this`, so
// the query has to outlive the subscription; the repository's shared pointer sees to that.
class FakeRepairQuery final : public RecurrenceRepairStateQuery {
public:
    LocalRecurrenceRepairState state;
    // States handed out by the next reads before `state` again.
    std::vector<LocalRecurrenceRepairState> upcoming;
    bool failReads = false;
    int reads = 0;
    bool cancelled = false;
    std::function<void()> onChange;

    QCoro::Task<std::expected<LocalRecurrenceRepairState, local_db::LocalRepositoryReadError>>
    read() override {
        // Counted before the failure check, so failed reads are included.
        ++reads;
        if (failReads) {
            co_return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
        }
        // Scripted states go first, in order, and are used up. With two entries, the third read is
        // the first to return `state`.
        if (!upcoming.empty()) {
            auto next = upcoming.front();
            upcoming.erase(upcoming.begin());
            co_return next;
        }
        // Read through a const reference, `state` can only be copied, so it is still there for
        // later reads.
        co_return std::as_const(state);
    }

    local_db::ReactiveQuerySubscription subscribe(std::function<void()> callback) override {
        onChange = std::move(callback);
        return local_db::ReactiveQuerySubscription([this] { cancelled = true; });
    }

    // Call this only after `subscribe`, because an empty `std::function` throws when called. After
    // cancellation it does nothing.
    void notify() const {
        if (!cancelled) {
            onChange();
        }
    }
};

class FakeRepairRepository final : public LocalRecurrenceRepairRepository {
public:
    std::map<std::string, std::shared_ptr<FakeRepairQuery>> queries;

    std::shared_ptr<RecurrenceRepairStateQuery> observeRecurrenceRepairState(
        domain::WorkspaceId workspaceId) override {
        // `operator[]` inserts a null pointer for a new workspace, which is then filled. The
        // fixture's `query()` does the same on this map, so test and worker get one object
        // whichever asks first.
        auto& query = queries[workspaceId.value];
        if (!query) {
            query = std::make_shared<FakeRepairQuery>();
        }
        return query;
    }
};

class FakeRepairClient final : public RecurrenceRepairClient {
public:
    std::vector<std::vector<std::string>> calls;
    // When set, requests stay in flight until the test resolves the promise.
    std::optional<runtime::Promise<void>> gate;
    bool fail = false;
    int inFlight = 0;
    int mostInFlight = 0;

    QCoro::Task<void> requestRepair(domain::WorkspaceId workspaceId,
                                    std::vector<TaskId> taskIds) override {
        // The workspace id takes the first slot, so a call for 100 tasks logs 101 strings and task
        // ids start at index 1.
        std::vector<std::string> call{workspaceId.value};
        for (const auto& taskId : taskIds) {
            call.push_back(taskId.value);
        }
        calls.push_back(call);
        mostInFlight = std::max(mostInFlight, ++inFlight);
        if (gate) {
            co_await gate->wait();
        } else {
            // Suspends even without a gate. If the call ran straight through, `inFlight` would be
            // back at 0 before another could start, and an overlap would never show in
            // `mostInFlight`.
            co_await runtime::yieldToLoop();
        }
        // Lowered before the throw, so a failed request does not stay counted as in flight.
        --inFlight;
        if (fail) {
            throw std::runtime_error("unavailable");
        }
    }
};

class RecurrenceRepairWorkerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeRepairRepository> repository = std::make_shared<FakeRepairRepository>();
    std::shared_ptr<FakeRepairClient> client = std::make_shared<FakeRepairClient>();
    // Declared after the repository and client because members are initialised in declaration
    // order. The clock is fixed at `kLater`, when the default candidates are long overdue.
    RecurrenceRepairWorker worker{repository, client, [] { return kLater; }};
    runtime::CancellationSource observation;

    FakeRepairQuery& query(const std::string& workspace = "w1") {
        auto& each = repository->queries[workspace];
        if (!each) {
            each = std::make_shared<FakeRepairQuery>();
        }
        return *each;
    }

    // Observations started here share one cancellation source, so `stop` on one of them cancels
    // the others too.
    QCoro::Task<void> observe(const std::string& workspace = "w1") {
        return worker.observe(domain::WorkspaceId{workspace}, observation.token());
    }

    // Cancelling only requests the end; running the task to completion lets it unsubscribe while
    // the fixture's objects still exist.
    void stop(QCoro::Task<void> observing) {
        observation.cancel();
        runtime::runToCompletion(std::move(observing));
    }
};

// 250 candidates split into 100, 100 and 50. With the workspace id in front, the logged calls have
// 101, 101 and 51 entries, and the second begins at t1100.
TEST_F(RecurrenceRepairWorkerTest, SendsDueCandidatesInBatchesOfAHundredOneCallAtATime) {
    for (int i = 0; i < 250; ++i) {
        query().state.candidates.push_back(completedTask("t" + std::to_string(1000 + i)));
    }

    auto observing = observe();
    runtime::runUntilIdle();

    ASSERT_EQ(client->calls.size(), 3U);
    EXPECT_EQ(client->calls[0].size(), 101U);
    EXPECT_EQ(client->calls[1].size(), 101U);
    EXPECT_EQ(client->calls[2].size(), 51U);
    EXPECT_EQ(client->calls[0][1], "t1000");
    EXPECT_EQ(client->calls[1][1], "t1100");
    EXPECT_EQ(client->calls[2].back(), "t1249");
    EXPECT_EQ(client->mostInFlight, 1);
    stop(std::move(observing));
    EXPECT_TRUE(query().cancelled);
}

// A failed request still counts as sent, so a notification with the same state causes no retry.
// Moving the completion by 60 seconds makes a new key and therefore a second call.
TEST_F(RecurrenceRepairWorkerTest, RecordsTheKeysOfAFailedRequestAndAsksOnlyForNewStates) {
    query().state.candidates = {completedTask("t1")};
    client->fail = true;

    auto observing = observe();
    runtime::runUntilIdle();
    query().notify();
    runtime::runUntilIdle();
    EXPECT_EQ(client->calls.size(), 1U);

    query().state.candidates = {completedTask("t1", {kJanuaryTenth2024 + 60, 0})};
    query().notify();
    runtime::runUntilIdle();

    EXPECT_EQ(client->calls.size(), 2U);
    stop(std::move(observing));
}

TEST_F(RecurrenceRepairWorkerTest, LeavesOutTasksRepairedBeforeTheirBatchRuns) {
    for (int i = 0; i < 150; ++i) {
        query().state.candidates.push_back(completedTask("t" + std::to_string(1000 + i)));
    }
    // The pass sees all 150; the first batch's read finds the first 100 repaired.
    auto repaired = query().state;
    // Drops t1000 to t1099 and leaves the 50 from t1100 on, which with the workspace id make the
    // 51 entries expected below.
    repaired.candidates.erase(repaired.candidates.begin(), repaired.candidates.begin() + 100);
    query().upcoming = {query().state, repaired};

    auto observing = observe();
    runtime::runUntilIdle();

    ASSERT_EQ(client->calls.size(), 1U);
    EXPECT_EQ(client->calls[0].size(), 51U);
    EXPECT_EQ(client->calls[0][1], "t1100");
    stop(std::move(observing));
}

TEST_F(RecurrenceRepairWorkerTest, NeverHasTwoCallsInFlightAcrossWorkspaces) {
    query("w1").state.candidates = {completedTask("t1")};
    query("w2").state.candidates = {completedTask("t2")};
    // The held gate keeps the first request open, so a second one would show at once if the limit
    // applied per workspace instead of to the whole worker.
    client->gate = runtime::Promise<void>();

    auto first = observe("w1");
    auto second = observe("w2");
    runtime::runUntilIdle();
    EXPECT_EQ(client->calls.size(), 1U);
    client->gate->resolve();
    runtime::runUntilIdle();

    EXPECT_EQ(client->calls.size(), 2U);
    EXPECT_EQ(client->mostInFlight, 1);
    stop(std::move(first));
    // `stop` has already cancelled the shared source, so the second task only has to be run to its
    // end.
    runtime::runToCompletion(std::move(second));
}

TEST_F(RecurrenceRepairWorkerTest, CancellingAnObservationCancelsItsWaitingBatch) {
    query("w1").state.candidates = {completedTask("t1")};
    query("w2").state.candidates = {completedTask("t2")};
    client->gate = runtime::Promise<void>();
    // A source of its own lets w2 be cancelled while w1 goes on.
    runtime::CancellationSource secondObservation;

    auto first = observe("w1");
    auto second = worker.observe(domain::WorkspaceId{"w2"}, secondObservation.token());
    runtime::runUntilIdle();
    // Cancelled before the gate opens, so the batch is already cancelled when its turn comes. The
    // single read of w2 is the one of its pass; the batch never gets to read again.
    secondObservation.cancel();
    client->gate->resolve();
    runtime::runToCompletion(std::move(second));

    EXPECT_EQ(client->calls, (std::vector<std::vector<std::string>>{{"w1", "t1"}}));
    EXPECT_EQ(query("w2").reads, 1);
    EXPECT_TRUE(query("w2").cancelled);
    stop(std::move(first));
}

TEST_F(RecurrenceRepairWorkerTest, ManyChangesDuringAPassStartExactlyOneMorePass) {
    query().state.candidates = {completedTask("t1")};
    client->gate = runtime::Promise<void>();

    auto observing = observe();
    runtime::runUntilIdle();
    // Taken while the request is held open, so the five notifications arrive in the middle of a
    // pass and have to merge into one. That extra pass reads once and finds t1 already sent.
    const int readsDuringPass = query().reads;
    for (int i = 0; i < 5; ++i) {
        query().notify();
    }
    client->gate->resolve();
    runtime::runUntilIdle();

    EXPECT_EQ(query().reads, readsDuringPass + 1);
    stop(std::move(observing));
}

TEST_F(RecurrenceRepairWorkerTest, EndsTheObservationWhenAReadFails) {
    query().failReads = true;

    // Nothing cancels this observation, so the call returns only because the failed read ends it.
    runtime::runToCompletion(observe());

    EXPECT_TRUE(query().cancelled);
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(RecurrenceRepairWorkerTest, AnEmptyWorkspaceMakesNoCallAndKeepsWaiting) {
    auto observing = observe();
    runtime::runUntilIdle();
    query().notify();
    runtime::runUntilIdle();

    // One read for the first pass and one for the notification. The subscription stays open, as
    // having nothing to do does not end the observation.
    EXPECT_EQ(query().reads, 2);
    EXPECT_TRUE(client->calls.empty());
    EXPECT_FALSE(query().cancelled);
    stop(std::move(observing));
}

}  // namespace
}  // namespace quorla::app_logic
