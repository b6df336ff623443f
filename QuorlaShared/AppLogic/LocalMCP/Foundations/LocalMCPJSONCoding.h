// Typed values to and from LocalMCPJSON through their own JSON coding (the `to_json` and
// `from_json` that argument-dependent lookup finds beside the type).
#pragma once

#include <expected>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

namespace quorla::app_logic {

namespace detail {

// Runs `write` on a null JSON value and reads the text it left back as a LocalMCPJSON. Fails when
// `write` throws a JSON error or the text does not read (invalid UTF-8 in a string, say).
[[nodiscard]] std::expected<LocalMCPJSON, LocalMCPJSONError> encodeThrough(
    const std::function<void(nlohmann::json&)>& write);

// Runs `read` over `value` as JSON, whole numbers handed over as integers. Fails when `read`
// throws a JSON error.
[[nodiscard]] std::expected<void, LocalMCPJSONError> decodeThrough(
    const LocalMCPJSON& value, const std::function<void(const nlohmann::json&)>& read);

}  // namespace detail

// `value` written with its JSON coding and read back as a LocalMCPJSON.
template <class T>
[[nodiscard]] std::expected<LocalMCPJSON, LocalMCPJSONError> encoding(const T& value) {
    return detail::encodeThrough([&value](nlohmann::json& json) { to_json(json, value); });
}

// `value` read as a T with T's JSON coding. Fails when the value does not fit the type.
template <class T>
[[nodiscard]] std::expected<T, LocalMCPJSONError> decode(const LocalMCPJSON& value) {
    T decoded{};
    const auto read = detail::decodeThrough(
        value, [&decoded](const nlohmann::json& json) { from_json(json, decoded); });
    if (!read) {
        return std::unexpected(read.error());
    }
    return decoded;
}

}  // namespace quorla::app_logic
