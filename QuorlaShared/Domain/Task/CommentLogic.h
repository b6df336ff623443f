// The rules of comments: validating a new or stored comment and a task's collection, and adding,
// replacing and removing comments in that collection.
#pragma once

#include <cstddef>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Comment.h"
#include "Domain/Task/TaskComments.h"

namespace quorla::domain::CommentLogic {

// Most Unicode scalars in a comment text, inclusive.
inline constexpr std::size_t COMMENT_TEXT_MAX_LENGTH = 1000;
// Most comments on one task, inclusive.
inline constexpr std::size_t TASK_COMMENT_LIMIT = 100;

// Validates a new comment's text, counted in Unicode scalars as given (nothing trimmed):
// "COMMENT_TEXT_REQUIRED" when empty, then "COMMENT_TEXT_TOO_LONG" above COMMENT_TEXT_MAX_LENGTH.
// Every field is copied unchanged; the author may be absent and the instants are not compared.
[[nodiscard]] std::expected<Comment, DomainError> createComment(CreateCommentInput input);

// Rebuilds a stored comment without the text checks, so any text stays readable. Never fails.
[[nodiscard]] std::expected<Comment, DomainError> createCommentFromStored(CreateCommentInput input);

// Returns the collection unchanged when valid: "COMMENT_LIMIT_EXCEEDED" above TASK_COMMENT_LIMIT,
// then, comment by comment in order, "COMMENT_TARGET_MISMATCH" (another task or workspace) and
// "COMMENT_ID_DUPLICATED" (an id met earlier). Texts are not checked again.
[[nodiscard]] std::expected<TaskComments, DomainError> createTaskComments(
    TaskComments taskComments);

// As createTaskComments without the limit, so stored collections of any size stay readable.
[[nodiscard]] std::expected<TaskComments, DomainError> createTaskCommentsFromStored(
    TaskComments taskComments);

// Appends `comment`: "COMMENT_TARGET_MISMATCH", then "COMMENT_ID_DUPLICATED", then
// "COMMENT_LIMIT_EXCEEDED" when the collection already holds TASK_COMMENT_LIMIT or more.
[[nodiscard]] std::expected<TaskComments, DomainError> addComment(TaskComments taskComments,
                                                                  const Comment& comment);

// Replaces the comment with `comment.id` by `comment` whole, at its index:
// "COMMENT_TARGET_MISMATCH", then "COMMENT_NOT_FOUND", then "COMMENT_AUTHOR_REQUIRED" unless the
// stored comment's author and the replacement's author are both present and equal to `userId`.
[[nodiscard]] std::expected<TaskComments, DomainError> updateComment(TaskComments taskComments,
                                                                     const Comment& comment,
                                                                     const UserId& userId);

// Removes the comment `commentId`: "COMMENT_NOT_FOUND", then "COMMENT_AUTHOR_REQUIRED" unless its
// author is present and equal to `userId`. The others keep their order.
[[nodiscard]] std::expected<TaskComments, DomainError> deleteComment(TaskComments taskComments,
                                                                     const CommentId& commentId,
                                                                     const UserId& userId);

}  // namespace quorla::domain::CommentLogic
