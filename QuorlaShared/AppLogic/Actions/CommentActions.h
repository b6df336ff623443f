// The optimistic local changes of a task's comments.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// Applies an edit of the acting user through the comment rules and commits all of the task's
// comments with the comment command. Answers the comments as committed, a `domain` failure or the
// repository's `write` failure; never throws. Only the author may edit or delete a comment.
struct CommentActions {
    domain::UserId authorUserId;
    std::shared_ptr<LocalCommentMutationRepositoryAPI> repository;
    // Local operation identifiers, drawn only once every rule has passed.
    std::shared_ptr<UUIDGenerator> generator;
    // Identifiers of new comments, drawn before the text is validated.
    std::shared_ptr<UUIDGenerator> commentGenerator;
    // The time of a creation or an edit. Callable from any thread.
    std::function<domain::Instant()> now;

    // Appends a comment with the text exactly as given, created and updated now.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::TaskComments>> add(
        domain::TaskComments comments, std::string text) const;
    // `delete` is reserved in C++. Reads no clock and draws no comment identifier.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::TaskComments>> remove(
        domain::TaskComments comments, domain::CommentId commentId) const;
    // "COMMENT_NOT_FOUND" or "COMMENT_AUTHOR_REQUIRED" before the clock is read; keeps the
    // creation time and position and sets the update time to now.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::TaskComments>> update(
        domain::TaskComments comments, domain::CommentId commentId, std::string text) const;
};

}  // namespace quorla::app_logic
