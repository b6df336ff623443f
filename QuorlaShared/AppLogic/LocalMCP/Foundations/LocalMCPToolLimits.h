// The per-call limits the local MCP server hands to the tool logic.
#pragma once

#include <cstdint>

namespace quorla::app_logic {

// Items per page of a paged read, byte budget of one tool response and the most mutations one call
// may count; taken as given, never checked here.
struct LocalMCPToolLimits {
    std::int64_t pageSize = 0;
    std::int64_t responseBytes = 0;
    std::int64_t mutationsPerCall = 0;

    bool operator==(const LocalMCPToolLimits&) const = default;
};

}  // namespace quorla::app_logic
