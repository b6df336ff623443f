/*
 * Compares the `TaskAppRPC` interface with the protobuf service descriptor, then checks the
 * scripted fake that implements it. The first test makes no call: it reads message types from
 * member pointers and looks each method up in the descriptor. The fake's tests run each returned
 * coroutine with `runToCompletion`, then read `calls()` to see what was recorded. Answers have to
 * be scripted before the call that uses them.
 */
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "RPCContract/MethodPaths.h"
#include "Runtime/CancellationError.h"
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
namespace {

namespace v1 = taskapp::v1;
using runtime::runToCompletion;

// An operation of the interface with the message types its signature names.
struct Operation {
    std::string name;
    std::string requestType;
    std::string responseType;
};

// Deduces both message types from the member pointer, so the names in the table come from the real
// signature and can't drift from it. Only the pointer's type is used, hence no parameter name. A
// method that doesn't take a const request reference and a `CallContext`, or doesn't return a
// `QCoro::Task`, fails to compile here.
template <class Response, class Request>
Operation operation(std::string name,
                    QCoro::Task<Response> (TaskAppRPC::*)(const Request&, runtime::CallContext)) {
    return {std::move(name), Request::descriptor()->full_name(),
            Response::descriptor()->full_name()};
}

TEST(TaskAppRPCTest, EveryOperationIsTheServiceMethodOfItsNameWithItsMessages) {
    // Written by hand, since the language offers no way to list the methods of a class. A new
    // operation needs its own row here and a higher count below.
    const std::vector<Operation> operations = {
        operation("extractTaskCandidates", &TaskAppRPC::extractTaskCandidates),
        operation("launchApp", &TaskAppRPC::launchApp),
        operation("bootstrapAccount", &TaskAppRPC::bootstrapAccount),
        operation("deleteAccount", &TaskAppRPC::deleteAccount),
        operation("registerDevice", &TaskAppRPC::registerDevice),
        operation("submitSupportRequest", &TaskAppRPC::submitSupportRequest),
        operation("ensurePersonalWorkspace", &TaskAppRPC::ensurePersonalWorkspace),
        operation("createSharedWorkspace", &TaskAppRPC::createSharedWorkspace),
        operation("renameWorkspace", &TaskAppRPC::renameWorkspace),
        operation("updateWorkspaceImageCompression", &TaskAppRPC::updateWorkspaceImageCompression),
        operation("removeWorkspaceMember", &TaskAppRPC::removeWorkspaceMember),
        operation("leaveWorkspace", &TaskAppRPC::leaveWorkspace),
        operation("deleteWorkspace", &TaskAppRPC::deleteWorkspace),
        operation("createInvitation", &TaskAppRPC::createInvitation),
        operation("acceptInvitation", &TaskAppRPC::acceptInvitation),
        operation("updateMembershipProfile", &TaskAppRPC::updateMembershipProfile),
        operation("updateMembershipNotificationSettings",
                  &TaskAppRPC::updateMembershipNotificationSettings),
        operation("prepareAvatarUpload", &TaskAppRPC::prepareAvatarUpload),
        operation("prepareAttachmentUpload", &TaskAppRPC::prepareAttachmentUpload),
        operation("completeAttachmentUpload", &TaskAppRPC::completeAttachmentUpload),
        operation("issueWorkspaceAttachmentGrant", &TaskAppRPC::issueWorkspaceAttachmentGrant),
        operation("pushListMutations", &TaskAppRPC::pushListMutations),
        operation("requestRecurrenceRepair", &TaskAppRPC::requestRecurrenceRepair),
        operation("purgeExpiredCompletedTasks", &TaskAppRPC::purgeExpiredCompletedTasks),
        operation("pushTaskMutations", &TaskAppRPC::pushTaskMutations),
    };
    // Pins the length of the table, so a row lost or added in an edit stops the test before the
    // loop.
    ASSERT_EQ(operations.size(), 25u);
    const auto& service = rpc_contract::taskAppServiceDescriptor();
    for (const auto& [name, requestType, responseType] : operations) {
        SCOPED_TRACE(name);
        // The service's method names start with a capital where the C++ ones don't: `launchApp`
        // becomes `LaunchApp`, with the path `/taskapp.v1.TaskAppService/LaunchApp`.
        // `std::toupper` returns an int, and without the cast there would be no `+` that joins it
        // to a string.
        const std::string method = static_cast<char>(std::toupper(name.front())) + name.substr(1);
        EXPECT_EQ(rpc_contract::methodPath(method), "/taskapp.v1.TaskAppService/" + method);
        const auto* descriptor = service.FindMethodByName(method);
        // Has to be an ASSERT, because the next two checks dereference the descriptor.
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->input_type()->full_name(), requestType);
        EXPECT_EQ(descriptor->output_type()->full_name(), responseType);
    }
}

TEST(FakeTaskAppRPCTest, AnswersEachMethodInScriptedOrderAndRecordsTheCalls) {
    testing::FakeTaskAppRPC rpc;
    v1::PushTaskMutationsResponse first;
    first.add_results()->set_local_operation_id("op-1");
    // An answer is scripted with the response message alone, while a failure names its method. The
    // first answer holds one result and the second none, so the result count shows which of them a
    // call received.
    rpc.answer(first);
    rpc.answer(v1::PushTaskMutationsResponse());
    // Stored as an `exception_ptr` so that the failure can surface later, when the matching call
    // is run, and still be caught by its type.
    rpc.fail("PushListMutations", std::make_exception_ptr(RPCFailure::classify(
                                      std::nullopt, {}, nullptr, /*isNetworkFailure=*/true)));
    v1::PushTaskMutationsRequest request;
    request.add_mutations()->set_local_operation_id("op-1");
    // This policy goes with the first call only and is read back from its record, which shows that
    // the context is kept along with the request.
    const runtime::CallContext quiet{.notificationPolicy =
                                         runtime::RPCErrorNotificationPolicy::serverMessagesOnly};

    EXPECT_EQ(
        runToCompletion(rpc.pushTaskMutations(request, quiet)).results(0).local_operation_id(),
        "op-1");
    EXPECT_EQ(runToCompletion(rpc.pushTaskMutations(request, {})).results_size(), 0);
    EXPECT_THROW(runToCompletion(rpc.pushListMutations(v1::PushListMutationsRequest(), {})),
                 RPCFailure);
    // Nothing was scripted for this method, so the call ends in `std::logic_error` instead of a
    // default response. It is recorded all the same, as the fourth call.
    EXPECT_THROW(runToCompletion(rpc.launchApp(v1::LaunchAppRequest(), {})), std::logic_error);

    ASSERT_EQ(rpc.calls().size(), 4u);
    EXPECT_EQ(rpc.calls()[0].method, "PushTaskMutations");
    // The record holds the request through a base type. A cast to a reference throws
    // `std::bad_cast` on a wrong type, so a mismatch fails the test rather than yielding null.
    EXPECT_EQ(
        dynamic_cast<const v1::PushTaskMutationsRequest&>(*rpc.calls()[0].request).mutations_size(),
        1);
    EXPECT_EQ(rpc.calls()[0].context.notificationPolicy,
              runtime::RPCErrorNotificationPolicy::serverMessagesOnly);
    EXPECT_EQ(rpc.calls()[2].method, "PushListMutations");
    EXPECT_EQ(rpc.calls()[3].method, "LaunchApp");
}

TEST(FakeTaskAppRPCTest, ACancelledCallEndsWithCancellationAndIsNotSent) {
    testing::FakeTaskAppRPC rpc;
    rpc.answer(v1::PushTaskMutationsResponse());
    runtime::CancellationSource cancellation;
    // Cancelled before the call is made, so the call meets a token that is already cancelled.
    cancellation.cancel();

    EXPECT_THROW(runToCompletion(rpc.pushTaskMutations(v1::PushTaskMutationsRequest(),
                                                       {.cancellation = cancellation.token()})),
                 runtime::CancellationError);
    EXPECT_TRUE(rpc.calls().empty());
    // The cancelled call must not use up the scripted answer. Had it done so, this second call
    // would find nothing scripted and throw, as `launchApp` does in the test above.
    EXPECT_NO_THROW(runToCompletion(rpc.pushTaskMutations(v1::PushTaskMutationsRequest(), {})));
}

}  // namespace
}  // namespace quorla::app_logic
