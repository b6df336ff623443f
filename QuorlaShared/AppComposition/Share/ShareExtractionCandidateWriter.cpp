/*
 * Runs an add as one create push and up to two follow-up pushes. Under a brief strong reference it
 * checks the writer and the draft, copies what later steps need into a context and builds the
 * whole create; from then on it reaches the writer only through a weak pointer. Each push uses the
 * same send, which checks for cancellation first and then holds the answer against the mutation. A
 * refused create leaves the writer usable, while any other create failure sets a flag that stops
 * later adds. Follow-up failures are gathered and reported once, and the task's identifier is
 * still returned.
 */
#include "AppComposition/Share/ShareExtractionCandidateWriter.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "AppComposition/Share/ShareExtractionWriteFailure.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/Push/MutationRPCLogic.h"
#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Runtime/CancellationError.h"
#include "SyncContract/Task/TaskMutation.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionFailure;

// Both limits are inclusive and count scalars, not bytes: a title of 200 hiragana passes although
// it takes 600 bytes in UTF-8, and one of 201 does not.
constexpr std::size_t kCandidateTitleScalarLimit = 200;
constexpr std::size_t kCandidateMemoScalarLimit = 10000;

// The server refused the mutation; never leaves the writer, whose add throws the failure.
struct CandidatePermanentlyRejected {
    // The wrapper type is what separates a definite refusal from a doubtful answer. Both can carry
    // the same failed value, so add could not tell them apart by the failure alone.
    AIExtractionFailure failure;
};

// The blank check trims, the lengths count the texts as given.
bool isSendableCandidateDraft(const app_logic::AIExtractionDraft& draft) {
    // A title of two spaces and a line break is refused as blank, while "  Buy " passes and counts
    // as 6 scalars because the trimmed text is used only for this test.
    return !domain::trimWhitespaceAndLineBreaks(draft.title).empty() &&
           domain::scalarCount(draft.title) <= kCandidateTitleScalarLimit &&
           domain::scalarCount(draft.memo) <= kCandidateMemoScalarLimit &&
           app_logic::AIExtractionLogic::validSubtasks(draft.subtasks);
}

// What every step needs of a writer, copied so that a running add does not keep it alive.
struct CandidateSendContext {
    // Shared ownership keeps the RPC and the generator alive through a push even if the writer is
    // released meanwhile.
    std::shared_ptr<app_logic::TaskAppRPC> rpc;
    std::shared_ptr<app_logic::UUIDGenerator> uuids;
    domain::WorkspaceId workspaceID;
    runtime::CancellationToken token;

    [[nodiscard]] std::string nextIdentifier() const {
        return domain::asciiLowercased(uuids->generate());
    }

    // Each call draws a fresh operation identifier, which is how requireCandidateApplied ties an
    // answer to its own push. The task identifier is passed in, so the create and its follow-ups
    // name the same task.
    [[nodiscard]] sync::TaskMutation mutation(sync::TaskMutationCommand command,
                                              const domain::TaskId& taskID) const {
        return {.command = std::move(command),
                .localOperationId = sync::LocalOperationId{nextIdentifier()},
                .taskId = taskID,
                .workspaceId = workspaceID};
    }
};

// Fits when the answer is one result for this operation, applied with an effect the command
// accepts; a rejection throws CandidatePermanentlyRejected with the first raw result's message.
void requireCandidateApplied(const taskapp::v1::PushTaskMutationsResponse& response,
                             const sync::TaskMutation& mutation) {
    // An answer that does not decode throws its own error, not the rejection wrapper, so for a
    // create it counts as an unknown outcome.
    auto results = app_logic::MutationRPCLogic::decode(response);
    if (!results) {
        throw results.error();
    }
    // The size is tested first, so front is never read on an empty list. The identifier is
    // compared before the rejection is looked at: a refusal of some other operation says nothing
    // about this one.
    if (results->size() != 1 || results->front().localOperationId() != mutation.localOperationId) {
        throw AIExtractionFailure::failed();
    }
    if (std::holds_alternative<sync::TaskMutationRejected>(results->front().value)) {
        const auto& first = response.results(0);
        if (first.has_rejected() && !first.rejected().message().empty()) {
            throw CandidatePermanentlyRejected{
                AIExtractionFailure(AIExtractionFailure::Rejected{first.rejected().message()})};
        }
        throw CandidatePermanentlyRejected{AIExtractionFailure::failed()};
    }
    // An applied result alone is not enough, since its effect must also match the command that was
    // sent.
    if (!std::get<sync::TaskMutationApplied>(results->front().value)
             .effect.matches(mutation.command)) {
        throw AIExtractionFailure::failed();
    }
}

}  // namespace

// Being nested gives these functions access to the writer's private members, and being static
// keeps a raw this pointer out of the coroutines, where it could dangle after a suspension.
struct ShareExtractionCandidateWriter::Steps {
    // Throws runtime::CancellationError, before anything is sent, for a cancelled or released
    // writer and a cancelled token.
    static void requireSendable(const std::weak_ptr<ShareExtractionCandidateWriter>& weak,
                                const runtime::CancellationToken& token) {
        // The strong reference ends with this function, before send suspends, so the check does
        // not prolong the writer's life across the push.
        const auto self = weak.lock();
        if (!self || self->cancelled_) {
            throw runtime::CancellationError();
        }
        token.throwIfCancelled();
    }

    static QCoro::Task<void> send(std::weak_ptr<ShareExtractionCandidateWriter> weak,
                                  CandidateSendContext context, sync::TaskMutation mutation) {
        requireSendable(weak, context.token);
        // The request gets a copy of the mutation because the original is needed below to judge
        // the answer.
        const auto request = app_logic::MutationRPCLogic::taskRequest({mutation});
        auto pushing = context.rpc->pushTaskMutations(request, {.cancellation = context.token});
        const auto response = co_await std::move(pushing);
        requireCandidateApplied(response, mutation);
    }

    // Whether the follow-up was applied; any failure only counts as not applied.
    static QCoro::Task<bool> sendFollowUp(std::weak_ptr<ShareExtractionCandidateWriter> weak,
                                          CandidateSendContext context,
                                          sync::TaskMutation mutation) {
        // Cancellation is swallowed here too. If the writer is cancelled while the create is in
        // flight, a needed follow-up is not sent and counts as failed, and add still returns the
        // created task's identifier.
        try {
            auto sending = send(std::move(weak), std::move(context), std::move(mutation));
            co_await std::move(sending);
        } catch (...) {
            co_return false;
        }
        co_return true;
    }

    static QCoro::Task<domain::TaskId> add(std::weak_ptr<ShareExtractionCandidateWriter> weak,
                                           app_logic::AIExtractionDraft draft,
                                           domain::ListId listID,
                                           runtime::CancellationToken token) {
        std::optional<CandidateSendContext> context;
        std::optional<sync::TaskMutation> create;
        {
            // This block bounds the strong reference: it must close before the first co_await, or
            // a running add would keep the writer alive.
            const auto self = weak.lock();
            if (!self || self->cancelled_) {
                throw runtime::CancellationError();
            }
            // Tested after cancellation, so a writer that is both cancelled and uncertain reports
            // cancellation.
            if (self->creationUncertain_) {
                throw ShareExtractionWriteFailure::creationUncertain();
            }
            if (!isSendableCandidateDraft(draft)) {
                throw AIExtractionFailure::failed();
            }
            context = CandidateSendContext{.rpc = self->rpc_,
                                           .uuids = self->uuids_,
                                           .workspaceID = self->workspaceID_,
                                           .token = token};
            // Drawn before the subtasks and the operation identifier; moving this line would
            // change which generated identifier the task receives.
            const domain::TaskId taskID{context->nextIdentifier()};
            auto subtasks = app_logic::AIExtractionLogic::initialSubtasks(
                draft.subtasks, [&context] { return context->nextIdentifier(); });
            if (!subtasks) {
                throw subtasks.error();
            }
            // The draft's texts are copied, not moved. The language test is exact, so "ja-JP"
            // gives no reading hint.
            sync::CreateTaskCommand command{
                .origin = self->origin_,
                .listId = std::move(listID),
                .note =
                    draft.memo.empty() ? std::nullopt : std::optional(domain::TaskNote{draft.memo}),
                .readingLanguageHint = self->language_ == "ja" ? sync::ReadingLanguageHint::ja
                                                               : sync::ReadingLanguageHint::none,
                .title = domain::TaskTitle{draft.title},
                .subtasks = {}};
            // Keeps the order and the identifiers that initialSubtasks produced.
            for (const domain::Subtask& subtask : *subtasks) {
                command.subtasks.push_back({.subtaskId = subtask.id, .text = subtask.text});
            }
            create = context->mutation({std::move(command)}, taskID);
        }
        const domain::TaskId taskID = create->taskId;

        std::optional<AIExtractionFailure> rejection;
        bool uncertain = false;
        try {
            auto creating = send(weak, *context, *create);
            co_await std::move(creating);
        } catch (const CandidatePermanentlyRejected& rejected) {
            // Only this branch leaves creationUncertain_ alone, so another add may follow a
            // refused create.
            rejection = rejected.failure;
        } catch (...) {
            uncertain = true;
        }
        if (rejection) {
            throw *rejection;
        }
        if (uncertain) {
            // The flag matters only to later adds, so a released writer needs none; the caller is
            // told of the uncertainty either way.
            if (const auto self = weak.lock()) {
                self->creationUncertain_ = true;
            }
            throw ShareExtractionWriteFailure::creationUncertain();
        }

        bool dueFailed = false;
        // Other kinds of due need no push, as the create command carries no due at all.
        if (std::holds_alternative<domain::ScheduledDue>(draft.due)) {
            auto sending = sendFollowUp(
                weak, *context,
                context->mutation(
                    {sync::UpdateTaskScheduleCommand{
                        .due = draft.due, .recurrence = std::nullopt, .reminders = {}}},
                    taskID));
            dueFailed = !co_await std::move(sending);
        }
        bool assigneesFailed = false;
        // Runs even when the due push failed, and only after that push has ended, so the two
        // follow-ups never overlap.
        if (!draft.assigneeUserIds.empty()) {
            auto sending = sendFollowUp(
                weak, *context,
                context->mutation(
                    {sync::SetTaskAssigneesCommand{.assigneeUserIds = draft.assigneeUserIds}},
                    taskID));
            assigneesFailed = !co_await std::move(sending);
        }
        if (dueFailed || assigneesFailed) {
            // Holding self through the call keeps the writer and its handler alive should the
            // handler drop the last outside reference. With a failed due and no assignees it
            // receives true, false.
            if (const auto self = weak.lock(); self && self->onMetadataFailure_) {
                self->onMetadataFailure_(dueFailed, assigneesFailed);
            }
        }
        co_return taskID;
    }
};

// The constructor is private, so std::make_shared could not call it. Handing the new object
// straight to a shared_ptr also sets up weak_from_this; without that, each add would find an
// expired pointer and report cancellation.
std::shared_ptr<ShareExtractionCandidateWriter> ShareExtractionCandidateWriter::create(
    std::shared_ptr<app_logic::TaskAppRPC> rpc, domain::WorkspaceId workspaceID,
    std::string language, sync::TaskCreationOrigin origin, MetadataFailureHandler onMetadataFailure,
    std::shared_ptr<app_logic::UUIDGenerator> uuids) {
    return std::shared_ptr<ShareExtractionCandidateWriter>(new ShareExtractionCandidateWriter(
        std::move(rpc), std::move(workspaceID), std::move(language), origin,
        std::move(onMetadataFailure), std::move(uuids)));
}

ShareExtractionCandidateWriter::ShareExtractionCandidateWriter(
    std::shared_ptr<app_logic::TaskAppRPC> rpc, domain::WorkspaceId workspaceID,
    std::string language, sync::TaskCreationOrigin origin, MetadataFailureHandler onMetadataFailure,
    std::shared_ptr<app_logic::UUIDGenerator> uuids)
    : rpc_(std::move(rpc)),
      workspaceID_(std::move(workspaceID)),
      language_(std::move(language)),
      origin_(origin),
      onMetadataFailure_(std::move(onMetadataFailure)),
      uuids_(std::move(uuids)) {}

QCoro::Task<domain::TaskId> ShareExtractionCandidateWriter::add(app_logic::AIExtractionDraft draft,
                                                                domain::ListId listID,
                                                                runtime::CancellationToken token) {
    // This function is not a coroutine itself; it moves the arguments into the frame of
    // Steps::add, so they live as long as the returned task needs them.
    return Steps::add(weak_from_this(), std::move(draft), std::move(listID), std::move(token));
}

}  // namespace quorla::app_composition
