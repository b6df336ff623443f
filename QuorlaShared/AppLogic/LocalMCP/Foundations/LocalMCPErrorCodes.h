// The codes the local MCP tool logic reports to clients.
#pragma once

namespace quorla::app_logic {

// Holds the codes as character arrays, `inline` so that all files including the header share one
// object per name. Each text is its constant's name without the `k`, in capitals with underscores.
// Compare them through `std::string_view` or `std::string`, since `==` on two arrays compares
// addresses.
inline constexpr char kAccountNotAvailable[] = "ACCOUNT_NOT_AVAILABLE";
inline constexpr char kDestinationListNotFound[] = "DESTINATION_LIST_NOT_FOUND";
inline constexpr char kInvalidArguments[] = "INVALID_ARGUMENTS";
inline constexpr char kInvalidPageToken[] = "INVALID_PAGE_TOKEN";
inline constexpr char kLastListDeleteForbidden[] = "LAST_LIST_DELETE_FORBIDDEN";
inline constexpr char kListLimitExceeded[] = "LIST_LIMIT_EXCEEDED";
inline constexpr char kListNotFound[] = "LIST_NOT_FOUND";
inline constexpr char kLocalMcpMutationsPerDay[] = "LOCAL_MCP_MUTATIONS_PER_DAY";
inline constexpr char kLocalMcpMutationsPerMinute[] = "LOCAL_MCP_MUTATIONS_PER_MINUTE";
inline constexpr char kLocalMcpOperationFailed[] = "LOCAL_MCP_OPERATION_FAILED";
inline constexpr char kMcpMutationsPerCall[] = "MCP_MUTATIONS_PER_CALL";
// This text begins with the whole of the one before it, so telling the two apart takes a
// comparison of the full text, not of a prefix.
inline constexpr char kMcpMutationsPerCallExceeded[] = "MCP_MUTATIONS_PER_CALL_EXCEEDED";
inline constexpr char kMcpResponseBytesExceeded[] = "MCP_RESPONSE_BYTES_EXCEEDED";
inline constexpr char kTaskAssigneeNotCurrent[] = "TASK_ASSIGNEE_NOT_CURRENT";
inline constexpr char kTaskNotFound[] = "TASK_NOT_FOUND";
inline constexpr char kTaskReminderNotFound[] = "TASK_REMINDER_NOT_FOUND";
inline constexpr char kUnknownTool[] = "UNKNOWN_TOOL";
inline constexpr char kWorkspaceAccessDenied[] = "WORKSPACE_ACCESS_DENIED";

}  // namespace quorla::app_logic
