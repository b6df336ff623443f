/*
 * Runs the server's launch call and turns its answer or exception into a LaunchAppResult. The
 * controller only hands its RPC interface to a free coroutine, which awaits the call and then
 * passes a caught exception to the failure mapping or the response to the contract's reader.
 */
#include "AppLogic/ClientUpdate/LaunchAppController.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "AppLogic/Bootstrap/BootstrapErrorCodes.h"
#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "RPCContract/Launch/LaunchAppReading.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace {

const char* launchFailureReason(const RPCFailure& failure) {
    return std::visit(
        [](const auto& reason) -> const char* {
            using Reason = std::decay_t<decltype(reason)>;
            if constexpr (std::is_same_v<Reason, RPCFailure::AuthenticationRejected>) {
                return kAuthenticationRejected;
            } else if constexpr (std::is_same_v<Reason, RPCFailure::InvalidRequest>) {
                return kInvalidRequest;
            } else if constexpr (std::is_same_v<Reason, RPCFailure::ClientUpdateRequired>) {
                // No thrown failure becomes `updateRequired`, so an exception from this call
                // cannot block the gate; it counts as an unusable answer.
                return rpc_contract::kInvalidResponse;
            } else if constexpr (std::is_same_v<Reason, RPCFailure::ServiceUnavailable>) {
                return kServiceUnavailable;
            } else {
                // A reason added to RPCFailure stops the build here instead of being reported as
                // offline.
                static_assert(std::is_same_v<Reason, RPCFailure::Offline>);
                return kOffline;
            }
        },
        failure.reason());
}

LaunchAppResult launchFailure(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the type behind the pointer; the RPCFailure handler must
        // stand before the catch-all.
        std::rethrow_exception(error);
    } catch (const RPCFailure& failure) {
        return LaunchAppResult::failed(launchFailureReason(failure));
    } catch (...) {
        return LaunchAppResult::failed(kServiceUnavailable);
    }
}

LaunchAppResult launchAnswer(const taskapp::v1::LaunchAppResponse& response) {
    const auto outcome = rpc_contract::readLaunchAppResponse(response);
    if (!outcome) {
        // The reader's own error code becomes the reason unchanged.
        return LaunchAppResult::failed(outcome.error().code);
    }
    if (const auto* required = std::get_if<rpc_contract::ClientUpdateRequirement>(&*outcome)) {
        return LaunchAppResult::updateRequired(
            {.minimumSupportedAppVersion = required->minimumSupportedAppVersion,
             .storeUrl = required->storeURL});
    }
    return LaunchAppResult::supported();
}

// Takes the interface by value, so the controller may go while this runs.
QCoro::Task<LaunchAppResult> launchApp(std::shared_ptr<TaskAppRPC> rpc,
                                       runtime::CallContext context) {
    std::optional<taskapp::v1::LaunchAppResponse> response;
    std::exception_ptr failure;
    try {
        const taskapp::v1::LaunchAppRequest request;
        response = co_await rpc->launchApp(request, std::move(context));
    } catch (...) {
        // After the try block either `failure` or `response` is set, which is what makes
        // dereferencing `response` below valid.
        failure = std::current_exception();
    }
    if (failure) {
        co_return launchFailure(failure);
    }
    co_return launchAnswer(*response);
}

}  // namespace

LaunchAppController::LaunchAppController(std::shared_ptr<TaskAppRPC> rpc) : rpc_(std::move(rpc)) {}

QCoro::Task<LaunchAppResult> LaunchAppController::launch(runtime::CallContext context) {
    // Not a coroutine itself, so `this` is not used once the task has been returned.
    return launchApp(rpc_, std::move(context));
}

}  // namespace quorla::app_logic
