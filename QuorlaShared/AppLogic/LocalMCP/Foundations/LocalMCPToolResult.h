// The outcome of one local MCP tool call as the server hands it on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla::app_logic {

// The JSON text of the result object, whether it is the error object, and how many mutations the
// call committed before it ended (error results too).
struct LocalMCPToolResult {
    std::string json;
    bool isError = false;
    std::int64_t committedMutations = 0;

    // The error object {"error": code, "message": message, or the code when none is given}, with
    // no committed mutation.
    static LocalMCPToolResult error(const std::string& code,
                                    const std::optional<std::string>& message = std::nullopt);

    bool operator==(const LocalMCPToolResult&) const = default;
};

}  // namespace quorla::app_logic
