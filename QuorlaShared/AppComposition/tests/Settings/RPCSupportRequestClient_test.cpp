/*
 * Submits support requests through a real client and a real diagnostics source, with a fake RPC at
 * the far end. The client first collects diagnostics for "u1" and only then makes its call, so a
 * failure while collecting means that nothing is sent. Tests queue an answer or an error on the
 * fake, run submit() to its end, and compare the result, the request that was recorded and the
 * context it travelled in. A status read can be held open to change the account in the middle of a
 * submission.
 */
#include "AppComposition/Settings/RPCSupportRequestClient.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::app_composition {
namespace rpc_support_request_client_test {

using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;
using runtime::runToCompletion;

// Says the notice of its failure was not shown.
class UnshownNoticeError final : public app_logic::RPCNoticeHandledError {
public:
    [[nodiscard]] bool rpcNoticeHandled() const noexcept override { return false; }
};

taskapp::v1::SubmitSupportRequestResponse submitted() {
    taskapp::v1::SubmitSupportRequestResponse response;
    // The message is empty, but taking the mutable accessor marks it as set. Without this line the
    // response would be the same as the "no result" case, which counts as a failure.
    response.mutable_submitted();
    return response;
}

taskapp::v1::SubmitSupportRequestResponse rejected() {
    taskapp::v1::SubmitSupportRequestResponse response;
    response.mutable_rejected()->set_message("Too many requests");
    return response;
}

class RPCSupportRequestClientTest : public ::testing::Test {
protected:
    RPCSupportRequestClientTest() {
        // The account the client asks about must be installed before a submission. The returned id
        // is dropped here, so a test that needs to clear the account installs it again.
        source.install(
            {"u1"},
            []() -> QCoro::Task<SupportRequestDiagnosticsSource::LocalState> {
                SupportRequestDiagnosticsSource::LocalState local;
                local.sizeBytes = 4096;
                co_return local;
            },
            [](bool) -> QCoro::Task<void> { co_return; });
    }

    SupportRequestClientResult submit(runtime::CallContext context = {},
                                      app_logic::SupportRequestSubmission submission = {
                                          .draft = {.message = "The list is gone"},
                                          .operationId = "op-1"}) {
        // Runs the loop until the submission ends, so it cannot be used while the status read is
        // held; such a test calls the client itself.
        return runToCompletion(client.submit(std::move(submission), std::move(context)));
    }

    // Stands at 0 ms, which the diagnostics print as "1970-01-01T00:00:00.000Z".
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(0);
    app_logic::testing::FakeAsyncCall<std::int64_t> authorizationStatus{"authorizationStatus"};
    // Looked at when a status read begins, so it has to be set before submitting. While false the
    // read answers 1 without waiting.
    bool heldStatus = false;
    // A coroutine lambda reaches its captures through the closure object, so that object has to
    // live until the read is finished. The two members it uses are declared above it for the same
    // reason.
    SupportRequestDiagnosticsSource source{clock, [this]() -> QCoro::Task<std::int64_t> {
                                               if (heldStatus) {
                                                   co_return co_await authorizationStatus.call();
                                               }
                                               co_return 1;
                                           }};
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    // Built last, because its closure collects from `source`.
    RPCSupportRequestClient client{rpc,
                                   [this] { return source.collect("u1", std::nullopt, false); }};
};

TEST_F(RPCSupportRequestClientTest, SendsTheRequestWithItsDiagnosticsInTheCallersContext) {
    rpc->answer(submitted());
    runtime::CancellationSource cancellation;

    EXPECT_EQ(
        submit({.cancellation = cancellation.token(),
                .notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly}),
        SupportRequestClientResult::success());

    ASSERT_EQ(rpc->calls().size(), 1U);
    const auto& call = rpc->calls().front();
    // The fake keeps the request as a general message; the cast to a reference throws if the
    // client sent another type.
    const auto& request =
        dynamic_cast<const taskapp::v1::SubmitSupportRequestRequest&>(*call.request);
    EXPECT_EQ(request.operation_id(), "op-1");
    EXPECT_EQ(request.message(), "The list is gone");
    // The size given by the account installed in the constructor, which shows that the diagnostics
    // in the request come from the local state.
    EXPECT_EQ(request.diagnostics().local_db_size_bytes(), 4096U);
    EXPECT_EQ(request.diagnostics().generated_at(), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(call.context.notificationPolicy,
              runtime::RPCErrorNotificationPolicy::serverMessagesOnly);
    EXPECT_FALSE(call.context.cancellation.isCancelled());
    // Cancelled after the call has ended, just to show that the recorded token is tied to the
    // caller's own source: it reads false before this line and true after it.
    cancellation.cancel();
    EXPECT_TRUE(call.context.cancellation.isCancelled());
}

TEST_F(RPCSupportRequestClientTest, AnswersAndFailuresOfTheCall) {
    struct Case {
        const char* name;
        std::optional<taskapp::v1::SubmitSupportRequestResponse> response;
        std::exception_ptr error;
        SupportRequestClientError expected;
    };
    // A row has either a response or an error. A rejection and an RPCFailure both map to
    // rpcNoticeHandled, so the interface need not report them again, while an empty response and
    // an error that says its notice was not shown both map to unexpected.
    const std::vector<Case> cases{
        {"rejected", rejected(), nullptr, SupportRequestClientError::rpcNoticeHandled},
        {"no result", taskapp::v1::SubmitSupportRequestResponse{}, nullptr,
         SupportRequestClientError::unexpected},
        {"failure already shown", std::nullopt,
         std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{})),
         SupportRequestClientError::rpcNoticeHandled},
        {"failure not shown", std::nullopt, std::make_exception_ptr(UnshownNoticeError{}),
         SupportRequestClientError::unexpected},
        {"client metadata", std::nullopt,
         std::make_exception_ptr(
             app_logic::ClientMetadataError(app_logic::ClientMetadataField::appVersion)),
         SupportRequestClientError::configuration},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // One answer or failure is queued for the one submission made in this round, so no row
        // leaves anything behind for the next.
        if (row.response) {
            rpc->answer(*row.response);
        } else {
            rpc->fail("SubmitSupportRequest", row.error);
        }

        EXPECT_EQ(submit(), SupportRequestClientResult::failure(row.expected));
    }
}

TEST_F(RPCSupportRequestClientTest, AnAccountClearedWhileTheSettingsAreReadFailsUnsent) {
    // Replaces the constructor's installation in order to have the id that clear() needs.
    const QUuid installed = source.install(
        {"u1"}, []() -> QCoro::Task<SupportRequestDiagnosticsSource::LocalState> { co_return {}; },
        [](bool) -> QCoro::Task<void> { co_return; });
    // Has to come before the submission, or the status read would answer at once and leave no
    // moment at which to clear the account.
    heldStatus = true;
    auto submitting = client.submit({.draft = {.message = "Hello"}, .operationId = "op-2"}, {});
    // The submission is now in the middle of collecting, with the account already chosen and the
    // request not yet sent.
    ASSERT_TRUE(runtime::runUntil([&] { return authorizationStatus.waiting() == 1; }));

    source.clear(installed);
    // A status that is valid in itself, so the failure can only come from the account having been
    // cleared.
    authorizationStatus.answer(2);

    EXPECT_EQ(runToCompletion(std::move(submitting)),
              SupportRequestClientResult::failure(SupportRequestClientError::unexpected));
    EXPECT_TRUE(rpc->calls().empty());
}

}  // namespace rpc_support_request_client_test
}  // namespace quorla::app_composition
