// The random values of one sign-in attempt.
#pragma once

#include <string>

namespace quorla::firebase_adapters {

// 32 bytes of the system's secure random generator as 64 lower-case hexadecimal digits: Apple's
// nonce and state, Google's state and code verifier. Throws std::runtime_error when the generator
// fails.
[[nodiscard]] std::string randomHexNonce();

}  // namespace quorla::firebase_adapters
