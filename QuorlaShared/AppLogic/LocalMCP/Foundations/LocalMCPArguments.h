// Readers of text members out of a tool call's argument map.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"

namespace quorla::app_logic {

// The text under `key`, unchanged (the empty text included); invalid arguments when the member is
// missing or not a text.
[[nodiscard]] std::expected<std::string, LocalMCPToolError> requiredString(
    std::string_view key, const LocalMCPJSONObject& arguments);

// The text elements of the array under `key`, in order, other elements skipped; empty when the
// member is missing or not an array.
std::vector<std::string> stringList(std::string_view key, const LocalMCPJSONObject& arguments);

// The texts of `stringList` as identifiers, in order.
template <class Id>
std::vector<Id> identifierList(std::string_view key, const LocalMCPJSONObject& arguments) {
    std::vector<Id> ids;
    for (std::string& text : stringList(key, arguments)) {
        ids.push_back(Id{std::move(text)});
    }
    return ids;
}

}  // namespace quorla::app_logic
