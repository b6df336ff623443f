// The failures of the start-up steps with the bootstrap result each must give, shared by the
// tests of every caller of those steps.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"

namespace quorla::app_logic::testing {

// One row of a table-driven test: the error a step fails with and the result expected for it. The
// exception pointer lets errors of unrelated types share one vector while keeping their real type
// when rethrown.
struct BootstrapFailureCase {
    const char* name;
    std::exception_ptr error;
    BootstrapResult result;
};

// Wraps the reason in a real AuthAdapterError, so rethrowing the pointer reaches handlers for that
// type.
inline std::exception_ptr authAdapterError(AuthAdapterError::Reason reason) {
    return std::make_exception_ptr(AuthAdapterError(std::move(reason)));
}

// A failed sign-in or provider credential, the user's cancellation aside (callers differ on it).
inline std::vector<BootstrapFailureCase> signInFailureCases() {
    using Result = BootstrapResult;
    // Only offline may be retried here. Configuration keeps a failure reason of its own, while the
    // remaining adapter reasons share authenticationUnavailable. The last row is not an
    // AuthAdapterError at all, so it exercises a caller's handling of unknown exceptions.
    return {
        {"offline", authAdapterError(AuthAdapterError::Offline{}),
         Result::retryable(BootstrapRetryReason::offline)},
        {"configuration", authAdapterError(AuthAdapterError::Configuration{}),
         Result::failed(BootstrapFailureReason::configuration)},
        {"unavailable", authAdapterError(AuthAdapterError::Unavailable{}),
         Result::failed(BootstrapFailureReason::authenticationUnavailable)},
        {"recent login", authAdapterError(AuthAdapterError::RequiresRecentLogin{}),
         Result::failed(BootstrapFailureReason::authenticationUnavailable)},
        {"credential in use", authAdapterError(AuthAdapterError::CredentialAlreadyInUse{}),
         Result::failed(BootstrapFailureReason::authenticationUnavailable)},
        {"other error", std::make_exception_ptr(std::runtime_error("x")),
         Result::failed(BootstrapFailureReason::authenticationUnavailable)},
    };
}

// A failed opening or preparation of the account's data.
inline std::vector<BootstrapFailureCase> accountDataFailureCases() {
    using Result = BootstrapResult;
    using Reason = InitialAccountSyncError::Reason;
    // Builds the typed sync error for a row, so that a table entry needs to name only the reason.
    const auto syncError = [](Reason reason) {
        return std::make_exception_ptr(InitialAccountSyncError{reason});
    };
    // Access denied is the one final failure in this table; the other rows can be retried. An
    // unknown exception is treated differently from sign-in: the same runtime_error is retryable
    // as serviceUnavailable here, but failed as authenticationUnavailable there.
    return {
        {"offline", syncError(Reason::offline), Result::retryable(BootstrapRetryReason::offline)},
        {"access denied", syncError(Reason::accessDenied),
         Result::failed(BootstrapFailureReason::authenticationRejected)},
        {"stopped", syncError(Reason::stopped),
         Result::retryable(BootstrapRetryReason::serviceUnavailable)},
        {"local database", syncError(Reason::localDatabase),
         Result::retryable(BootstrapRetryReason::serviceUnavailable)},
        {"other error", std::make_exception_ptr(std::runtime_error("x")),
         Result::retryable(BootstrapRetryReason::serviceUnavailable)},
    };
}

}  // namespace quorla::app_logic::testing
