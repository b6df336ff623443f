// The batch assignee sheet's identifiers. Unlike the app shell's, they append task and user
// identifiers as they are, without percent-encoding.
#pragma once

#include <string>
#include <string_view>

namespace quorla::ui::BatchAssigneeSelectionIdentifiers {

inline constexpr std::string_view screen = "batch-assignees-screen";
inline constexpr std::string_view close = "batch-assignees-close";
inline constexpr std::string_view individualDone = "batch-assignees-individual-done";
inline constexpr std::string_view inviteMembers = "batch-assignees-invite-members";

// "batch-assignees-all-" and the user identifier: a member's button in the strip.
[[nodiscard]] std::string all(std::string_view userID);
// "batch-assignees-task-" and the task identifier: a task's row.
[[nodiscard]] std::string task(std::string_view taskID);
// "batch-assignees-avatar-", the task identifier, "-" and the user identifier: an avatar in a
// task's row.
[[nodiscard]] std::string avatar(std::string_view taskID, std::string_view userID);
// `avatar` with "all" for the task: a member's avatar in the strip.
[[nodiscard]] std::string allAvatar(std::string_view userID);

}  // namespace quorla::ui::BatchAssigneeSelectionIdentifiers
