// Readers of text members out of a tool call's argument map.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/LocalMCP/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/LocalMCPToolError.h"

namespace quorla::app_logic {

// The text under `key`, unchanged (the empty text included); invalid arguments when the member is
// missing or not a text.
[[nodiscard]] std::expected<std::string, LocalMCPToolError> requiredString(
    std::string_view key, const LocalMCPJSONObject& arguments);

// The text elements of the array under `key`, in order, other elements skipped; empty when the
// member is missing or not an array.
std::vector<std::string> stringList(std::string_view key, const LocalMCPJSONObject& arguments);

}  // namespace quorla::app_logic
