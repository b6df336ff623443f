/*
 * Tests TaskAppServiceTransport from the call to the peer and back. A call fetches an ID token
 * where it needs one, goes out with the bearer and client headers, and ends as a returned
 * response, a thrown RPCFailure or a CancellationError. Notices offered on the way land in
 * notices_, and tokens_ notes how it was asked, so both can be checked beside the calls the peer
 * recorded. These records build up on the fixture, so loops over several cases reset them between
 * rounds.
 */
#include "RPC/Transport/TaskAppServiceTransport.h"

#include <functional>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "RPC/Protocol/NetworkError.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "RPCContract/MethodPaths.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/service.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;
using app_logic::RPCFailure;
using runtime::RPCErrorNotificationPolicy;

using Operation = std::function<QCoro::Task<void>(app_logic::TaskAppRPC&, runtime::CallContext)>;

// Drops the response, as the tests that use the table look at failures, which still come out as
// exceptions through the returned task.
template <class Response, class Request>
Operation operationOf(
    QCoro::Task<Response> (app_logic::TaskAppRPC::*method)(const Request&, runtime::CallContext)) {
    // The method pointer is read from the closure when the coroutine runs, so the Operation has to
    // stay alive until its task is done.
    return [method](app_logic::TaskAppRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
        auto pending = (rpc.*method)(Request(), std::move(context));
        co_await std::move(pending);
    };
}

// What sets operations apart when a call fails: standard fetches a token and offers the failure as
// a notice; push makes a notice handler but offers no plain failure; silent makes no handler;
// launch is like standard but fetches no token.
enum class Shape { standard, push, silent, launch };

// The defaults describe the common case, so a row of the table states only where its operation
// differs.
struct OperationCase {
    std::string rpcName;
    Operation call;
    Shape shape = Shape::standard;
    bool forcesRefresh = false;
};

// Every operation of the port, in its order.
const std::vector<OperationCase>& everyOperation() {
    using R = app_logic::TaskAppRPC;
    // The order matters beyond its match with the port: the cancellation test picks rows by index,
    // 2, 16 and 24. Inserting or moving a row changes which shapes it covers.
    static const std::vector<OperationCase> operations = {
        {.rpcName = "ExtractTaskCandidates", .call = operationOf(&R::extractTaskCandidates)},
        {.rpcName = "LaunchApp", .call = operationOf(&R::launchApp), .shape = Shape::launch},
        {.rpcName = "BootstrapAccount", .call = operationOf(&R::bootstrapAccount)},
        {.rpcName = "DeleteAccount", .call = operationOf(&R::deleteAccount), .forcesRefresh = true},
        {.rpcName = "RegisterDevice", .call = operationOf(&R::registerDevice)},
        {.rpcName = "SubmitSupportRequest", .call = operationOf(&R::submitSupportRequest)},
        {.rpcName = "EnsurePersonalWorkspace", .call = operationOf(&R::ensurePersonalWorkspace)},
        {.rpcName = "CreateSharedWorkspace", .call = operationOf(&R::createSharedWorkspace)},
        {.rpcName = "RenameWorkspace", .call = operationOf(&R::renameWorkspace)},
        {.rpcName = "UpdateWorkspaceImageCompression",
         .call = operationOf(&R::updateWorkspaceImageCompression)},
        {.rpcName = "RemoveWorkspaceMember", .call = operationOf(&R::removeWorkspaceMember)},
        {.rpcName = "LeaveWorkspace", .call = operationOf(&R::leaveWorkspace)},
        {.rpcName = "DeleteWorkspace", .call = operationOf(&R::deleteWorkspace)},
        {.rpcName = "CreateInvitation", .call = operationOf(&R::createInvitation)},
        {.rpcName = "AcceptInvitation", .call = operationOf(&R::acceptInvitation)},
        {.rpcName = "UpdateMembershipProfile", .call = operationOf(&R::updateMembershipProfile)},
        {.rpcName = "UpdateMembershipNotificationSettings",
         .call = operationOf(&R::updateMembershipNotificationSettings),
         .shape = Shape::silent},
        {.rpcName = "PrepareAvatarUpload", .call = operationOf(&R::prepareAvatarUpload)},
        {.rpcName = "PrepareAttachmentUpload", .call = operationOf(&R::prepareAttachmentUpload)},
        {.rpcName = "CompleteAttachmentUpload", .call = operationOf(&R::completeAttachmentUpload)},
        {.rpcName = "IssueWorkspaceAttachmentGrant",
         .call = operationOf(&R::issueWorkspaceAttachmentGrant)},
        {.rpcName = "PushListMutations",
         .call = operationOf(&R::pushListMutations),
         .shape = Shape::push},
        {.rpcName = "RequestRecurrenceRepair",
         .call = operationOf(&R::requestRecurrenceRepair),
         .shape = Shape::silent},
        {.rpcName = "PurgeExpiredCompletedTasks",
         .call = operationOf(&R::purgeExpiredCompletedTasks),
         .shape = Shape::silent},
        {.rpcName = "PushTaskMutations",
         .call = operationOf(&R::pushTaskMutations),
         .shape = Shape::push},
    };
    return operations;
}

// The reason makes this an update request, from which the transport takes the version and the
// store address. The message varies, because it decides what notice is offered.
v1::TaskAppErrorDetail updateDetail(const std::string& message) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
    detail.set_minimum_supported_app_version("2.0.0");
    detail.set_store_url("https://store.example/app");
    detail.set_message(message);
    return detail;
}

// Uses the exact type name without a URL prefix, the form that is matched first.
rpc_contract::ErrorDetailPayload payloadOf(const v1::TaskAppErrorDetail& detail) {
    return {.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()};
}

// Runs `task` and gives the RPCFailure it threw; fails the test when it threw nothing else.
template <class T>
std::optional<RPCFailure> failureOf(QCoro::Task<T> task) {
    // Only RPCFailure is caught. Another exception leaves this function and fails the test by
    // itself.
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const RPCFailure& failure) {
        return failure;
    }
    // This does not stop the test, so callers assert has_value() before they read the result.
    ADD_FAILURE() << "the call did not fail";
    return std::nullopt;
}

class TaskAppServiceTransportTest : public GrpcWebPeerTest {
protected:
    // The transport shares tokens_ with the fixture, so a test can change the token or the error
    // after building it and the next call sees the change.
    TaskAppServiceTransport transport(
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadata =
            std::make_shared<const app_logic::ClientMetadata>(testClientMetadata())) {
        return TaskAppServiceTransport(peer_->host(), tokens_, std::move(metadata),
                                       {.network = &network_, .clock = &clock_},
                                       notices_.factory());
    }

    // Builds a context that cannot be cancelled, for tests where only the policy matters.
    static runtime::CallContext under(RPCErrorNotificationPolicy policy) {
        return {.cancellation = {}, .notificationPolicy = policy};
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    std::shared_ptr<FakeIDTokenProvider> tokens_ = std::make_shared<FakeIDTokenProvider>();
    // Tests reset this by assignment while a transport already holds its factory. The factory must
    // therefore keep reaching this member and not a copy of it, or later notices would be lost to
    // the test.
    NoticeRecorder notices_;
};

TEST_F(TaskAppServiceTransportTest, AuthorisedPushCarriesTheBearerTokenAndTheTenClientHeaders) {
    peer_->script({{"*", PeerBehaviour::answer(v1::PushTaskMutationsResponse())}});
    auto rpc = transport();
    v1::PushTaskMutationsRequest request;
    request.add_mutations()->set_local_operation_id("op");
    (void)runtime::runToCompletion(rpc.pushTaskMutations(request, {}));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "/taskapp.v1.TaskAppService/PushTaskMutations");
    EXPECT_EQ(calls[0].request, request.SerializeAsString());
    EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer t");
    // Counting by prefix also catches an extra client header, which looking up the known names
    // would miss.
    int clientHeaders = 0;
    for (const auto& [name, value] : calls[0].headers) {
        clientHeaders += name.starts_with("x-task-app-") ? 1 : 0;
    }
    EXPECT_EQ(clientHeaders, 10);
}

TEST_F(TaskAppServiceTransportTest, EachOperationCallsItsMethodWithItsShape) {
    // Unauthenticated without details: a failure notice under allFailures wherever one is raised.
    peer_->script({{"*", PeerBehaviour::error(16, "who are you")}});
    auto rpc = transport();
    for (const auto& operation : everyOperation()) {
        SCOPED_TRACE(operation.rpcName);
        // Also sets handlersMade back, so the checks below count for this operation alone.
        notices_ = {};
        tokens_->refreshFlags.clear();
        const auto failure =
            failureOf(operation.call(rpc, under(RPCErrorNotificationPolicy::allFailures)));
        ASSERT_TRUE(failure.has_value());
        const auto* rejected = std::get_if<RPCFailure::AuthenticationRejected>(&failure->reason());
        ASSERT_NE(rejected, nullptr);
        EXPECT_EQ(rejected->statusCode, app_logic::RPCStatusCode::unauthenticated);

        // takeCalls empties the peer's record, so the size is 1 in every round and not a running
        // total.
        const auto calls = peer_->takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].path, rpc_contract::methodPath(operation.rpcName));
        // LaunchApp goes out without credentials, and the provider is not even asked for a token.
        if (operation.shape == Shape::launch) {
            EXPECT_FALSE(calls[0].headers.contains("authorization"));
            EXPECT_TRUE(tokens_->refreshFlags.empty());
        } else {
            EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer t");
            // The list must hold exactly one flag, so this checks both that the token was asked
            // for once and whether a refresh was forced. In the table only DeleteAccount forces
            // one.
            EXPECT_EQ(tokens_->refreshFlags, std::vector<bool>{operation.forcesRefresh});
        }
        // A silent operation does not ask the factory for a handler at all, which is stronger than
        // making one and leaving it unused.
        EXPECT_EQ(notices_.handlersMade, operation.shape == Shape::silent ? 0 : 1);
        // A push makes a handler yet offers nothing here, since it reports rejections inside an
        // answer and not the failure of the call.
        const bool raisesFailure =
            operation.shape == Shape::standard || operation.shape == Shape::launch;
        EXPECT_EQ(notices_.texts(), raisesFailure ? std::vector<std::string>{"<failure>"}
                                                  : std::vector<std::string>{});
    }
}

TEST_F(TaskAppServiceTransportTest,
       AnUpdateRequiredErrorWithAMessageIsThatMessageUnderEitherPolicy) {
    auto rpc = transport();
    // A server message is offered under both policies, while the plain failure needs allFailures.
    // The status text, old, is in none of the expected lists: a notice takes its words from the
    // detail.
    const std::vector<std::tuple<std::string, RPCErrorNotificationPolicy, std::vector<std::string>>>
        cases = {{"m", RPCErrorNotificationPolicy::allFailures, {"m"}},
                 {"m", RPCErrorNotificationPolicy::serverMessagesOnly, {"m"}},
                 {"", RPCErrorNotificationPolicy::allFailures, {"<failure>"}},
                 {"", RPCErrorNotificationPolicy::serverMessagesOnly, {}}};
    for (const auto& [message, policy, expected] : cases) {
        SCOPED_TRACE(message + " " + std::to_string(static_cast<int>(policy)));
        notices_ = {};
        // Scripting again in each round replaces the wildcard answer while the transport stays the
        // same.
        peer_->script({{"*", PeerBehaviour::error(9, "old", {payloadOf(updateDetail(message))})}});
        const auto failure = failureOf(rpc.createInvitation({}, under(policy)));
        ASSERT_TRUE(failure.has_value());
        // The reason in the detail decides the kind of failure here, not status 9 that carries it.
        const auto* update = std::get_if<RPCFailure::ClientUpdateRequired>(&failure->reason());
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->minimumSupportedAppVersion, "2.0.0");
        EXPECT_EQ(update->storeURL, "https://store.example/app");
        EXPECT_EQ(notices_.texts(), expected);
    }
}

TEST_F(TaskAppServiceTransportTest, AnEmptyTokenIsRejectedWithoutSendingAnything) {
    tokens_->token = "";
    auto rpc = transport();
    for (const auto policy : {RPCErrorNotificationPolicy::allFailures,
                              RPCErrorNotificationPolicy::serverMessagesOnly}) {
        SCOPED_TRACE(static_cast<int>(policy));
        notices_ = {};
        const auto failure = failureOf(rpc.renameWorkspace({}, under(policy)));
        ASSERT_TRUE(failure.has_value());
        const auto* rejected = std::get_if<RPCFailure::AuthenticationRejected>(&failure->reason());
        ASSERT_NE(rejected, nullptr);
        // The rejection was made on this side, so there is no server status to report. The same
        // failure caused by an answer with status 16 does carry its code.
        EXPECT_FALSE(rejected->statusCode.has_value());
        if (policy == RPCErrorNotificationPolicy::allFailures) {
            ASSERT_EQ(notices_.notices.size(), 1u);
            // Reading index 0 relies on the assertion before it, and std::get throws if the notice
            // is a server message and not a failure.
            const auto& noticed = std::get<RPCFailure>(notices_.notices[0]);
            EXPECT_TRUE(
                std::holds_alternative<RPCFailure::AuthenticationRejected>(noticed.reason()));
        } else {
            EXPECT_TRUE(notices_.notices.empty());
        }
    }
    // Checked once after the loop, so it covers the calls under both policies.
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(TaskAppServiceTransportTest, TokenProviderFailuresAreClassified) {
    auto rpc = transport();
    // A network error while fetching the token counts as offline just like one in the call itself.
    tokens_->error =
        std::make_exception_ptr(NetworkError(NetworkError::Code::networkConnectionLost));
    auto offline = failureOf(rpc.bootstrapAccount({}, {}));
    ASSERT_TRUE(offline.has_value());
    EXPECT_TRUE(std::holds_alternative<RPCFailure::Offline>(offline->reason()));

    // A provider may throw a finished RPCFailure; its reason is kept and not classified anew.
    tokens_->error = std::make_exception_ptr(RPCFailure(RPCFailure::InvalidRequest{}));
    auto same = failureOf(rpc.bootstrapAccount({}, {}));
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(std::holds_alternative<RPCFailure::InvalidRequest>(same->reason()));

    tokens_->error = std::make_exception_ptr(std::runtime_error("keychain locked"));
    auto other = failureOf(rpc.bootstrapAccount({}, {}));
    ASSERT_TRUE(other.has_value());
    const auto* unavailable = std::get_if<RPCFailure::ServiceUnavailable>(&other->reason());
    ASSERT_NE(unavailable, nullptr);
    // rpcFailure alone gives a plain runtime_error no code, so unknown is added on the transport's
    // path before the error is classified.
    EXPECT_EQ(unavailable->statusCode, app_logic::RPCStatusCode::unknown);
    // One notice for each of the three failures. They come under a default context, so its policy
    // offers plain failures too.
    EXPECT_EQ(notices_.texts(), (std::vector<std::string>{"<failure>", "<failure>", "<failure>"}));

    // A cancellation that comes from the provider is no failure: it is passed on as
    // CancellationError and offers no notice. The reset keeps the three earlier notices out of
    // that check.
    notices_ = {};
    tokens_->error = std::make_exception_ptr(runtime::CancellationError());
    EXPECT_THROW(runtime::runToCompletion(rpc.bootstrapAccount({}, {})),
                 runtime::CancellationError);
    EXPECT_TRUE(notices_.notices.empty());
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(TaskAppServiceTransportTest, UnusableClientMetadataIsAnInvalidRequestBeforeSending) {
    // The metadata is read for each call and not when the transport is built, so the refusal
    // appears as a failed call.
    auto rpc = transport(std::make_shared<const RefusingMetadata>());
    const auto failure = failureOf(rpc.registerDevice({}, {}));
    ASSERT_TRUE(failure.has_value());
    const auto* invalid = std::get_if<RPCFailure::InvalidRequest>(&failure->reason());
    ASSERT_NE(invalid, nullptr);
    // The request was refused before sending, so no server detail exists to attach.
    EXPECT_EQ(invalid->detail, nullptr);
    EXPECT_EQ(notices_.texts(), std::vector<std::string>{"<failure>"});
    EXPECT_TRUE(peer_->takeCalls().empty());
}

// The peer took both calls and never answers: it is slow, not out of reach, so neither reads as
// offline.
TEST_F(TaskAppServiceTransportTest,
       AHangingCallEndsAsAServiceFailureWhenTheClockPassesFifteenSeconds) {
    peer_->script({{"*", PeerBehaviour::hang()}});
    auto rpc = transport();
    // Both calls start before the clock moves, so their limits are measured from the same moment.
    auto general = rpc.bootstrapAccount({}, {});
    auto extraction = rpc.extractTaskCandidates({}, {});
    // Until the peer holds both calls, running out of time could mean that the server was not
    // reached, which is a different failure.
    ASSERT_TRUE(peer_->awaitCalls(2));
    clock_.advanceBy(15000);
    ASSERT_TRUE(general.isReady());
    // Extraction is given longer than the other call: at 15000 ms it must still be waiting.
    EXPECT_FALSE(extraction.isReady());
    const auto failure = failureOf(std::move(general));
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(std::holds_alternative<RPCFailure::ServiceUnavailable>(failure->reason()));

    // Brings the clock to 15000 + 55000 = 70000 ms, by which extraction must have ended too. The
    // test fixes its limit only to somewhere after 15 s and up to 70 s.
    clock_.advanceBy(55000);
    const auto extractionFailure = failureOf(std::move(extraction));
    ASSERT_TRUE(extractionFailure.has_value());
    EXPECT_TRUE(
        std::holds_alternative<RPCFailure::ServiceUnavailable>(extractionFailure->reason()));
    EXPECT_EQ(notices_.texts(), (std::vector<std::string>{"<failure>", "<failure>"}));
}

TEST_F(TaskAppServiceTransportTest, ACallCancelledInFlightEndsCancelledWithoutNotice) {
    peer_->script({{"*", PeerBehaviour::hang()}});
    auto rpc = transport();
    // The rows are BootstrapAccount, UpdateMembershipNotificationSettings and PushTaskMutations,
    // one each of the standard, silent and push shapes. The braced list holds copies that live for
    // the whole loop, so each closure outlasts its pending call.
    for (const auto& operation :
         {everyOperation()[2], everyOperation()[16], everyOperation()[24]}) {
        SCOPED_TRACE(operation.rpcName);
        runtime::CancellationSource cancellation;
        auto pending =
            operation.call(rpc, {.cancellation = cancellation.token(),
                                 .notificationPolicy = RPCErrorNotificationPolicy::allFailures});
        // Once the call has arrived it is taken off the record, so that the next round waits for
        // its own call and is not satisfied by this one.
        ASSERT_TRUE(peer_->awaitCalls(1));
        (void)peer_->takeCalls();
        cancellation.cancel();
        EXPECT_THROW(runtime::runToCompletion(std::move(pending)), runtime::CancellationError);
    }
    // allFailures was in force for each call, so the lack of notices comes from the cancellation
    // and not from the policy.
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(TaskAppServiceTransportTest, RefusalsInsideAnswersAreReturnedWithTheirMessages) {
    // Both answers are successful calls that carry a refusal inside. They differ in the notice:
    // the launch offers its message, the extraction leaves it to the caller.
    v1::LaunchAppResponse launch;
    launch.mutable_update_required()->set_message("please update");
    v1::ExtractTaskCandidatesResponse extraction;
    extraction.mutable_rejected()->set_message("nothing found");
    peer_->script({{"LaunchApp", PeerBehaviour::answer(launch)},
                   {"ExtractTaskCandidates", PeerBehaviour::answer(extraction)}});
    auto rpc = transport();
    const auto launched = runtime::runToCompletion(rpc.launchApp({}, {}));
    // Comparing the serialised bytes shows that the refusal is returned whole and not turned into
    // an exception.
    EXPECT_EQ(launched.SerializeAsString(), launch.SerializeAsString());
    EXPECT_EQ(notices_.texts(), std::vector<std::string>{"please update"});

    notices_ = {};
    const auto extracted = runtime::runToCompletion(rpc.extractTaskCandidates({}, {}));
    EXPECT_EQ(extracted.SerializeAsString(), extraction.SerializeAsString());
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(TaskAppServiceTransportTest, APushReportsOnlyTheNonEmptyRejectionsWhateverThePolicy) {
    // Of the four results, the first, third and fourth are rejected, but the third has no message
    // set and the second was applied. That leaves first and fourth as notices.
    v1::PushTaskMutationsResponse response;
    response.add_results()->mutable_rejected()->set_message("first");
    response.add_results()->mutable_applied();
    response.add_results()->mutable_rejected();
    response.add_results()->mutable_rejected()->set_message("fourth");
    peer_->script({{"*", PeerBehaviour::answer(response)}});
    auto rpc = transport();
    const auto answer = runtime::runToCompletion(
        rpc.pushTaskMutations({}, under(RPCErrorNotificationPolicy::allFailures)));
    EXPECT_EQ(answer.SerializeAsString(), response.SerializeAsString());
    EXPECT_EQ(notices_.texts(), (std::vector<std::string>{"first", "fourth"}));
}

// The peer's own scripts, which later suites lean on: acknowledging every mutation of a push under
// its own operation id, and a sequence of behaviours, one per call, the last repeating.
TEST_F(TaskAppServiceTransportTest, ThePeerAcknowledgesEveryPushedMutationAndPlaysASequenceInTurn) {
    // Each method has its own script, so the list push does not use up a step of the task
    // sequence.
    peer_->script(
        {{"PushTaskMutations", PeerBehaviour::sequence({PeerBehaviour::error(14, "not yet"),
                                                        PeerBehaviour::acknowledgeAll()})},
         {"PushListMutations", PeerBehaviour::acknowledgeAll()}});
    auto rpc = transport();
    v1::PushTaskMutationsRequest tasks;
    tasks.add_mutations()->set_local_operation_id("op-a");
    tasks.add_mutations()->set_local_operation_id("op-b");
    v1::PushListMutationsRequest lists;
    lists.add_mutations()->set_local_operation_id("op-list");

    // Takes the first step of the sequence, the error with status 14.
    EXPECT_TRUE(failureOf(rpc.pushTaskMutations(tasks, {})).has_value());
    std::vector<v1::PushTaskMutationsResponse> answers;
    // The first round reaches the acknowledgement, and the second finds the sequence at its end
    // and gets that last step again.
    for (int call = 0; call < 2; ++call) {
        answers.push_back(runtime::runToCompletion(rpc.pushTaskMutations(tasks, {})));
    }
    const auto listAnswer = runtime::runToCompletion(rpc.pushListMutations(lists, {}));

    // Results come in the order of the mutations, each under its own id: op-a at 0 and op-b at 1.
    // A caller can match them by id or by position.
    for (const auto& answer : answers) {
        ASSERT_EQ(answer.results_size(), 2);
        EXPECT_EQ(answer.results(0).local_operation_id(), "op-a");
        EXPECT_EQ(answer.results(1).local_operation_id(), "op-b");
        EXPECT_TRUE(answer.results(1).applied().has_no_projection_change());
    }
    ASSERT_EQ(listAnswer.results_size(), 1);
    EXPECT_EQ(listAnswer.results(0).local_operation_id(), "op-list");
    EXPECT_TRUE(listAnswer.results(0).applied().has_no_projection_change());
}

}  // namespace
}  // namespace quorla::rpc
