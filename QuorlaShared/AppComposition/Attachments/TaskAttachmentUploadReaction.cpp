/*
 * Turns a failed upload into silence, a limit prompt or a notice key. uploadFailureReaction tries
 * its rules from top to bottom and returns at the first match, so their order is part of the
 * result. A failure that misses a rule's extra condition, such as a storage limit without a
 * context, drops to the later rules and can still end as a notice. The keys are views of string
 * literals and need no owner.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadReaction.h"

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {
namespace {

namespace v1 = taskapp::v1;
using Failure = TaskAttachmentUploadFailure;

// A refusal can come from either server call, each with its own reason enum, so the caller passes
// the matching value of both. Failures that are not refusals give false.
bool isRefusalFor(const Failure& failure, v1::PrepareAttachmentUploadRejectionReason prepare,
                  v1::CompleteAttachmentUploadRejectionReason complete) {
    if (const auto* rejected = std::get_if<Failure::PrepareRejected>(&failure.value)) {
        return rejected->reason == prepare;
    }
    if (const auto* rejected = std::get_if<Failure::CompleteRejected>(&failure.value)) {
        return rejected->reason == complete;
    }
    return false;
}

// A PrepareRejected or CompleteRejected is not one of the failed alternatives tested here, so it
// gets the general upload message, as an absent failure does.
std::string_view uploadNoticeKeyOf(const std::optional<Failure>& failure) {
    if (failure) {
        if (std::holds_alternative<Failure::PrepareFailed>(failure->value)) {
            return "attachmentPrepareFailedMessage";
        }
        if (std::holds_alternative<Failure::CompleteFailed>(failure->value)) {
            return "attachmentCompleteFailedMessage";
        }
        if (std::holds_alternative<Failure::InvalidSelection>(failure->value) ||
            std::holds_alternative<Failure::SelectionFailed>(failure->value)) {
            return "attachmentSelectionFailedMessage";
        }
    }
    return "attachmentUploadFailedMessage";
}

}  // namespace

TaskAttachmentUploadReaction uploadFailureReaction(
    const std::optional<TaskAttachmentUploadFailure>& failure, bool rpcNoticeHandled,
    std::optional<domain::AttachmentMimeType> kind,
    std::optional<domain::AttachmentMimeType> lastKind,
    const std::optional<TaskAttachmentContext>& context) {
    TaskAttachmentUploadReaction nothing{.eventKind = kind};
    if (failure) {
        if (isRefusalFor(*failure, v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED,
                         v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED)) {
            return nothing;
        }
        if (const auto* storage =
                std::get_if<Failure::WorkspaceStorageLimitExceeded>(&failure->value);
            storage && context) {
            return {.prompt = TaskAttachmentLimitPrompt{TaskAttachmentLimitPrompt::WorkspaceStorage{
                        .workspaceId = context->task.workspaceId,
                        .usedBytes = storage->usedBytes,
                        .limitBytes = storage->limitBytes}},
                    .eventKind = kind};
        }
        // The last kind stands in only for the file size prompt; the other results carry the kind
        // as given, even when it is empty.
        const auto resolvedKind = kind ? kind : lastKind;
        // The limit must be strictly below the declared size: 10 against 12 bytes prompts, while
        // 10 against 10 falls through to the notice rules.
        if (const auto* size = std::get_if<Failure::FileSizeLimitExceeded>(&failure->value);
            size && resolvedKind && size->limitBytes < size->declaredBytes) {
            return {.prompt = TaskAttachmentLimitPrompt{TaskAttachmentLimitPrompt::FileTooLarge{
                        .limit = size->limitBytes}},
                    .eventKind = resolvedKind};
        }
        // With a count limit of 5 in the context a full task stays silent; with the limit equal to
        // the constant, or with no context, the same refusal goes on to the notice.
        if (isRefusalFor(
                *failure,
                v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED,
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED) &&
            context && context->attachmentCountLimit < kTaskAttachmentCountLimit) {
            return nothing;
        }
    }
    if (rpcNoticeHandled) {
        return nothing;
    }
    return {.noticeKey = uploadNoticeKeyOf(failure), .eventKind = kind};
}

}  // namespace quorla::app_composition
