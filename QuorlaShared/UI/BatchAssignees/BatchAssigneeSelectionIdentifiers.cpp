/*
 * Builds the identifiers of the batch assignee selection by joining a fixed prefix with the user
 * and task ids given.
 */
#include "UI/BatchAssignees/BatchAssigneeSelectionIdentifiers.h"

#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::BatchAssigneeSelectionIdentifiers {

std::string all(std::string_view userID) {
    return identifier_internal::joined({"batch-assignees-all-", userID});
}

std::string task(std::string_view taskID) {
    return identifier_internal::joined({"batch-assignees-task-", taskID});
}

std::string avatar(std::string_view taskID, std::string_view userID) {
    return identifier_internal::joined({"batch-assignees-avatar-", taskID, "-", userID});
}

// Puts "all" in the task's place: user "u1" gives "batch-assignees-avatar-all-u1".
std::string allAvatar(std::string_view userID) {
    return avatar("all", userID);
}

}  // namespace quorla::ui::BatchAssigneeSelectionIdentifiers
