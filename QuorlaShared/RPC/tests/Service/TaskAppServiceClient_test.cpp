/*
 * Runs TaskAppServiceClient over HTTP against a scripted gRPC-web peer and checks both what
 * reached the peer and what came back as a UnaryResponse. Tests script the peer, run the call's
 * coroutine to completion on the event loop, then read the calls the peer recorded. Deadlines
 * follow a fake clock, so they pass when a test advances it, not with real time. Failures are not
 * thrown: they sit in the response's result as an RPCClientError with a numeric gRPC status, and
 * the exception beneath it tells the exact cause.
 */
#include "RPC/Service/TaskAppServiceClient.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include "AppLogic/Config/ClientMetadataField.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/RequestBodySent.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPCContract/MethodPaths.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/service.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;

// Calls one method of the client with an empty request and gives the answer's status code.
using MethodCall = std::function<QCoro::Task<int>(const TaskAppServiceClient&, RPCHeaders)>;

// Request and Response are deduced from the member pointer, so a table row needs just the method.
// The differing signatures are reduced to one type that keeps nothing but the status code.
template <class Response, class Request>
MethodCall callOf(QCoro::Task<UnaryResponse<Response>> (TaskAppServiceClient::*method)(
    const Request&, RPCHeaders, runtime::CancellationToken) const) {
    // A coroutine lambda reads its captures from the closure, not from its own frame. The
    // MethodCall must therefore outlive the task it returns, which holds for the rows of the
    // static table below.
    return [method](const TaskAppServiceClient& client, RPCHeaders headers) -> QCoro::Task<int> {
        // The empty Request is a temporary that dies at the end of this statement, before the
        // co_await. A method that reads the request after its first suspension needs its own copy.
        auto pending = (client.*method)(Request(), std::move(headers), {});
        const auto response = co_await std::move(pending);
        co_return response.statusCode;
    };
}

// The names are the contract's spelling, which can differ from the C++ one, as in
// CreateTasksFromAI and createTasksFromAi. A method added to the contract needs a row here, or the
// path comparison in the first test fails.
const std::vector<std::pair<std::string, MethodCall>>& everyMethod() {
    using C = TaskAppServiceClient;
    // Built once and kept for the whole run, so the returned reference and the closures in it stay
    // valid while coroutines use them.
    static const std::vector<std::pair<std::string, MethodCall>> methods = {
        {"GetRemoteMcpProfile", callOf(&C::getRemoteMcpProfile)},
        {"ListWorkspaceSummaries", callOf(&C::listWorkspaceSummaries)},
        {"ListListSummaries", callOf(&C::listListSummaries)},
        {"ListTasks", callOf(&C::listTasks)},
        {"GetTask", callOf(&C::getTask)},
        {"SearchTasks", callOf(&C::searchTasks)},
        {"ExtractTaskCandidates", callOf(&C::extractTaskCandidates)},
        {"CreateTasksFromAI", callOf(&C::createTasksFromAi)},
        {"LaunchApp", callOf(&C::launchApp)},
        {"BootstrapAccount", callOf(&C::bootstrapAccount)},
        {"DeleteAccount", callOf(&C::deleteAccount)},
        {"RegisterDevice", callOf(&C::registerDevice)},
        {"UpdateUserConfig", callOf(&C::updateUserConfig)},
        {"SubmitSupportRequest", callOf(&C::submitSupportRequest)},
        {"EnsurePersonalWorkspace", callOf(&C::ensurePersonalWorkspace)},
        {"CreateSharedWorkspace", callOf(&C::createSharedWorkspace)},
        {"RenameWorkspace", callOf(&C::renameWorkspace)},
        {"UpdateWorkspaceImageCompression", callOf(&C::updateWorkspaceImageCompression)},
        {"RemoveWorkspaceMember", callOf(&C::removeWorkspaceMember)},
        {"LeaveWorkspace", callOf(&C::leaveWorkspace)},
        {"DeleteWorkspace", callOf(&C::deleteWorkspace)},
        {"CreateInvitation", callOf(&C::createInvitation)},
        {"AcceptInvitation", callOf(&C::acceptInvitation)},
        {"UpdateMembershipProfile", callOf(&C::updateMembershipProfile)},
        {"UpdateMembershipNotificationSettings", callOf(&C::updateMembershipNotificationSettings)},
        {"PrepareAvatarUpload", callOf(&C::prepareAvatarUpload)},
        {"PrepareAttachmentUpload", callOf(&C::prepareAttachmentUpload)},
        {"CompleteAttachmentUpload", callOf(&C::completeAttachmentUpload)},
        {"IssueWorkspaceAttachmentGrant", callOf(&C::issueWorkspaceAttachmentGrant)},
        {"PushListMutations", callOf(&C::pushListMutations)},
        {"PushTaskMutations", callOf(&C::pushTaskMutations)},
        {"PurgeExpiredCompletedTasks", callOf(&C::purgeExpiredCompletedTasks)},
        {"RequestRecurrenceRepair", callOf(&C::requestRecurrenceRepair)},
    };
    return methods;
}

// Metadata whose check always fails.
class BrokenMetadata final : public app_logic::ClientMetadataProviding {
public:
    // Throws instead of returning, and names buildNumber so that a test can recognise this very
    // error beneath the client's own.
    app_logic::ClientMetadata get() const override {
        throw app_logic::ClientMetadataError(app_logic::ClientMetadataField::buildNumber);
    }
};

// Clients get raw pointers to network_ and clock_, so they must not outlive the fixture. Tests
// hold them as locals, which go before the fixture's members do.
class TaskAppServiceClientTest : public GrpcWebPeerTest {
protected:
    // An empty host stands for the scripted peer; a test passes another one to reach a different
    // address. The timeout is in seconds while the clock is advanced in milliseconds, so the
    // default 15 runs out at 15000.
    std::shared_ptr<TaskAppServiceClient> client(
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadata =
            std::make_shared<const app_logic::ClientMetadata>(testClientMetadata()),
        double timeoutSeconds = 15, std::string host = {}) {
        return makeTaskAppServiceClient(host.empty() ? peer_->host() : host, std::move(metadata),
                                        {.network = &network_, .clock = &clock_}, timeoutSeconds);
    }

    QNetworkAccessManager network_;
    // Moves only through advanceBy, which lets a test stop one millisecond short of a deadline.
    runtime::FakeClock clock_;
};

// Tells whether the exception beneath the error is an Error with the given code. The error must
// carry an underlying exception, because rethrowing a null exception_ptr is undefined.
template <class Error>
bool underlyingIs(const RPCClientError& error, NetworkError::Code code) {
    try {
        std::rethrow_exception(error.underlying);
    } catch (const Error& underlying) {
        return underlying.code() == code;
    } catch (...) {
        // An exception of another type counts as a mismatch instead of escaping into the test.
        return false;
    }
}

TEST_F(TaskAppServiceClientTest, EveryMethodPostsToItsPathInTheContract) {
    // One answer serves every method: an empty message serialises to no bytes, and no bytes parse
    // as an empty message of whichever response type the method expects.
    peer_->script({{"*", PeerBehaviour::answer(v1::LaunchAppResponse())}});
    const auto service = client();
    // The calls run one after another, so the peer records them in table order and the loop below
    // can match them by index.
    for (const auto& [rpcName, call] : everyMethod()) {
        SCOPED_TRACE(rpcName);
        EXPECT_EQ(runtime::runToCompletion(call(*service, {})), 0);
    }
    const auto calls = peer_->takeCalls();
    // Fatal on a mismatch, since the loop below uses the index of a recorded call to look up a row
    // of the table.
    ASSERT_EQ(calls.size(), everyMethod().size());
    std::set<std::string> paths;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].path, rpc_contract::methodPath(everyMethod()[i].first));
        paths.insert(calls[i].path);
    }
    // Comparing whole sets works in both directions: a contract method without a row is missing
    // from paths, and a path outside the contract is one too many.
    std::set<std::string> contract;
    for (const auto& method : rpc_contract::taskAppMethodPaths()) {
        contract.insert(method.path);
    }
    EXPECT_EQ(paths, contract);
    // Written out in full so that the path format is also checked without the help of methodPath.
    EXPECT_TRUE(paths.contains("/taskapp.v1.TaskAppService/CreateTasksFromAI"));
}

TEST_F(TaskAppServiceClientTest, TheRequestGoesOutUnchangedWithTheGivenAndTheMetadataHeaders) {
    peer_->script({{"*", PeerBehaviour::answer(v1::PushTaskMutationsResponse())}});
    v1::PushTaskMutationsRequest request;
    request.add_mutations()->set_local_operation_id("op-1");
    request.add_mutations()->set_local_operation_id("op-2");
    // The temporary client lives until the end of the full expression, so it is still there while
    // runToCompletion drives the call.
    const auto answer = runtime::runToCompletion(client()->pushTaskMutations(
        request, {{"authorization", {"Bearer t"}}, {"x-task-app-platform", {"ios-ish"}}}));
    ASSERT_TRUE(answer.result.has_value());

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& headers = calls[0].headers;
    EXPECT_EQ(calls[0].request, request.SerializeAsString());
    EXPECT_EQ(headers.at("authorization"), "Bearer t");
    EXPECT_EQ(headers.at("content-type"), "application/grpc-web+proto");
    EXPECT_EQ(headers.at("grpc-accept-encoding"), "gzip");
    // The client offers to accept gzip but marks its own request as uncompressed by leaving this
    // header out.
    EXPECT_FALSE(headers.contains("grpc-encoding"));
    const auto metadata = testClientMetadata();
    // The caller also passed this header, as ios-ish. The metadata's value is the one expected, so
    // a given header of the same name is replaced, while authorization goes through as given.
    EXPECT_EQ(headers.at("x-task-app-platform"), metadata.platform());
    EXPECT_EQ(headers.at("x-task-app-installation-id"), metadata.installationId());
    EXPECT_EQ(headers.at("x-task-app-app-version"), "1.2.3");
    EXPECT_EQ(headers.at("x-task-app-build-number"), "45");
    EXPECT_EQ(headers.at("x-task-app-os"), metadata.os());
    EXPECT_EQ(headers.at("x-task-app-os-version"), "6.1.0");
    EXPECT_EQ(headers.at("x-task-app-device-model"), "Test-Machine");
    EXPECT_EQ(headers.at("x-task-app-timezone"), "Europe/Berlin");
    EXPECT_EQ(headers.at("x-task-app-device-language"), "de-DE");
    EXPECT_EQ(headers.at("x-task-app-app-language"), "de");
}

TEST_F(TaskAppServiceClientTest, AnErrorStatusComesBackWithItsMessageAndDetails) {
    v1::TaskAppErrorDetail detail;
    detail.set_message("m");
    // The two scripts cover both forms of a gRPC error: a full response that ends in an error
    // status with details, and one that consists of trailers alone. The é checks that a message
    // outside ASCII survives the header encoding.
    peer_->script(
        {{"RenameWorkspace",
          PeerBehaviour::error(
              9, "precondition é",
              {{.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()},
               {.typeName = "example.com/taskapp.v1.TaskAppErrorDetail", .payload = "x"}})},
         {"LeaveWorkspace", PeerBehaviour::trailersOnly(14, "down for now")}});
    const auto service = client();

    const auto renamed = runtime::runToCompletion(service->renameWorkspace({}, {}));
    EXPECT_EQ(renamed.statusCode, 9);
    ASSERT_FALSE(renamed.result.has_value());
    EXPECT_EQ(renamed.result.error().code, 9);
    EXPECT_EQ(renamed.result.error().message, "precondition é");
    // The second payload, a lone x, is no complete protobuf message. That it arrives unchanged
    // shows that the client hands details over unparsed, under the type names the server gave.
    const std::vector<rpc_contract::ErrorDetailPayload> details = {
        {.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()},
        {.typeName = "example.com/taskapp.v1.TaskAppErrorDetail", .payload = "x"}};
    EXPECT_EQ(renamed.result.error().details, details);

    const auto left = runtime::runToCompletion(service->leaveWorkspace({}, {}));
    ASSERT_FALSE(left.result.has_value());
    EXPECT_EQ(left.result.error().code, 14);
    EXPECT_EQ(left.result.error().message, "down for now");
}

TEST_F(TaskAppServiceClientTest, ALargeAnswerArrivesGzippedAndDecoded) {
    // The titles are 18 to 21 characters long, about 40 KB of repetitive text in all, so
    // compression has plenty to work on.
    v1::ExtractTaskCandidatesResponse large;
    for (int i = 0; i < 2000; ++i) {
        large.mutable_extracted()->add_candidates()->set_title("candidate number " +
                                                               std::to_string(i));
    }
    peer_->script({{"*", PeerBehaviour::answer(large)}});
    const auto answer = runtime::runToCompletion(client()->extractTaskCandidates({}, {}));
    ASSERT_TRUE(answer.result.has_value());
    EXPECT_EQ(answer.result->SerializeAsString(), large.SerializeAsString());
    // Response headers are reported as received: gzip is still named here although the message in
    // result is already decoded.
    EXPECT_EQ(answer.headers.at("grpc-encoding"), std::vector<std::string>{"gzip"});
}

TEST_F(TaskAppServiceClientTest, AHangingCallEndsAsDeadlineExceededWhenTheClockPassesTheTimeout) {
    peer_->script({{"*", PeerBehaviour::hang()}});
    // The task starts at once, but the caller's pointer to the client is gone after this
    // statement. The pending call has to keep alive what it still needs.
    auto pending = client()->bootstrapAccount({}, {});
    // The client learns that its request went out whole after the peer may already hold it.
    const std::shared_ptr<const bool> sent = followRequestBodySent(network_);
    // Checks the pointer, not the flag behind it; the flag is awaited below, once the peer holds
    // the call.
    ASSERT_TRUE(sent);
    ASSERT_TRUE(peer_->awaitCalls(1));
    ASSERT_TRUE(runtime::runUntil([&] { return *sent; }));
    // The limit is 15 s, or 15000 ms. At 14999 the call must still be pending, and the one further
    // millisecond ends it.
    clock_.advanceBy(14999);
    EXPECT_FALSE(pending.isReady());
    clock_.advanceBy(1);
    const auto answer = runtime::runToCompletion(std::move(pending));
    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 4);
    // The peer took the call: a late answer, not an unreachable server.
    EXPECT_TRUE(
        underlyingIs<NetworkError>(answer.result.error(), NetworkError::Code::answerTimedOut));
    // The deadline is also sent to the server, in the gRPC form of a number and a unit: 15 s
    // becomes 15000 with m for milliseconds.
    EXPECT_EQ(peer_->takeCalls().at(0).headers.at("grpc-timeout"), "15000m");
}

TEST_F(TaskAppServiceClientTest, CancellingStopsTheCallInFlight) {
    peer_->script({{"*", PeerBehaviour::hang()}});
    runtime::CancellationSource cancellation;
    auto pending = client()->deleteAccount({}, {}, cancellation.token());
    // Waiting for the peer to hold the call makes this a cancellation in flight and not one before
    // sending.
    ASSERT_TRUE(peer_->awaitCalls(1));
    cancellation.cancel();
    const auto answer = runtime::runToCompletion(std::move(pending));
    ASSERT_FALSE(answer.result.has_value());
    // Cancellation is status 1 in the result here, not an exception; the transport above this
    // client throws CancellationError instead.
    EXPECT_EQ(answer.result.error().code, 1);
    EXPECT_TRUE(underlyingIs<NetworkError>(answer.result.error(), NetworkError::Code::cancelled));
}

TEST_F(TaskAppServiceClientTest, MetadataThatFailsItsCheckEndsTheCallUnsent) {
    // The peer would answer if asked, so the empty call list at the end proves that the request
    // never left the client.
    peer_->script({{"*", PeerBehaviour::answer(v1::LaunchAppResponse())}});
    const auto answer = runtime::runToCompletion(
        client(std::make_shared<const BrokenMetadata>())->launchApp({}, {}));
    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 3);
    // An exception of another type would leave this try block and fail the test, so no separate
    // type check is needed.
    try {
        std::rethrow_exception(answer.result.error().underlying);
    } catch (const app_logic::ClientMetadataError& error) {
        EXPECT_EQ(error.field(), app_logic::ClientMetadataField::buildNumber);
    }
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(TaskAppServiceClientTest, ARefusedConnectionIsUnavailableWithANetworkFailureUnderneath) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Read before close(), because a QTcpServer that is not listening reports port 0. Once it is
    // closed, nothing listens on that port and the connection is refused.
    const auto port = closed.serverPort();
    closed.close();
    const auto answer = runtime::runToCompletion(
        client(std::make_shared<const app_logic::ClientMetadata>(testClientMetadata()), 15,
               "http://127.0.0.1:" + std::to_string(port))
            ->launchApp({}, {}));
    ASSERT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.result.error().code, 14);
    EXPECT_TRUE(
        underlyingIs<NetworkError>(answer.result.error(), NetworkError::Code::cannotConnectToHost));
}

}  // namespace
}  // namespace quorla::rpc
