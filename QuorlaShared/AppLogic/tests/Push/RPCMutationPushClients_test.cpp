/*
 * Checks how the two RPC clients turn a batch of outbox entries into a request message and the
 * response back into sync results. Outcomes are loaded into the fake RPC before the push, and it
 * keeps the request and context of each call for inspection. Failures of the call pass through as
 * they are, while a response that cannot be decoded becomes invalidResponse.
 */
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/RPCMutationPushClients.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/Push/ThrownPushWorkerError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;

// The entries carry different commands, so the kind of command at a position also shows that the
// batch kept its order.
std::vector<sync::InFlightTaskOutboxEntry> twoTaskEntries() {
    return {{sync::testing::taskMutation("a", "task-a", {sync::DeleteTaskCommand{}})},
            {sync::testing::taskMutation("b", "task-b", {sync::SetTaskPinnedCommand{true}})}};
}

v1::PushTaskMutationsResponse appliedWithoutEffect(const std::vector<const char*>& ids) {
    v1::PushTaskMutationsResponse response;
    for (const char* id : ids) {
        auto& result = *response.add_results();
        result.set_local_operation_id(id);
        // Called for its side effect: it selects the applied outcome and leaves the effect inside
        // it unset.
        result.mutable_applied();
    }
    return response;
}

TEST(RPCMutationPushClientsTest, TaskClientSendsTheBatchWithItsContextAndDecodesTheAnswer) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    // The ids come in the reverse order of the batch. Finding b first below shows that the client
    // keeps the order of the answer and does not match it against the entries.
    rpc->answer(appliedWithoutEffect({"b", "a"}));
    RPCTaskMutationPushClient client(rpc);
    runtime::CancellationSource cancellation;

    const auto results = runtime::runToCompletion(
        client.push(twoTaskEntries(), runtime::CallContext{.cancellation = cancellation.token()}));

    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].localOperationId(), sync::LocalOperationId{"b"});
    ASSERT_EQ(rpc->calls().size(), 1U);
    // The cast to a reference throws if the client sent another kind of request, so a wrong type
    // fails the test here.
    const auto& sent = dynamic_cast<const v1::PushTaskMutationsRequest&>(*rpc->calls()[0].request);
    ASSERT_EQ(sent.mutations_size(), 2);
    EXPECT_EQ(sent.mutations(1).command_case(), v1::TaskMutation::kSetTaskPinned);
    // Cancelling only after the push has finished shows that the recorded context is tied to the
    // caller's own token and not to its state at the time of the call.
    cancellation.cancel();
    EXPECT_TRUE(rpc->calls()[0].context.cancellation.isCancelled());
}

TEST(RPCMutationPushClientsTest, TaskClientPassesFailuresOnAndRefusesUndecodableAnswers) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    // The empty operation id is what makes this answer undecodable. The first push below receives
    // it and the second gets the scripted failure.
    rpc->answer(appliedWithoutEffect({""}));
    rpc->fail("PushTaskMutations", std::make_exception_ptr(std::runtime_error("offline")));
    RPCTaskMutationPushClient client(rpc);

    EXPECT_EQ(testing::thrownPushWorkerError(client.push(twoTaskEntries(), {})),
              PushWorkerError::invalidResponse);
    // The original exception type must survive. Turning it into pushFailed is left to the push
    // backend.
    EXPECT_THROW((void)runtime::runToCompletion(client.push(twoTaskEntries(), {})),
                 std::runtime_error);
    // Cancelled before the push begins, which has to surface as a cancellation and not as a push
    // error.
    runtime::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW((void)runtime::runToCompletion(client.push(
                     twoTaskEntries(), runtime::CallContext{.cancellation = cancelled.token()})),
                 runtime::CancellationError);
}

TEST(RPCMutationPushClientsTest, ListClientSendsTheListRequest) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    v1::PushListMutationsResponse response;
    auto& result = *response.add_results();
    result.set_local_operation_id("rename");
    // The reason goes in as its wire value and is expected below as the matching domain value, so
    // the mapping between the two is covered as well.
    result.mutable_rejected()->set_reason(v1::LIST_MUTATION_REJECTION_REASON_LIST_NOT_FOUND);
    rpc->answer(response);
    RPCListMutationPushClient client(rpc);
    const sync::InFlightListOutboxEntry entry{
        {.command = {sync::RenameListCommand{domain::ListName{"Home"}}},
         .listId = domain::ListId{"list-1"},
         .localOperationId = sync::LocalOperationId{"rename"},
         .workspaceId = domain::WorkspaceId{"workspace-1"}}};

    const auto results = runtime::runToCompletion(client.push({entry}, {}));

    using Result = sync::ListMutationResult;
    EXPECT_EQ(
        results,
        (std::vector<Result>{{Result::Rejected{sync::LocalOperationId{"rename"},
                                               sync::ListMutationRejectionReason::listNotFound}}}));
    const auto& sent = dynamic_cast<const v1::PushListMutationsRequest&>(*rpc->calls()[0].request);
    EXPECT_EQ(sent.mutations(0).rename_list().name(), "Home");
}

}  // namespace
}  // namespace quorla::app_logic
