/*
 * Runs each comment edit along one path: the rules build the task's next comments, and a refusal
 * ends there as a `domain` failure; otherwise a local operation identifier is drawn and the next
 * comments are committed together with the command. The public methods pass a copy of the whole
 * struct to the coroutines, so a running edit does not depend on the `CommentActions` it was
 * called on.
 */
#include "AppLogic/Actions/CommentActions.h"

#include <algorithm>
#include <utility>

#include "AppLogic/Actions/LocalOperationIDLogic.h"
#include "AppLogic/Actions/TaskMutationCommit.h"
#include "Domain/Task/CommentLogic.h"
#include "Domain/Task/TaskErrorCodes.h"

namespace quorla::app_logic {

namespace {

using domain::TaskComments;
using CommentsResult = AccountActionResult<TaskComments>;

// The commit step: a refused rule draws nothing.
QCoro::Task<CommentsResult> commitCommentChange(
    CommentActions actions, std::expected<TaskComments, domain::DomainError> next,
    sync::TaskMutationCommand command) {
    // `next` arrives already computed, so this one check covers the refusals of adding, deleting
    // and updating alike.
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    auto pending = commitCommentMutation(std::move(actions.repository), std::move(*next),
                                         std::move(command), std::move(operationId));
    co_return co_await std::move(pending);
}

QCoro::Task<CommentsResult> addComment(CommentActions actions, TaskComments comments,
                                       std::string text) {
    const domain::Instant now = actions.now();
    domain::CommentId commentId{actions.commentGenerator->generate()};
    auto comment = domain::CommentLogic::createComment({.authorUserId = actions.authorUserId,
                                                        .createdAt = now,
                                                        .id = std::move(commentId),
                                                        .taskId = comments.taskId,
                                                        .text = std::move(text),
                                                        .updatedAt = now,
                                                        .workspaceId = comments.workspaceId});
    // A refusal here has already used up a comment identifier; the next attempt draws another.
    if (!comment) {
        co_return domainFailure(std::move(comment.error()));
    }
    // `*comment` is not moved here because the command below takes it. Both therefore carry the
    // same comment, identifier included.
    auto next = domain::CommentLogic::addComment(std::move(comments), *comment);
    auto pending = commitCommentChange(std::move(actions), std::move(next),
                                       {sync::AddCommentCommand{std::move(*comment)}});
    co_return co_await std::move(pending);
}

QCoro::Task<CommentsResult> deleteComment(CommentActions actions, TaskComments comments,
                                          domain::CommentId commentId) {
    // The rule gets the acting user to judge authorship. `commentId` may be moved into the command
    // only afterwards, as the rule still needs it here.
    auto next =
        domain::CommentLogic::deleteComment(std::move(comments), commentId, actions.authorUserId);
    auto pending = commitCommentChange(std::move(actions), std::move(next),
                                       {sync::DeleteCommentCommand{std::move(commentId)}});
    co_return co_await std::move(pending);
}

QCoro::Task<CommentsResult> updateComment(CommentActions actions, TaskComments comments,
                                          domain::CommentId commentId, std::string text) {
    // `found` points into `comments`, so it must not be used once `comments` is moved into the
    // rule further down.
    const auto found = std::ranges::find(comments.comments, commentId, &domain::Comment::id);
    if (found == comments.comments.end()) {
        co_return domainFailure({domain::kCommentNotFound});
    }
    // Existence is checked first: an unknown identifier gives "COMMENT_NOT_FOUND" whoever asks,
    // and another user's comment gives "COMMENT_AUTHOR_REQUIRED".
    if (found->authorUserId != actions.authorUserId) {
        co_return domainFailure({domain::kCommentAuthorRequired});
    }
    // Rebuilding the comment puts the new text through the same validation as a new comment. One
    // created at time 10 and edited at time 25 keeps `createdAt` 10 and gets `updatedAt` 25.
    auto edited = domain::CommentLogic::createComment({.authorUserId = found->authorUserId,
                                                       .createdAt = found->createdAt,
                                                       .id = found->id,
                                                       .taskId = found->taskId,
                                                       .text = std::move(text),
                                                       .updatedAt = actions.now(),
                                                       .workspaceId = found->workspaceId});
    if (!edited) {
        co_return domainFailure(std::move(edited.error()));
    }
    // The text comes from `edited` because `text` has been moved away by now; command and stored
    // comment thus agree.
    sync::UpdateCommentCommand command{.commentId = std::move(commentId), .text = edited->text};
    auto next =
        domain::CommentLogic::updateComment(std::move(comments), *edited, actions.authorUserId);
    auto pending = commitCommentChange(std::move(actions), std::move(next), {std::move(command)});
    co_return co_await std::move(pending);
}

}  // namespace

QCoro::Task<CommentsResult> CommentActions::add(TaskComments comments, std::string text) const {
    return addComment(*this, std::move(comments), std::move(text));
}

QCoro::Task<CommentsResult> CommentActions::remove(TaskComments comments,
                                                   domain::CommentId commentId) const {
    return deleteComment(*this, std::move(comments), std::move(commentId));
}

QCoro::Task<CommentsResult> CommentActions::update(TaskComments comments,
                                                   domain::CommentId commentId,
                                                   std::string text) const {
    return updateComment(*this, std::move(comments), std::move(commentId), std::move(text));
}

}  // namespace quorla::app_logic
