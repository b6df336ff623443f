// The entity identifiers of the domain and the one rule that accepts them.
#pragma once

#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/DomainIdentifier.h"

namespace quorla::domain {

using UserId = DomainIdentifier<struct UserIdTag>;
using WorkspaceId = DomainIdentifier<struct WorkspaceIdTag>;
using ListId = DomainIdentifier<struct ListIdTag>;
using TaskId = DomainIdentifier<struct TaskIdTag>;
using SubtaskId = DomainIdentifier<struct SubtaskIdTag>;
using CommentId = DomainIdentifier<struct CommentIdTag>;
using ReminderId = DomainIdentifier<struct ReminderIdTag>;

// Each validator refuses only the empty string ("EMPTY_ENTITY_ID"); any other text, spaces
// included, is wrapped unchanged.
namespace Identifiers {

[[nodiscard]] std::expected<UserId, DomainError> createUserId(std::string value);
[[nodiscard]] std::expected<WorkspaceId, DomainError> createWorkspaceId(std::string value);
[[nodiscard]] std::expected<ListId, DomainError> createListId(std::string value);
[[nodiscard]] std::expected<TaskId, DomainError> createTaskId(std::string value);
[[nodiscard]] std::expected<SubtaskId, DomainError> createSubtaskId(std::string value);
[[nodiscard]] std::expected<CommentId, DomainError> createCommentId(std::string value);
[[nodiscard]] std::expected<ReminderId, DomainError> createReminderId(std::string value);

}  // namespace Identifiers
}  // namespace quorla::domain
