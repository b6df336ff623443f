// What goes wrong when a text of an ordered JSON form is decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/Json.h"

namespace quorla::app_logic::testing {

// The JSON library's message when `text` does not decode as a T, or none when it does.
template <class T>
std::optional<std::string> orderedJsonDecodingFailure(std::string_view text) {
    try {
        (void)nlohmann::ordered_json::parse(text).get<T>();
        return std::nullopt;
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
}

}  // namespace quorla::app_logic::testing
