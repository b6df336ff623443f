/*
 * Runs the task push backend over the real outbox repository on an in-memory store, with a
 * scripted client and hooks that write to a log. The tests take the steps one by one that a worker
 * chains together: prepare, pushable, push, applyEffect, settle, didSettle and retryInFlight. They
 * pin which entries may go, which answers fit a batch, which error a failed push ends in, and when
 * an effect is applied or a full sync started.
 */
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"
#include "AppLogic/Push/TaskMutationPushBackend.h"
#include "AppLogic/testing/Push/FakeMutationPushClients.h"
#include "AppLogic/testing/Push/ThrownPushWorkerError.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;
using TaskEntry = sync::InFlightTaskOutboxEntry;
using TaskResult = sync::TaskMutationResult;

// A task backend over an in-memory outbox, a scripted client and hooks that log their calls.
class TaskMutationPushBackendTest : public ::testing::Test {
protected:
    TaskMutationPushBackendTest() {
        // The hooks capture these shared pointers by value and so do not depend on the fixture.
        // Tests must change the objects in place, as the hooks would not see a replaced pointer.
        auto log = log_;
        auto positions = listPositions_;
        backend_ = std::make_shared<TaskMutationPushBackend>(TaskMutationPushBackendBindings{
            .outbox = std::make_shared<OffloadedLocalTaskOutboxRepository>(
                local_db::LocalTaskOutboxRepository{store_.taskOutboxDriver(),
                                                    [] { return 1000.0; }}),
            .client = client_,
            .measureRequestBytes = [](const auto&) -> std::int64_t { return 10; },
            .pendingListMutations =
                [positions]() -> QCoro::Task<std::vector<local_db::LocalOutboxPosition>> {
                co_return *positions;
            },
            .pendingMutationsChanged = [log]() -> QCoro::Task<void> {
                log->push_back("pendingMutationsChanged");
                co_return;
            },
            .appliedEffect = [log](TaskEntry entry) -> QCoro::Task<void> {
                log->push_back("appliedEffect " + entry.mutation.localOperationId.value);
                co_return;
            },
            .fullSync = [log]() -> QCoro::Task<void> {
                log->push_back("fullSync");
                co_return;
            },
        });
    }

    void queue(const sync::TaskMutation& mutation, std::int64_t sequence) {
        // The sequence is chosen by the test because pushable compares it with the positions of
        // pending list mutations.
        store_.insertTaskRow(local_db::testing::taskOutboxRow(mutation, sequence));
    }

    local_db::testing::InMemoryOutboxStore store_;
    std::shared_ptr<testing::FakeTaskMutationPushClient> client_ =
        std::make_shared<testing::FakeTaskMutationPushClient>();
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<local_db::LocalOutboxPosition>> listPositions_ =
        std::make_shared<std::vector<local_db::LocalOutboxPosition>>();
    std::shared_ptr<TaskMutationPushBackend> backend_;
};

sync::TaskMutation statusChange(const std::string& id, const std::string& task,
                                const std::string& workspace = "workspace-1") {
    // The status itself is left at its default, since the tests only need a command that is not a
    // move.
    return sync::testing::taskMutation(id, task, {sync::SetTaskStatusCommand{}}, workspace);
}

// A move differs from a status change in what may acknowledge it: a plain NoneEffect is not
// accepted for it.
sync::TaskMutation taskMove(const std::string& id) {
    return sync::testing::taskMutation(
        id, "task-move",
        {sync::MoveTaskCommand{.listId = domain::ListId{"list-2"}, .provisionalOrderKey = {"k"}}});
}

TaskResult applied(const std::string& id, sync::MutationAppliedEffect effect) {
    return {TaskResult::Applied{sync::LocalOperationId{id}, std::move(effect)}};
}

TaskResult rejected(const std::string& id) {
    return {TaskResult::Rejected{sync::LocalOperationId{id},
                                 sync::MutationRejectionReason::task_not_found}};
}

TEST_F(TaskMutationPushBackendTest, PreparesNothingFromAnEmptyOutboxAndReportsFoldedEntries) {
    const auto empty = runToCompletion(backend_->prepare());
    // An empty outbox gives no entries at all rather than an empty list, and the change hook stays
    // silent because no row was touched.
    EXPECT_FALSE(empty.entries.has_value());
    EXPECT_TRUE(log_->empty());

    queue(statusChange("a", "task-1"), 1);
    // A second status change of the same task makes the first redundant, so the two fold into the
    // later one, b. The hook then reports once that the pending mutations changed.
    queue(statusChange("b", "task-1"), 2);
    const auto folded = runToCompletion(backend_->prepare());

    ASSERT_TRUE(folded.entries.has_value());
    ASSERT_EQ(folded.entries->size(), 1U);
    EXPECT_EQ(folded.entries->front().mutation.localOperationId, sync::LocalOperationId{"b"});
    EXPECT_EQ(*log_, std::vector<std::string>{"pendingMutationsChanged"});
}

// The list mutation X of workspace W1 waits at sequence 13. A is in W1 but came earlier, at 10,
// and B at 12 belongs to W2, so both may go. C is in W1 at 15, after X, and has to wait, which
// leaves a prefix of two.
TEST_F(TaskMutationPushBackendTest, PushableKeepsThePrefixTheListOutboxAllows) {
    queue(statusChange("A", "task-a", "W1"), 10);
    queue(statusChange("B", "task-b", "W2"), 12);
    queue(statusChange("C", "task-c", "W1"), 15);
    *listPositions_ = {{.localOperationId = sync::LocalOperationId{"X"},
                        .workspaceId = domain::WorkspaceId{"W1"},
                        .sequence = 13}};
    const auto prepared = runToCompletion(backend_->prepare());

    // The list positions are read through the hook at this point, so they could be set after the
    // rows were queued.
    const auto pushable = runToCompletion(backend_->pushable(*prepared.entries));

    ASSERT_EQ(pushable.size(), 2U);
    EXPECT_EQ(pushable[1].mutation.localOperationId, sync::LocalOperationId{"B"});
}

TEST_F(TaskMutationPushBackendTest, RefusesAnswersThatDoNotFitTheBatch) {
    // An answer must hold one result for each entry, in the order of the batch, with an effect
    // that suits the command. Each case breaks one of these rules, and the mix of a move and a
    // status change makes both kinds of wrong effect possible.
    const std::vector<TaskEntry> batch{{taskMove("m")}, {statusChange("s", "task-1")}};
    const struct {
        const char* name;
        std::vector<TaskResult> results;
    } cases[] = {
        {"one result too few", {applied("m", {sync::UnknownEffect{}})}},
        {"the right results in another order",
         {rejected("s"), applied("m", {sync::UnknownEffect{}})}},
        {"an operation answered twice", {rejected("m"), rejected("m")}},
        {"a move acknowledged without a placement",
         {applied("m", {sync::NoneEffect{}}), rejected("s")}},
        {"a status change acknowledged with a placement",
         {rejected("m"), applied("s", {sync::TaskMovedEffect{.listId = domain::ListId{"l"},
                                                             .orderKey = {"k"},
                                                             .placementRevision = 1}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts the answer to the single push that follows.
        client_->answer(c.results);

        EXPECT_EQ(testing::thrownPushWorkerError(backend_->push(batch, {})),
                  PushWorkerError::invalidResponse);
    }
    // Here the batch itself repeats an id. The answer has the right count and its first result
    // fits, but t belongs to no entry, so a check of the count or of the first id alone would let
    // it through.
    const std::vector<TaskEntry> repeated{{statusChange("s", "task-1")},
                                          {statusChange("s", "task-2")}};
    client_->answer({rejected("s"), rejected("t")});
    EXPECT_EQ(testing::thrownPushWorkerError(backend_->push(repeated, {})),
              PushWorkerError::invalidResponse);
}

TEST_F(TaskMutationPushBackendTest, GivesTheResolutionsAndTurnsClientFailuresIntoPushFailed) {
    const std::vector<TaskEntry> batch{{taskMove("m")}, {statusChange("s", "task-1")}};
    // An unknown effect is accepted for a move, unlike NoneEffect in the test above.
    client_->answer({applied("m", {sync::UnknownEffect{}}), rejected("s")});
    client_->fail(std::make_exception_ptr(std::runtime_error("offline")));
    // The client's own invalidResponse also ends as pushFailed. The backend reports
    // invalidResponse only when its own check of an answer fails.
    client_->fail(std::make_exception_ptr(PushWorkerError::invalidResponse));

    const auto resolutions = runToCompletion(backend_->push(batch, {}));

    // Each result becomes a resolution at the same position: applied turns into acknowledged with
    // its effect, and rejected into permanently rejected with its reason.
    EXPECT_EQ(resolutions,
              (std::vector<sync::OutboxResolution>{
                  {sync::OutboxAcknowledged{sync::LocalOperationId{"m"}, {sync::UnknownEffect{}}}},
                  {sync::OutboxPermanentlyRejected{sync::LocalOperationId{"s"},
                                                   sync::MutationRejectionReason::task_not_found}},
              }));
    // The first attempt meets the runtime error and the second the client's invalidResponse, in
    // the order they were scripted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(testing::thrownPushWorkerError(backend_->push(batch, {})),
                  PushWorkerError::pushFailed);
    }
}

TEST_F(TaskMutationPushBackendTest, AppliesStatedEffectsOnly) {
    const TaskEntry entry{statusChange("s", "task-1")};
    const struct {
        const char* name;
        sync::OutboxResolution resolution;
        // NoneEffect is a stated effect and reaches the hook, although it changes nothing by its
        // name. An unknown effect and a rejection give the hook nothing to apply.
        bool applies;
    } cases[] = {
        {"acknowledged with none",
         {sync::OutboxAcknowledged{sync::LocalOperationId{"s"}, {sync::NoneEffect{}}}},
         true},
        {"acknowledged without an effect",
         {sync::OutboxAcknowledged{sync::LocalOperationId{"s"}, {sync::UnknownEffect{}}}},
         false},
        {"rejected", {sync::OutboxPermanentlyRejected{sync::LocalOperationId{"s"}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so it must start empty for the size below to count one
        // case only.
        log_->clear();

        runToCompletion(backend_->applyEffect(entry, c.resolution));

        EXPECT_EQ(log_->size(), c.applies ? 1U : 0U);
    }
}

TEST_F(TaskMutationPushBackendTest, DidSettleStartsAFullSyncOnlyForRejectionsAndUnknownEffects) {
    const struct {
        const char* name;
        sync::OutboxResolution resolution;
        std::vector<std::string> log;
    } cases[] = {
        {"acknowledged with none",
         {sync::OutboxAcknowledged{sync::LocalOperationId{"s"}, {sync::NoneEffect{}}}},
         {"pendingMutationsChanged"}},
        {"acknowledged without an effect",
         {sync::OutboxAcknowledged{sync::LocalOperationId{"s"}, {sync::UnknownEffect{}}}},
         {"pendingMutationsChanged", "fullSync"}},
        {"rejected",
         {sync::OutboxPermanentlyRejected{sync::LocalOperationId{"s"}}},
         {"pendingMutationsChanged", "fullSync"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_->clear();

        // The resolution is passed twice, yet the expected logs hold each call once: one notice
        // and at most one full sync serve the whole batch.
        runToCompletion(backend_->didSettle({}, {c.resolution, c.resolution}));
        // Lets a full sync that was started but not awaited by didSettle finish before the log is
        // read.
        runtime::runUntilIdle();

        EXPECT_EQ(*log_, c.log);
    }
}

TEST_F(TaskMutationPushBackendTest, SettlesAndHandsBackThroughTheOutbox) {
    queue(statusChange("a", "task-1"), 1);
    queue(statusChange("b", "task-2"), 2);
    const auto prepared = runToCompletion(backend_->prepare());

    // Settles a alone and so removes its row, while b stays as prepare left it.
    runToCompletion(backend_->settle(
        {{sync::OutboxAcknowledged{sync::LocalOperationId{"a"}, {sync::NoneEffect{}}}}}, 5));
    // Hands back both entries although a is already gone. That must neither fail nor bring a back,
    // because the worker hands back a whole batch after settling part of it.
    runToCompletion(backend_->retryInFlight(*prepared.entries));

    const auto rows = store_.taskRows();
    ASSERT_EQ(rows.size(), 1U);
    // The remaining row is b, queued again and ready for the next preparation.
    EXPECT_EQ(rows[0].state, local_db::SQLiteValue::text("QUEUED"));
    // A negative second argument is refused even with nothing to settle, and the outbox's own
    // error type comes through unconverted.
    EXPECT_THROW(runToCompletion(backend_->settle({}, -1)), local_db::LocalOutboxError);
}

}  // namespace
}  // namespace quorla::app_logic
