/*
 * Tests unwrapResponse, the step that turns a UnaryResponse into either the returned message or an
 * exception and offers notices to a handler on the way. The policy decides which notices are
 * offered, and a cancelled caller gets CancellationError with no notice. NoticeRecorder supplies
 * the handler and keeps what it was offered.
 */
#include "RPC/Transport/RPCCallSteps.h"

#include <gtest/gtest.h>

#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;
using runtime::RPCErrorNotificationPolicy;

TEST(RPCCallStepsTest, AnAnswersServerMessagesAreOfferedInOrderBeforeItIsReturned) {
    v1::PushTaskMutationsResponse response;
    for (const auto* message : {"first", "", "third"}) {
        response.add_results()->mutable_rejected()->set_message(message);
    }
    // The same three rejections give two notices under serverMessagesOnly, which leaves out the
    // second, and three under allFailures. Their order is that of the results.
    const std::vector<std::pair<RPCErrorNotificationPolicy, std::vector<std::string>>> cases = {
        {RPCErrorNotificationPolicy::serverMessagesOnly, {"first", "third"}},
        {RPCErrorNotificationPolicy::allFailures, {"first", "", "third"}}};
    for (const auto& [policy, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(policy));
        NoticeRecorder recorder;
        const auto handler = runtime::runToCompletion(recorder.factory()());
        auto unwrapping = unwrapResponse(
            UnaryResponse<v1::PushTaskMutationsResponse>{
                .statusCode = 0, .headers = {}, .result = response, .trailers = {}},
            handler, policy, {});
        const auto returned = runtime::runToCompletion(std::move(unwrapping));
        // Rejections inside an answer do not make the call fail: the whole response comes back,
        // rejected results included.
        EXPECT_EQ(returned.results_size(), 3);
        EXPECT_EQ(recorder.texts(), expected);
    }
}

TEST(RPCCallStepsTest, ACancelledCallerGetsNoNoticeEvenForAnAnsweredError) {
    RPCClientError error;
    error.code = 16;
    NoticeRecorder recorder;
    const auto handler = runtime::runToCompletion(recorder.factory()());
    runtime::CancellationSource cancellation;
    cancellation.cancel();
    // The server did answer with status 16, yet the cancelled token takes precedence over both the
    // error and its notice.
    auto unwrapping = unwrapResponse(
        UnaryResponse<v1::RenameWorkspaceResponse>{
            .statusCode = 16, .headers = {}, .result = std::unexpected(error), .trailers = {}},
        handler, RPCErrorNotificationPolicy::allFailures, cancellation.token());
    EXPECT_THROW(runtime::runToCompletion(std::move(unwrapping)), runtime::CancellationError);
    EXPECT_TRUE(recorder.notices.empty());
}

TEST(RPCCallStepsTest, AFailedCallOffersItsNoticeBeforeThrowing) {
    RPCClientError error;
    error.code = 16;
    NoticeRecorder recorder;
    const auto handler = runtime::runToCompletion(recorder.factory()());
    // The error carries no details and so no server message. Only allFailures has something to
    // offer, the failure itself.
    const std::vector<std::pair<RPCErrorNotificationPolicy, std::size_t>> cases = {
        {RPCErrorNotificationPolicy::allFailures, 1},
        {RPCErrorNotificationPolicy::serverMessagesOnly, 0}};
    for (const auto& [policy, count] : cases) {
        SCOPED_TRACE(static_cast<int>(policy));
        // Both cases share one recorder and one handler; without this the notice of the first case
        // would be counted in the second.
        recorder.notices.clear();
        auto unwrapping = unwrapResponse(
            UnaryResponse<v1::RenameWorkspaceResponse>{
                .statusCode = 16, .headers = {}, .result = std::unexpected(error), .trailers = {}},
            handler, policy, {});
        // The call throws under both policies; the policy changes the notice, not the outcome.
        EXPECT_THROW(runtime::runToCompletion(std::move(unwrapping)), app_logic::RPCFailure);
        EXPECT_EQ(recorder.notices.size(), count);
    }
}

}  // namespace
}  // namespace quorla::rpc
