// What a failed start-up step logs about its error.
#pragma once

#include <exception>
#include <string>

namespace quorla::app {

// The error's cause in words: the configuration value, secure-store case or message it carries,
// with the cause of an `unavailable` or `configuration` authentication error after it. Names
// keys, files and cases, never a value read.
[[nodiscard]] std::string launchFailureText(const std::exception_ptr& error);

}  // namespace quorla::app
