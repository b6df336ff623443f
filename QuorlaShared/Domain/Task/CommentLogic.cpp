/*
 * Validates comments and a task's comment collection, and adds, replaces or removes comments in
 * it. The create functions come in pairs that share one helper, with the input origin deciding
 * whether the length and count limits apply. The editing functions take the collection by value
 * and return the changed copy, or only an error code, so a caller's own copy stays as it was
 * unless moved in. Checks come before the change, and their order decides which error is reported.
 */
#include "Domain/Task/CommentLogic.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "Domain/Core/InputOrigin.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

namespace {

DomainError targetMismatch() {
    return DomainError{kCommentTargetMismatch};
}

DomainError idDuplicated() {
    return DomainError{kCommentIdDuplicated};
}

DomainError notFound() {
    return DomainError{kCommentNotFound};
}

DomainError authorRequired() {
    return DomainError{kCommentAuthorRequired};
}

// The task is compared before the workspace.
bool targets(const Comment& comment, const TaskComments& taskComments) {
    return comment.taskId == taskComments.taskId && comment.workspaceId == taskComments.workspaceId;
}

// Gives the first match in collection order, or null. The pointer refers into the collection's own
// storage, so it must not be used after the collection changes.
const Comment* findComment(const TaskComments& taskComments, const CommentId& id) {
    const auto found = std::ranges::find(taskComments.comments, id, &Comment::id);
    return found == taskComments.comments.end() ? nullptr : &*found;
}

bool isAuthoredBy(const Comment& comment, const UserId& userId) {
    // An absent author matches nobody, so the optional is tested before it is read.
    return comment.authorUserId && *comment.authorUserId == userId;
}

std::expected<Comment, DomainError> buildComment(CreateCommentInput input, InputOrigin origin) {
    if (origin == InputOrigin::newInput) {
        // The count has to be taken before the text is moved out below. Whitespace counts too:
        // three spaces have length 3 and pass.
        const std::size_t length = scalarCount(input.text);
        if (length == 0) {
            return std::unexpected(DomainError{kCommentTextRequired});
        }
        // A text of 1000 scalars passes and one of 1001 fails.
        if (length > CommentLogic::COMMENT_TEXT_MAX_LENGTH) {
            return std::unexpected(DomainError{kCommentTextTooLong});
        }
    }
    return Comment{.authorUserId = std::move(input.authorUserId),
                   .createdAt = input.createdAt,
                   .id = std::move(input.id),
                   .taskId = std::move(input.taskId),
                   .text = CommentText{std::move(input.text)},
                   .updatedAt = input.updatedAt,
                   .workspaceId = std::move(input.workspaceId)};
}

std::expected<TaskComments, DomainError> validateTaskComments(TaskComments taskComments,
                                                              InputOrigin origin) {
    // Here the collection is already complete, so exactly 100 comments pass and 101 fail. Stored
    // collections skip only this check; the loop below runs for both origins.
    if (origin == InputOrigin::newInput &&
        taskComments.comments.size() > CommentLogic::TASK_COMMENT_LIMIT) {
        return std::unexpected(DomainError{kCommentLimitExceeded});
    }
    std::unordered_set<CommentId> seen;
    for (const Comment& comment : taskComments.comments) {
        if (!targets(comment, taskComments)) {
            return std::unexpected(targetMismatch());
        }
        // `insert` reports false in `second` when the id is already in the set, so ids a, b, a
        // fail at the third comment. One pass is enough, without comparing every pair.
        if (!seen.insert(comment.id).second) {
            return std::unexpected(idDuplicated());
        }
    }
    return taskComments;
}

}  // namespace

std::expected<Comment, DomainError> CommentLogic::createComment(CreateCommentInput input) {
    return buildComment(std::move(input), InputOrigin::newInput);
}

std::expected<Comment, DomainError> CommentLogic::createCommentFromStored(
    CreateCommentInput input) {
    return buildComment(std::move(input), InputOrigin::stored);
}

std::expected<TaskComments, DomainError> CommentLogic::createTaskComments(
    TaskComments taskComments) {
    return validateTaskComments(std::move(taskComments), InputOrigin::newInput);
}

std::expected<TaskComments, DomainError> CommentLogic::createTaskCommentsFromStored(
    TaskComments taskComments) {
    return validateTaskComments(std::move(taskComments), InputOrigin::stored);
}

std::expected<TaskComments, DomainError> CommentLogic::addComment(TaskComments taskComments,
                                                                  const Comment& comment) {
    if (!targets(comment, taskComments)) {
        return std::unexpected(targetMismatch());
    }
    if (findComment(taskComments, comment.id) != nullptr) {
        return std::unexpected(idDuplicated());
    }
    // Tested before the append, hence `>=`: with 99 comments one more fits, with 100 it is
    // refused. A stored collection that is already larger takes no additions either, though its
    // comments can still be replaced or removed.
    if (taskComments.comments.size() >= TASK_COMMENT_LIMIT) {
        return std::unexpected(DomainError{kCommentLimitExceeded});
    }
    taskComments.comments.push_back(comment);
    return taskComments;
}

std::expected<TaskComments, DomainError> CommentLogic::updateComment(TaskComments taskComments,
                                                                     const Comment& comment,
                                                                     const UserId& userId) {
    if (!targets(comment, taskComments)) {
        return std::unexpected(targetMismatch());
    }
    const Comment* stored = findComment(taskComments, comment.id);
    if (stored == nullptr) {
        return std::unexpected(notFound());
    }
    // The first test keeps users from editing someone else's comment. The second keeps an author
    // from handing the comment to another user or leaving it without an author, since the
    // replacement is taken whole.
    if (!isAuthoredBy(*stored, userId) || !isAuthoredBy(comment, userId)) {
        return std::unexpected(authorRequired());
    }
    // A stored collection may repeat an id; every copy takes the new state.
    std::ranges::replace_if(
        taskComments.comments, [&](const Comment& each) { return each.id == comment.id; }, comment);
    return taskComments;
}

std::expected<TaskComments, DomainError> CommentLogic::deleteComment(TaskComments taskComments,
                                                                     const CommentId& commentId,
                                                                     const UserId& userId) {
    // Only an id is given, so there is no task or workspace to compare; the search is confined to
    // the collection passed in.
    const Comment* stored = findComment(taskComments, commentId);
    if (stored == nullptr) {
        return std::unexpected(notFound());
    }
    if (!isAuthoredBy(*stored, userId)) {
        return std::unexpected(authorRequired());
    }
    // This must follow the author check, because erasing shifts the elements that `stored` points
    // into. Every comment with the id goes, not just the first.
    std::erase_if(taskComments.comments, [&](const Comment& each) { return each.id == commentId; });
    return taskComments;
}

}  // namespace quorla::domain
