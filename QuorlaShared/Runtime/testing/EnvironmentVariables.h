// A test's reads and writes of the process's environment, so it can put back what it found.
#pragma once

#include <optional>
#include <string>

namespace quorla::runtime {

// None when the variable is not set (an empty value is a value).
[[nodiscard]] std::optional<std::string> environmentVariable(const char* name);
// None unsets it.
void setEnvironmentVariable(const char* name, const std::optional<std::string>& value);

}  // namespace quorla::runtime
