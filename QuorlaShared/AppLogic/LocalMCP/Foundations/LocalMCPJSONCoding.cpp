/*
 * Bridges typed values and `LocalMCPJSON` through the library's JSON value: encoding passes
 * through text, decoding converts directly. Only the library's own exceptions become errors;
 * others thrown by the callbacks reach the caller.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"

#include <string>

#include "Domain/Core/Json.h"

namespace quorla::app_logic::detail {

std::expected<LocalMCPJSON, LocalMCPJSONError> encodeThrough(
    const std::function<void(nlohmann::json&)>& write) {
    std::string text;
    try {
        nlohmann::json json;
        write(json);
        // Stays inside the `try` because `dump` itself can throw, not just `write`.
        text = json.dump();
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(LocalMCPJSONError{error.what()});
    }
    return LocalMCPJSON::read(text);
}

std::expected<void, LocalMCPJSONError> decodeThrough(
    const LocalMCPJSON& value, const std::function<void(const nlohmann::json&)>& read) {
    try {
        read(nlohmann::json(value));
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(LocalMCPJSONError{error.what()});
    }
    return {};
}

}  // namespace quorla::app_logic::detail
