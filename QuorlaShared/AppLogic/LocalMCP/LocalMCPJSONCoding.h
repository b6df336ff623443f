// Typed values to and from LocalMCPJSON through their own JSON coding. Include from .cpp files
// only: it pulls in the whole JSON library.
#pragma once

#include <expected>

#include <nlohmann/json.hpp>

#include "AppLogic/LocalMCP/LocalMCPJSON.h"

namespace quorla::app_logic {

// `value` written with its JSON coding and read back as a LocalMCPJSON. Fails when the coding
// throws or its text does not read (invalid UTF-8 in a string, say).
template <class T>
[[nodiscard]] std::expected<LocalMCPJSON, LocalMCPJSONError> encoding(const T& value) {
    std::string text;
    try {
        text = nlohmann::json(value).dump();
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(LocalMCPJSONError{error.what()});
    }
    return LocalMCPJSON::read(text);
}

// `value` read as a T with T's JSON coding, whole numbers handed over as integers. Fails when the
// value does not fit the type.
template <class T>
[[nodiscard]] std::expected<T, LocalMCPJSONError> decode(const LocalMCPJSON& value) {
    try {
        return nlohmann::json(value).template get<T>();
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(LocalMCPJSONError{error.what()});
    }
}

}  // namespace quorla::app_logic
