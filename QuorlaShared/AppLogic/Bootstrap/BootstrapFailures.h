// How the failures of the start-up steps become bootstrap results; the errors themselves are
// dropped.
#pragma once

#include <exception>

#include "AppLogic/Bootstrap/BootstrapResult.h"

namespace quorla::app_logic {

// A failed sign-in: AuthAdapterError `Offline` is retryable offline, `Configuration` a
// configuration failure, anything else (other cases, other errors) an unavailable authentication.
[[nodiscard]] BootstrapResult bootstrapResultOfSignInFailure(const std::exception_ptr& error);

// A failed account bootstrap call, by the RPCFailure's reason: rejected authentication, invalid
// request, blocked by the update requirement's version and store link, retryable unavailable or
// offline; an error that is no RPCFailure is a retryable unavailable service.
[[nodiscard]] BootstrapResult bootstrapResultOfServerFailure(const std::exception_ptr& error);

// A failed opening of the account data: an InitialAccountSyncError by its code
// (BootstrapLogic::syncFailure), any other error a retryable unavailable service.
[[nodiscard]] BootstrapResult bootstrapResultOfAccountDataFailure(const std::exception_ptr& error);

}  // namespace quorla::app_logic
