/*
 * Turns the rejection message of an upload preparation or completion into a variant, with one
 * template serving both messages. The two public readers differ only in the reason numbers they
 * pass for the limits; the template then checks that the reason and the limit detail agree before
 * it builds a result. The retry decision is separate and looks at the completion reason alone.
 */
#include "RPCContract/Reasons/AttachmentUploadRejection.h"

#include "RPCContract/OpenEnum.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// A double holds every integer up to this one exactly, whereas 2^53 + 1 would already round to
// 2^53.
constexpr std::uint64_t kLargestSafeByteCount = 9'007'199'254'740'991;  // 2^53-1

// The reason numbers that need a limit detail, which differ between the two calls.
struct LimitReasons {
    int fileSize = 0;
    int workspaceStorage = 0;
};

template <class Reason, class Rejected>
std::expected<AttachmentUploadRejection<Reason>, domain::DomainError> readUploadRejection(
    const Rejected& rejected, LimitReasons limitReasons) {
    const auto invalid = std::unexpected(domain::DomainError{kInvalidResponse});
    const int reason = static_cast<int>(rejected.reason());
    // The case is checked because a protobuf getter for an unset message returns a default one
    // with zero counts instead of failing.
    const bool hasFileSize = rejected.limit_details_case() == Rejected::kFileSizeLimit;
    const bool hasStorage = rejected.limit_details_case() == Rejected::kWorkspaceStorageLimit;
    // Zero is ruled out first, so a LimitReasons member left at its default 0 can never match.
    if (reason == 0) {
        return invalid;
    }
    if (reason == limitReasons.fileSize) {
        const auto& detail = rejected.file_size_limit();
        // Bounding the declared count bounds the smaller limit too. A limit of 10 with 11 declared
        // bytes passes; 10 with 10 is invalid, because such a file does not exceed the limit.
        if (!hasFileSize || detail.limit_bytes() >= detail.declared_bytes() ||
            detail.declared_bytes() > kLargestSafeByteCount) {
            return invalid;
        }
        return AttachmentFileSizeLimitExceeded{.declaredBytes = detail.declared_bytes(),
                                               .limitBytes = detail.limit_bytes()};
    }
    if (reason == limitReasons.workspaceStorage) {
        const auto& detail = rejected.workspace_storage_limit();
        // The two figures are not compared: 90 used of 100 is a plausible refusal for a file of 20
        // bytes, and the detail does not carry the file's size.
        if (!hasStorage || detail.used_bytes() > kLargestSafeByteCount ||
            detail.limit_bytes() > kLargestSafeByteCount) {
            return invalid;
        }
        return AttachmentWorkspaceStorageLimitExceeded{.usedBytes = detail.used_bytes(),
                                                       .limitBytes = detail.limit_bytes()};
    }
    // Only listed reasons are held to having no detail. An unlisted number falls through to the
    // return below, and its detail is dropped.
    if (isRecognized(*google::protobuf::GetEnumDescriptor<Reason>(), reason) &&
        (hasFileSize || hasStorage)) {
        return invalid;
    }
    return AttachmentUploadReasonRejected<Reason>{rejected.reason()};
}

}  // namespace

std::expected<PrepareAttachmentUploadRejection, domain::DomainError>
readPrepareAttachmentUploadRejection(const v1::PrepareAttachmentUploadRejected& rejected) {
    return readUploadRejection<v1::PrepareAttachmentUploadRejectionReason>(
        rejected,
        {.fileSize = v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED,
         .workspaceStorage =
             v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_WORKSPACE_STORAGE_LIMIT_EXCEEDED});
}

std::expected<CompleteAttachmentUploadRejection, domain::DomainError>
readCompleteAttachmentUploadRejection(const v1::CompleteAttachmentUploadRejected& rejected) {
    return readUploadRejection<v1::CompleteAttachmentUploadRejectionReason>(
        rejected,
        {.fileSize = v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED,
         .workspaceStorage =
             v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_WORKSPACE_STORAGE_LIMIT_EXCEEDED});
}

bool canRetryComplete(v1::CompleteAttachmentUploadRejectionReason reason) {
    // Unlisted numbers take the default branch, so an unknown reason is not retried.
    switch (static_cast<int>(reason)) {
        case v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_INSPECTION_FAILED:
        case v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_STATE_READ_FAILED:
        case v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TRANSACTION_FAILED:
            return true;
        default:
            return false;
    }
}

}  // namespace quorla::rpc_contract
