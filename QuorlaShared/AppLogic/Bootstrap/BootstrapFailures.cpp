/*
 * Sorts an exception from a start-up step into a BootstrapResult, with one function per step:
 * sign-in, server call and account data. They take an exception_ptr, so a caller can leave its
 * handler first and convert the error afterwards. The sign-in function tests for single error
 * cases, while the other two rethrow the error and catch it again at once, so nothing escapes
 * them.
 */
#include "AppLogic/Bootstrap/BootstrapFailures.h"

#include <type_traits>
#include <variant>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Bootstrap/BootstrapLogic.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"

namespace quorla::app_logic {
namespace {

using Result = BootstrapResult;
using Failure = BootstrapFailureReason;
using Retry = BootstrapRetryReason;

// Each branch has to return the same type, since std::visit needs one result type for all reasons.
Result resultOfRPCFailure(const RPCFailure& failure) {
    return std::visit(
        [](const auto& reason) {
            using Reason = std::decay_t<decltype(reason)>;
            if constexpr (std::is_same_v<Reason, RPCFailure::AuthenticationRejected>) {
                return Result::failed(Failure::authenticationRejected);
            } else if constexpr (std::is_same_v<Reason, RPCFailure::InvalidRequest>) {
                return Result::failed(Failure::invalidRequest);
            } else if constexpr (std::is_same_v<Reason, RPCFailure::ClientUpdateRequired>) {
                return Result::blocked(
                    {.minimumSupportedAppVersion = reason.minimumSupportedAppVersion,
                     .storeUrl = reason.storeURL});
            } else if constexpr (std::is_same_v<Reason, RPCFailure::ServiceUnavailable>) {
                return Result::retryable(Retry::serviceUnavailable);
            } else {
                // Stops the build when RPCFailure gains a reason without a branch above, which
                // would otherwise be reported as offline.
                static_assert(std::is_same_v<Reason, RPCFailure::Offline>);
                return Result::retryable(Retry::offline);
            }
        },
        failure.reason());
}

}  // namespace

BootstrapResult bootstrapResultOfSignInFailure(const std::exception_ptr& error) {
    if (isAuthAdapterError<AuthAdapterError::Offline>(error)) {
        return Result::retryable(Retry::offline);
    }
    if (isAuthAdapterError<AuthAdapterError::Configuration>(error)) {
        return Result::failed(Failure::configuration);
    }
    return Result::failed(Failure::authenticationUnavailable);
}

BootstrapResult bootstrapResultOfServerFailure(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the typed error behind the pointer. `error` must not be null,
        // as std::rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const RPCFailure& failure) {
        return resultOfRPCFailure(failure);
    } catch (...) {
        return Result::retryable(Retry::serviceUnavailable);
    }
}

BootstrapResult bootstrapResultOfAccountDataFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const InitialAccountSyncError& failure) {
        // The reason travels as its raw text: "ACCESS_DENIED" becomes a rejected authentication,
        // while a code that `syncFailure` does not know stays retryable.
        return BootstrapLogic::syncFailure(domain::toRawValue(failure.reason));
    } catch (...) {
        return Result::retryable(Retry::serviceUnavailable);
    }
}

}  // namespace quorla::app_logic
