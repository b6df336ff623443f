/*
 * Turns raw strings into typed entity identifiers. The public creators all forward to one private
 * template, so the acceptance rule sits in a single place and they differ only in the type they
 * return. A refusal comes back inside the std::expected, not as an exception.
 */
#include "Domain/Core/Identifiers.h"

#include <utility>

#include "Domain/Core/CoreErrorCodes.h"

namespace quorla::domain::Identifiers {
namespace {

// `Identifier` appears only in the return type, so it cannot be deduced and callers must name it.
template <class Identifier>
std::expected<Identifier, DomainError> createIdentifier(std::string value) {
    // Must run before the move below, which may leave `value` empty.
    if (value.empty()) {
        return std::unexpected(DomainError{kEmptyEntityId});
    }
    return Identifier{std::move(value)};
}

}  // namespace

std::expected<UserId, DomainError> createUserId(std::string value) {
    return createIdentifier<UserId>(std::move(value));
}

std::expected<WorkspaceId, DomainError> createWorkspaceId(std::string value) {
    return createIdentifier<WorkspaceId>(std::move(value));
}

std::expected<ListId, DomainError> createListId(std::string value) {
    return createIdentifier<ListId>(std::move(value));
}

std::expected<TaskId, DomainError> createTaskId(std::string value) {
    return createIdentifier<TaskId>(std::move(value));
}

std::expected<SubtaskId, DomainError> createSubtaskId(std::string value) {
    return createIdentifier<SubtaskId>(std::move(value));
}

std::expected<CommentId, DomainError> createCommentId(std::string value) {
    return createIdentifier<CommentId>(std::move(value));
}

std::expected<ReminderId, DomainError> createReminderId(std::string value) {
    return createIdentifier<ReminderId>(std::move(value));
}

}  // namespace quorla::domain::Identifiers
