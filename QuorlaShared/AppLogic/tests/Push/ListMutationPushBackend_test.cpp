/*
 * Drives the list push backend with an in-memory outbox and a scripted client, and checks both its
 * results and the hooks it fires. A push turns the client's answer into resolutions or a push
 * error, and didSettle then uses the batch and those resolutions to decide which hooks run. The
 * last test follows the outbox side instead: prepare reads rows, settle removes the acknowledged
 * one and retryInFlight returns the rest to the queue. The hooks write to one shared log, so their
 * order can be compared.
 */
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"
#include "AppLogic/Push/ListMutationPushBackend.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Push/FakeMutationPushClients.h"
#include "AppLogic/testing/Push/ThrownPushWorkerError.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {
namespace {

using local_db::testing::listMutation;
using runtime::runToCompletion;
using ListEntry = sync::InFlightListOutboxEntry;
using ListResult = sync::ListMutationResult;
using ListResolution = sync::ListOutboxResolution;

// A list backend over an in-memory outbox, a scripted client and hooks that log their calls.
class ListMutationPushBackendTest : public ::testing::Test {
protected:
    ListMutationPushBackendTest() {
        // The hooks capture this copy of the shared pointer and not the fixture, so the log lives
        // as long as a hook that may write to it.
        auto log = log_;
        const auto logging = [log](std::string name) {
            // A coroutine lambda keeps its captures in the closure object and not in the coroutine
            // frame. The stored hook must therefore outlive the task that it returns.
            return [log, name]() -> QCoro::Task<void> {
                log->push_back(name);
                co_return;
            };
        };
        // A fixed size for every request and an empty list of pending task mutations keep size
        // limits and cross-outbox ordering from affecting these tests.
        backend_ = std::make_shared<ListMutationPushBackend>(ListMutationPushBackendBindings{
            .outbox = std::make_shared<OffloadedLocalListOutboxRepository>(
                local_db::LocalListOutboxRepository{store_.listOutboxDriver()}),
            .client = client_,
            .measureRequestBytes = [](const auto&) -> std::int64_t { return 10; },
            .fullSync = logging("fullSync"),
            .pendingTaskMutations =
                []() -> QCoro::Task<std::vector<local_db::LocalOutboxPosition>> { co_return {}; },
            .pendingMutationsChanged = logging("pendingMutationsChanged"),
            .listDeletionLimitExceeded = logging("listDeletionLimitExceeded"),
        });
    }

    local_db::testing::InMemoryOutboxStore store_;
    std::shared_ptr<testing::FakeListMutationPushClient> client_ =
        std::make_shared<testing::FakeListMutationPushClient>();
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    // Declared last, so it is destroyed first, while the store behind its outbox still exists.
    std::shared_ptr<ListMutationPushBackend> backend_;
};

ListEntry deletionWithTasks(const std::string& id) {
    return {listMutation(id, "list-" + id, {sync::ListMutationCommand::DeleteListWithTasks{}})};
}

ListEntry rename(const std::string& id) {
    return {listMutation(id, "list-" + id, {sync::RenameListCommand{domain::ListName{"Home"}}})};
}

// Wraps the failure as an exception pointer, which lets the scripted client raise it later, from
// inside a push.
std::exception_ptr invalidRequest(taskapp::v1::TaskAppErrorReason reason) {
    auto detail = std::make_shared<taskapp::v1::TaskAppErrorDetail>();
    detail->set_reason(reason);
    return std::make_exception_ptr(RPCFailure{RPCFailure::InvalidRequest{std::move(detail)}});
}

// An invalid request normally fails the push, but for a single deletion with tasks it becomes a
// permanent rejection. The entry can then be settled instead of being sent again with the same
// outcome.
TEST_F(ListMutationPushBackendTest, ALoneDeletionRefusedAsAnInvalidRequestSettlesAsRejected) {
    client_->fail(invalidRequest(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_REQUEST));

    const auto resolutions = runToCompletion(backend_->push({deletionWithTasks("d")}, {}));
    runToCompletion(backend_->didSettle({deletionWithTasks("d")}, resolutions));
    // Lets work still waiting on the event loop finish before the log is read; otherwise a hook
    // that runs late could be missed.
    runtime::runUntilIdle();

    EXPECT_EQ(resolutions,
              (std::vector<ListResolution>{{ListResolution::PermanentlyRejected{
                  sync::LocalOperationId{"d"}, sync::ListMutationRejectionReason::unknown}}}));
    // The rejection reason is unknown, so the deletion limit hook must not appear here.
    EXPECT_EQ(*log_, (std::vector<std::string>{"pendingMutationsChanged", "fullSync"}));
}

TEST_F(ListMutationPushBackendTest, EveryOtherFailureIsPushFailed) {
    // Each row breaks one condition of the special case above: a batch of one, a deletion with
    // tasks, the exact reason, a present detail, and the invalid request kind itself. Losing any
    // of these checks would permanently reject entries that should stay pending.
    const struct {
        const char* name;
        std::vector<ListEntry> batch;
        std::exception_ptr failure;
    } cases[] = {
        {"the refusal for two entries",
         {deletionWithTasks("d"), deletionWithTasks("e")},
         invalidRequest(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_REQUEST)},
        {"the refusal for a rename",
         {rename("r")},
         invalidRequest(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_REQUEST)},
        {"another reason",
         {deletionWithTasks("d")},
         invalidRequest(taskapp::v1::TASK_APP_ERROR_REASON_UNSPECIFIED)},
        {"an invalid request without detail",
         {deletionWithTasks("d")},
         std::make_exception_ptr(RPCFailure{RPCFailure::InvalidRequest{}})},
        {"the service unavailable",
         {deletionWithTasks("d")},
         std::make_exception_ptr(RPCFailure{RPCFailure::Offline{}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The backend is shared by all rows, so the client is given its failure again before each
        // push.
        client_->fail(c.failure);
        EXPECT_EQ(testing::thrownPushWorkerError(backend_->push(c.batch, {})),
                  PushWorkerError::pushFailed);
    }
}

TEST_F(ListMutationPushBackendTest, ADeletionLimitIsReportedOnceBeforeTheFullSync) {
    const std::vector<ListEntry> batch{deletionWithTasks("d"), deletionWithTasks("e")};
    const auto limit = sync::ListMutationRejectionReason::listTaskDeleteLimitExceeded;
    // Both entries hit the limit, yet the log below holds a single listDeletionLimitExceeded. The
    // report is made per settled batch and not per entry.
    client_->answer({{ListResult::Rejected{sync::LocalOperationId{"d"}, limit}},
                     {ListResult::Rejected{sync::LocalOperationId{"e"}, limit}}});

    const auto resolutions = runToCompletion(backend_->push(batch, {}));
    runToCompletion(backend_->didSettle(batch, resolutions));
    runtime::runUntilIdle();

    EXPECT_EQ(*log_, (std::vector<std::string>{"listDeletionLimitExceeded",
                                               "pendingMutationsChanged", "fullSync"}));
}

TEST_F(ListMutationPushBackendTest, PreparesSettlesAndHandsBack) {
    store_.insertListRow(local_db::testing::listOutboxRow(rename("a").mutation, 1));
    store_.insertListRow(local_db::testing::listOutboxRow(rename("b").mutation, 2));
    const auto prepared = runToCompletion(backend_->prepare());
    ASSERT_TRUE(prepared.entries.has_value());
    ASSERT_EQ(prepared.entries->size(), 2U);
    // Both entries pass: neither is held back by the other, as they are in the same batch, and
    // there are no pending task mutations.
    EXPECT_EQ(runToCompletion(backend_->pushable(*prepared.entries)), *prepared.entries);

    // Only "a" is acknowledged, which deletes its row and leaves "b" in flight.
    runToCompletion(backend_->settle(
        {{ListResolution::Acknowledged{sync::LocalOperationId{"a"}, {sync::NoneEffect{}}}}}, 5));
    // Receives both entries although "a" is already settled. The row of "a" must not come back,
    // and "b" must return to the queue.
    runToCompletion(backend_->retryInFlight(*prepared.entries));

    const auto rows = store_.listRows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].state, local_db::SQLiteValue::text("QUEUED"));
    // None of the calls in this test fires a logged hook; in the tests above the hooks run once
    // didSettle is called.
    EXPECT_TRUE(log_->empty());
}

}  // namespace
}  // namespace quorla::app_logic
