// JSON-RPC 2.0 messages of the local MCP server as nlohmann values: request ids, the answers the
// server writes, and their bytes. Module-internal: it brings nlohmann in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Domain/Core/Json.h"
#include "LocalMCP/LocalMCPJSONRPCError.h"

namespace quorla::local_mcp {

// A string, or an integer literal within int64; 1.5 and 2^63 are not usable ids.
using LocalMCPRequestID = std::variant<std::int64_t, std::string>;

// The "id" of a message object; none when it is missing or of another kind (null, a boolean, a
// fraction, an integer beyond int64, an array, an object).
[[nodiscard]] std::optional<LocalMCPRequestID> decodeRequestID(const nlohmann::json& message);

[[nodiscard]] nlohmann::json requestIDJSON(const LocalMCPRequestID& id);

// Parses `bytes`; discarded (no exception) when they are no JSON text.
[[nodiscard]] nlohmann::json parseJSONRPC(std::string_view bytes);

// Compact text; invalid UTF-8 in strings becomes U+FFFD rather than failing.
[[nodiscard]] std::string encodeJSONRPC(const nlohmann::json& value);

// The text of {"id", "jsonrpc": "2.0", "result"}, members in the order encodeJSONRPC writes them,
// with `resultText` (one JSON value) as it is.
[[nodiscard]] std::string resultResponse(const nlohmann::json& id, std::string_view resultText);

// {"error": {"code", "message"}, "id", "jsonrpc": "2.0"}.
[[nodiscard]] nlohmann::json errorResponse(const nlohmann::json& id,
                                           const LocalMCPJSONRPCError& error);

// True when arrays and objects open deeper than `limit` anywhere in `bytes` (the top level
// counting 1). A scan, not a parse: writing such a value back would recurse once per level.
[[nodiscard]] bool nestsDeeperThan(std::string_view bytes, std::size_t limit);

}  // namespace quorla::local_mcp
