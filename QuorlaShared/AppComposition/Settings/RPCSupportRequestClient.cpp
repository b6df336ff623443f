/*
 * Submits a support request in two awaited steps, collecting diagnostics and then calling the
 * server. Each step catches its exception into `failure` and turns it into a result after the
 * block, so the caller gets a value either way. SupportRequestRPCLogic builds the request and
 * translates the response.
 */
#include "AppComposition/Settings/RPCSupportRequestClient.h"

#include <exception>
#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "AppLogic/Support/SupportRequestRPCLogic.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::app_composition {

using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;

RPCSupportRequestClient::RPCSupportRequestClient(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                                 CollectDiagnostics collectDiagnostics)
    : rpc_(std::move(rpc)), collectDiagnostics_(std::move(collectDiagnostics)) {}

QCoro::Task<SupportRequestClientResult> RPCSupportRequestClient::submit(
    app_logic::SupportRequestSubmission submission, runtime::CallContext context) {
    // Copies in the frame: the client may go while the call runs.
    const auto rpc = rpc_;
    const CollectDiagnostics collectDiagnostics = collectDiagnostics_;
    std::optional<app_logic::SupportRequestDiagnostics> diagnostics;
    std::exception_ptr failure;
    // Diagnostics are required: if collecting them throws, the submission ends with a failure and
    // nothing is sent.
    try {
        diagnostics = co_await collectDiagnostics();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return SupportRequestClientResult::failure(
            app_logic::SupportRequestRPCLogic::failure(failure));
    }
    // `diagnostics` is surely set here, since a failed collection has already returned.
    const auto request = app_logic::SupportRequestRPCLogic::request(submission, *diagnostics);
    std::optional<taskapp::v1::SubmitSupportRequestResponse> response;
    try {
        response = co_await rpc->submitSupportRequest(request, std::move(context));
    } catch (...) {
        failure = std::current_exception();
    }
    // The earlier failure returned, so an exception held here comes from the server call.
    if (failure) {
        // The handled check comes first, because the general mapping would otherwise decide the
        // result for an error the user has already been told about.
        co_return SupportRequestClientResult::failure(
            app_logic::RPCErrorPresentation::isHandled(failure)
                ? SupportRequestClientError::rpcNoticeHandled
                : app_logic::SupportRequestRPCLogic::failure(failure));
    }
    co_return app_logic::SupportRequestRPCLogic::response(*response);
}

}  // namespace quorla::app_composition
