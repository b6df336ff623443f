/*
 * Runs one comment command against the comments document of a task, as a read, change and write
 * within the caller's transaction. applyCommentChange reads the task and then its comments, and
 * std::visit hands the command to CommentStep, which works out the new collection without touching
 * the store. The document is written only after that step succeeds, so each earlier refusal leaves
 * the store as it was. Errors of the domain rules become wire reasons through taskRejectionOf.
 */
#include "LocalServer/Rules/CommentChanges.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "Domain/Task/CommentLogic.h"
#include "LocalServer/Rules/RejectionReasons.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using Refusal = std::unexpected<v1::MutationRejectionReason>;
using CommentsResult = std::expected<domain::TaskComments, v1::MutationRejectionReason>;

// Takes the rule's result by value, so the changed collection can be moved on instead of copied.
CommentsResult fromRule(std::expected<domain::TaskComments, domain::DomainError> changed) {
    if (!changed) {
        return Refusal(taskRejectionOf(changed.error()));
    }
    return std::move(*changed);
}

// Holds references only, so it must not outlive the locals of applyCommentChange; it is built for
// a single visit.
struct CommentStep {
    const domain::TaskComments& comments;
    const domain::UserId& caller;
    const domain::Instant& now;

    // The workspace and task ids come from the stored collection, and author and times from the
    // call; the command supplies just the id and the text.
    CommentsResult operator()(const sync::AddCommentCommand& command) const {
        auto comment = domain::CommentLogic::createComment({.authorUserId = caller,
                                                            .createdAt = now,
                                                            .id = command.comment.id,
                                                            .taskId = comments.taskId,
                                                            .text = command.comment.text.value,
                                                            .updatedAt = now,
                                                            .workspaceId = comments.workspaceId});
        if (!comment) {
            return Refusal(taskRejectionOf(comment.error()));
        }
        return fromRule(domain::CommentLogic::addComment(comments, *comment));
    }
    CommentsResult operator()(const sync::UpdateCommentCommand& command) const {
        // Looked up here because the rebuilt comment needs the stored creation time. A missing
        // comment is therefore answered before the new text is checked.
        const auto existing =
            std::ranges::find(comments.comments, command.commentId, &domain::Comment::id);
        if (existing == comments.comments.end()) {
            return Refusal(v1::MUTATION_REJECTION_REASON_COMMENT_NOT_FOUND);
        }
        auto comment = domain::CommentLogic::createComment({.authorUserId = caller,
                                                            .createdAt = existing->createdAt,
                                                            .id = command.commentId,
                                                            .taskId = comments.taskId,
                                                            .text = command.text.value,
                                                            .updatedAt = now,
                                                            .workspaceId = comments.workspaceId});
        if (!comment) {
            return Refusal(taskRejectionOf(comment.error()));
        }
        // The rebuilt comment names the caller as author whoever wrote the stored one, so the
        // author rule rests on updateComment, which gets the stored collection and the caller.
        return fromRule(domain::CommentLogic::updateComment(comments, *comment, caller));
    }
    CommentsResult operator()(const sync::DeleteCommentCommand& command) const {
        return fromRule(domain::CommentLogic::deleteComment(comments, command.commentId, caller));
    }
    // std::visit needs a call for each alternative of the command. The exact overloads above win
    // over this template, so it takes just the commands that isCommentCommand turns down.
    template <class Command>
    CommentsResult operator()(const Command&) const {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
};

}  // namespace

// Keep this in step with the overloads of CommentStep: a command accepted here without its own
// overload there ends as UNSPECIFIED.
bool isCommentCommand(const sync::TaskMutationCommand& command) {
    return std::holds_alternative<sync::AddCommentCommand>(command.value) ||
           std::holds_alternative<sync::UpdateCommentCommand>(command.value) ||
           std::holds_alternative<sync::DeleteCommentCommand>(command.value);
}

std::expected<void, v1::MutationRejectionReason> applyCommentChange(
    StoreWriter& writer, const std::string& uid, const sync::TaskMutation& mutation,
    const firestore::FirestoreTimestampValue& now) {
    const auto task = readTask(writer, mutation.workspaceId, mutation.taskId);
    if (std::holds_alternative<DeletedDocument>(task)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DELETED);
    }
    if (std::holds_alternative<UnreadableDocument>(task)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    if (std::holds_alternative<NoDocument>(task)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_NOT_FOUND);
    }
    auto stored = readComments(writer, mutation.workspaceId, mutation.taskId, now);
    if (!stored) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    const domain::UserId caller{uid};
    const auto instant = firestore::instantFromFirestoreTimestamp(now);
    auto changed =
        std::visit(CommentStep{.comments = stored->comments, .caller = caller, .now = instant},
                   mutation.command.value);
    if (!changed) {
        return Refusal(changed.error());
    }
    // CommentStep read the old collection through a reference, so it is replaced only now that the
    // visit is over.
    stored->comments = std::move(*changed);
    if (!writeComments(writer, *stored, now)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    return {};
}

}  // namespace quorla::local_server
