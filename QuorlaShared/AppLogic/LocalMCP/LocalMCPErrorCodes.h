// The codes the local MCP tool logic reports to clients.
#pragma once

namespace quorla::app_logic {

inline constexpr char kInvalidArguments[] = "INVALID_ARGUMENTS";
inline constexpr char kInvalidPageToken[] = "INVALID_PAGE_TOKEN";
inline constexpr char kLocalMcpMutationsPerDay[] = "LOCAL_MCP_MUTATIONS_PER_DAY";
inline constexpr char kLocalMcpMutationsPerMinute[] = "LOCAL_MCP_MUTATIONS_PER_MINUTE";
inline constexpr char kMcpMutationsPerCall[] = "MCP_MUTATIONS_PER_CALL";
inline constexpr char kMcpResponseBytesExceeded[] = "MCP_RESPONSE_BYTES_EXCEEDED";
inline constexpr char kUnknownTool[] = "UNKNOWN_TOOL";

}  // namespace quorla::app_logic
