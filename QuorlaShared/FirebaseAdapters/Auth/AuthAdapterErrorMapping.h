// The one mapping of every sign-in failure into the logic's AuthAdapterError.
#pragma once

#include <exception>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"

namespace quorla::firebase_adapters {

// First match: an AuthAdapterError unchanged; runtime::CancellationError, the Apple web sign-in's
// and Google sign-in's cancel codes and 17058 `cancelled`; an AuthServiceError by its code
// (17006, 17023 `configuration`; 17014, 17021 `requiresRecentLogin`; 17020 `offline`; 17025
// `credentialAlreadyInUse` with its updated FirebaseCredential, `unavailable` without one);
// anything else `unavailable` carrying `error` as received.
[[nodiscard]] app_logic::AuthAdapterError authAdapterError(std::exception_ptr error);

// Throws AuthAdapterError configuration: a setting of the build or of the configuration file is
// missing or not valid.
[[noreturn]] void throwConfigurationError();

}  // namespace quorla::firebase_adapters
