// The codes of the actions' own checks.
#pragma once

namespace quorla::app_logic {

inline constexpr char kDestinationListInvalid[] = "DESTINATION_LIST_INVALID";
// Also answered when a moved list is named as its own neighbour, or when a task read for a
// deletion belongs to another list.
inline constexpr char kListActionWorkspaceMismatch[] = "LIST_ACTION_WORKSPACE_MISMATCH";
inline constexpr char kListNotEmpty[] = "LIST_NOT_EMPTY";
inline constexpr char kListTaskDeleteLimitExceeded[] = "LIST_TASK_DELETE_LIMIT_EXCEEDED";
inline constexpr char kTaskAttachmentNotAvailable[] = "TASK_ATTACHMENT_NOT_AVAILABLE";

}  // namespace quorla::app_logic
