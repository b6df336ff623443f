// How logic values get their texts: the caller's catalog lookup, by key with placeholder values.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quorla::app_logic {

// Returns the text of `key` with its `{name}` placeholders filled from `placeholders`; numbers are
// passed as plain decimal text. The logic holds no catalog text of its own.
using TranslateFunction = std::function<std::string(
    std::string_view key, const std::map<std::string, std::string>& placeholders)>;

}  // namespace quorla::app_logic
