/*
 * Checks that ClientUpdateReportingRPC passes calls through to the TaskAppRPC it wraps and hands a
 * client-update requirement to a reporter callback before the caller sees the failure. Each
 * operation is described once as an Operation, whose closures hide the request and response types
 * so that one loop can run them all. A Fixture puts the wrapper between the test and a fake that
 * is given its answer or failure before the call and records what reached it. Requests and
 * responses are told apart by marks, and failures by the identity of the exception object.
 */
#include "AppLogic/RPC/ClientUpdateReportingRPC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/maintenance.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic {
namespace client_update_reporting_rpc_test {

namespace v1 = taskapp::v1;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using testing::thrownException;

// Equals the policy the wrapper should build from updateRequired(). The two literals must stay in
// step, because the tests compare recorded reports with this value.
const ClientUpdatePolicy kPolicy{.minimumSupportedAppVersion = "2.0.0",
                                 .storeUrl = "https://example.invalid/app"};

// Gives a pointer rather than throwing, so a test can hand it to the fake and later compare it
// with what came out. Each call makes a new exception object, and two results never compare equal.
std::exception_ptr updateRequired() {
    return std::make_exception_ptr(RPCFailure(RPCFailure::ClientUpdateRequired{
        .minimumSupportedAppVersion = "2.0.0", .storeURL = "https://example.invalid/app"}));
}

// Tells one message from another of its type: an unknown varint field carrying `mark`.
template <class Message>
Message marked(std::uint64_t mark) {
    // Unknown fields are kept by serialization, so this works for any message type without knowing
    // its own fields. Two messages of one type marked 5 and 7 differ in their bytes.
    Message message;
    message.GetReflection()->MutableUnknownFields(&message)->AddVarint(999, mark);
    return message;
}

// Takes the request by const reference and the context by value, as the interface methods do.
// Response and Request can be deduced from the method pointer alone, as long as the method is not
// overloaded.
template <class Response, class Request>
using Member = QCoro::Task<Response> (TaskAppRPC::*)(const Request&, runtime::CallContext);

template <class Response, class Request>
QCoro::Task<std::string> callMarked(TaskAppRPC& rpc, Member<Response, Request> member,
                                    std::uint64_t mark, runtime::CallContext context) {
    // The marked request is a temporary that dies at the end of this statement, before the await
    // below. An operation that still needs it after suspending must have its own copy.
    auto calling = (rpc.*member)(marked<Request>(mark), std::move(context));
    const auto response = co_await std::move(calling);
    co_return response.SerializeAsString();
}

// One operation of the interface, called with a marked request (answering the response's bytes)
// and answered on the fake with a marked response (giving its bytes).
struct Operation {
    // The name under which the fake records the call and accepts a failure, such as
    // "PushTaskMutations".
    std::string method;
    // Whether an update requirement from this operation should reach the reporter. It describes
    // the expected result and is not passed to the wrapper.
    bool reports = true;
    std::function<QCoro::Task<std::string>(TaskAppRPC&, std::uint64_t, runtime::CallContext)> call;
    // Has to run before `call`, so that the fake has a response ready. The bytes it returns are
    // what the caller should receive.
    std::function<std::string(testing::FakeTaskAppRPC&, std::uint64_t)> answer;
    std::function<std::string(std::uint64_t)> requestBytes;
};

template <class Response, class Request>
Operation operationOf(Member<Response, Request> member, bool reports = true) {
    std::string method = Response::descriptor()->name();
    // Derives the method name from the response type: "LaunchAppResponse" has 17 characters, and
    // dropping the 8 of "Response" leaves "LaunchApp". A response type whose name does not end
    // that way would get a wrong name here.
    method.resize(method.size() - std::string_view("Response").size());
    return {
        .method = method,
        .reports = reports,
        .call =
            [member](TaskAppRPC& rpc, std::uint64_t mark, runtime::CallContext context) {
                // The method pointer is captured by value because the closure outlives
                // operationOf. The wrapper goes in by reference and must live until the returned
                // task has finished.
                return callMarked(rpc, member, mark, std::move(context));
            },
        .answer =
            [](testing::FakeTaskAppRPC& fake, std::uint64_t mark) {
                auto response = marked<Response>(mark);
                fake.answer(response);
                return response.SerializeAsString();
            },
        .requestBytes =
            [](std::uint64_t mark) { return marked<Request>(mark).SerializeAsString(); },
    };
}

std::vector<Operation> allOperations() {
    using R = TaskAppRPC;
    // The three entries with false are operations whose update requirement is passed to the caller
    // without a report. A new interface method needs an entry here and a higher count in the
    // forwarding test.
    return {
        operationOf(&R::extractTaskCandidates),
        operationOf(&R::launchApp, false),
        operationOf(&R::bootstrapAccount),
        operationOf(&R::deleteAccount),
        operationOf(&R::registerDevice),
        operationOf(&R::submitSupportRequest),
        operationOf(&R::ensurePersonalWorkspace),
        operationOf(&R::createSharedWorkspace),
        operationOf(&R::renameWorkspace),
        operationOf(&R::updateWorkspaceImageCompression),
        operationOf(&R::removeWorkspaceMember),
        operationOf(&R::leaveWorkspace),
        operationOf(&R::deleteWorkspace),
        operationOf(&R::createInvitation),
        operationOf(&R::acceptInvitation),
        operationOf(&R::updateMembershipProfile),
        operationOf(&R::updateMembershipNotificationSettings),
        operationOf(&R::prepareAvatarUpload),
        operationOf(&R::prepareAttachmentUpload),
        operationOf(&R::completeAttachmentUpload),
        operationOf(&R::issueWorkspaceAttachmentGrant),
        operationOf(&R::pushListMutations),
        operationOf(&R::requestRecurrenceRepair, false),
        operationOf(&R::purgeExpiredCompletedTasks, false),
        operationOf(&R::pushTaskMutations),
    };
}

// The reporter captures `this`, so a Fixture must stay where it was built and not be copied or
// moved. `rpc` comes last because it is built from `fake` and its reporter uses the members above
// it.
struct Fixture {
    std::shared_ptr<testing::FakeTaskAppRPC> fake = std::make_shared<testing::FakeTaskAppRPC>();
    std::vector<ClientUpdatePolicy> reports;
    // While set, each report waits for it.
    std::optional<runtime::Promise<>> reportGate;
    ClientUpdateReportingRPC rpc{fake, [this](ClientUpdatePolicy policy) -> QCoro::Task<void> {
                                     // Recorded before the gate is awaited, so a test can see that
                                     // a report has begun while it is still held up.
                                     reports.push_back(std::move(policy));
                                     if (reportGate) {
                                         auto waiting = reportGate->wait();
                                         co_await std::move(waiting);
                                     }
                                 }};
};

TEST(ClientUpdateReportingRPCTest, EveryOperationForwardsItsRequestContextAndResponseUnchanged) {
    const auto operations = allOperations();
    // Fails when the list and this count drift apart, so an entry cannot be dropped unnoticed.
    ASSERT_EQ(operations.size(), 25u);
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.method);
        Fixture fixture;
        runtime::CancellationSource source;
        // The response is marked 7 and the request 5, so a mix-up of the two or a message built
        // afresh would show in the bytes.
        const auto answered = operation.answer(*fixture.fake, 7);

        const auto received = runToCompletion(operation.call(
            fixture.rpc, 5,
            {.cancellation = source.token(),
             .notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly}));

        EXPECT_EQ(received, answered);
        // Must stop the test when it fails, since the next line indexes the first call.
        ASSERT_EQ(fixture.fake->calls().size(), 1u);
        const auto& call = fixture.fake->calls()[0];
        EXPECT_EQ(call.method, operation.method);
        EXPECT_EQ(call.request->SerializeAsString(), operation.requestBytes(5));
        EXPECT_EQ(call.context.notificationPolicy,
                  runtime::RPCErrorNotificationPolicy::serverMessagesOnly);
        // Cancelling only after the call shows that the recorded token is still tied to this
        // source. A fresh token or a copied flag would stay uncancelled.
        source.cancel();
        EXPECT_TRUE(call.context.cancellation.isCancelled());
        EXPECT_TRUE(fixture.reports.empty());
    }
}

// Runs 25 operations against 4 failures, 100 cases in all. A report is expected in 22 of them: the
// update requirement on each operation that reports.
TEST(ClientUpdateReportingRPCTest, OnlyAnUpdateRequirementOfAReportingOperationIsReported) {
    const std::vector<std::pair<std::string, std::exception_ptr>> failures = {
        {"update required", updateRequired()},
        {"offline", std::make_exception_ptr(RPCFailure(RPCFailure::Offline{}))},
        {"authentication rejected",
         std::make_exception_ptr(RPCFailure(RPCFailure::AuthenticationRejected{}))},
        {"not a server failure", std::make_exception_ptr(std::runtime_error("disk"))},
    };
    for (const auto& operation : allOperations()) {
        for (const auto& [name, failure] : failures) {
            SCOPED_TRACE(operation.method + ", " + name);
            Fixture fixture;
            fixture.fake->fail(operation.method, failure);

            const auto thrown = thrownException(operation.call(fixture.rpc, 1, {}));

            // Exception pointers are equal only when they refer to the same object, so catching
            // the failure and throwing a copy would not pass.
            EXPECT_EQ(thrown, failure) << "the caller gets the very object the call threw";
            // For example, LaunchApp failing with "update required" gives false here, since its
            // `reports` is false, and the list must stay empty.
            const bool reported = operation.reports && name == "update required";
            EXPECT_EQ(fixture.reports,
                      reported ? std::vector{kPolicy} : std::vector<ClientUpdatePolicy>{});
        }
    }
}

TEST(ClientUpdateReportingRPCTest, TheFailureWaitsForTheReportAndConcurrentFailuresReportEach) {
    Fixture fixture;
    // The gate has to be in place before the calls start, otherwise the reports would finish at
    // once and nothing would be left waiting.
    fixture.reportGate.emplace();
    fixture.fake->fail("PushTaskMutations", updateRequired());
    fixture.fake->fail("DeleteAccount", updateRequired());

    auto push = runtime::spawn(
        [&] { return fixture.rpc.pushTaskMutations(v1::PushTaskMutationsRequest{}, {}); });
    auto deletion =
        runtime::spawn([&] { return fixture.rpc.deleteAccount(v1::DeleteAccountRequest{}, {}); });
    // Lets both calls run as far as they can, which is to the gate inside the reporter.
    runUntilIdle();

    // Two equal policies are expected: a report still in progress must not absorb a second one
    // with the same content.
    EXPECT_EQ(fixture.reports, (std::vector{kPolicy, kPolicy}));
    EXPECT_FALSE(push.isFinished());
    EXPECT_FALSE(deletion.isFinished());

    // Resolving once releases both waiting reports, and only then may the two calls finish with
    // their failures.
    fixture.reportGate->resolve();
    // The handle is a parameter of the coroutine, so it is kept in the coroutine's own frame while
    // the value is awaited.
    EXPECT_THROW(
        runToCompletion([](auto handle) -> QCoro::Task<void> { co_await handle.value(); }(push)),
        RPCFailure);
    EXPECT_THROW(runToCompletion(
                     [](auto handle) -> QCoro::Task<void> { co_await handle.value(); }(deletion)),
                 RPCFailure);
}

TEST(ClientUpdateReportingRPCTest, ADeletionRefusedInsideItsAnswerIsReturnedWithoutAReport) {
    Fixture fixture;
    v1::DeleteAccountResponse refused;
    // Touching the submessage is enough to select it; it needs no content for has_rejected() to be
    // true.
    refused.mutable_rejected();
    fixture.fake->answer(refused);

    const auto response =
        runToCompletion(fixture.rpc.deleteAccount(v1::DeleteAccountRequest{}, {}));

    // A refusal carried in the response is an ordinary return value, so the call completes without
    // throwing and the reporter is not involved.
    EXPECT_TRUE(response.has_rejected());
    EXPECT_TRUE(fixture.reports.empty());
}

}  // namespace client_update_reporting_rpc_test
}  // namespace quorla::app_logic
