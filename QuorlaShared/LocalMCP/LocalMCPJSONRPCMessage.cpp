/*
 * Converts between JSON-RPC text and nlohmann values, and builds the answers to requests. Error
 * answers are built as values and encoded afterwards, while results are spliced in as finished
 * text, so a large result is not encoded again. No function keeps state between calls.
 */
#include "LocalMCP/LocalMCPJSONRPCMessage.h"

#include <cstdint>
#include <limits>

#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::local_mcp {

std::optional<LocalMCPRequestID> decodeRequestID(const nlohmann::json& message) {
    if (!message.is_object()) {
        return std::nullopt;
    }
    const auto found = message.find("id");
    if (found == message.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    // is_number_integer() is true for unsigned values too, so they are excluded here and
    // range-checked below. The parser stores -7 as signed and 7 as unsigned.
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        return found->get<std::int64_t>();
    }
    // 9223372036854775807 passes and keeps its value; one more falls through to none, where the
    // cast would have made it negative.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(found->get<std::uint64_t>());
    }
    return std::nullopt;
}

nlohmann::json requestIDJSON(const LocalMCPRequestID& id) {
    return std::visit([](const auto& value) { return nlohmann::json(value); }, id);
}

nlohmann::json parseJSONRPC(std::string_view bytes) {
    return nlohmann::json::parse(bytes, nullptr, false);
}

std::string encodeJSONRPC(const nlohmann::json& value) {
    // Ids are most of what is written, a few times a request: a lone integer or well-formed string
    // gets the same bytes without the serializer's set-up, which costs more than the text.
    if (value.is_number_unsigned()) {
        return std::to_string(value.get<std::uint64_t>());
    }
    // Only signed values get here; the unsigned test has to come first, or a value above the int64
    // maximum would print as negative.
    if (value.is_number_integer()) {
        return std::to_string(value.get<std::int64_t>());
    }
    if (value.is_string() && domain::isWellFormedUtf8(value.get_ref<const std::string&>())) {
        std::string text;
        firestore::appendJsonStringLiteral(text, value.get_ref<const std::string&>());
        return text;
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string resultResponse(const nlohmann::json& id, std::string_view resultText) {
    std::string response = R"({"id":)";
    response += encodeJSONRPC(id);
    response += R"(,"jsonrpc":"2.0","result":)";
    response += resultText;
    response += '}';
    return response;
}

nlohmann::json errorResponse(const nlohmann::json& id, const LocalMCPJSONRPCError& error) {
    return {{"jsonrpc", "2.0"},
            {"id", id},
            {"error", {{"code", error.code}, {"message", error.message}}}};
}

bool nestsDeeperThan(std::string_view bytes, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // The character after a backslash is passed over: in \" the quote does not end the
            // string, in \\" it does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The bytes may be invalid JSON, so an unmatched closer at depth 0 is ignored; the
            // unsigned count would wrap otherwise.
            --depth;
        }
    }
    return false;
}

}  // namespace quorla::local_mcp
