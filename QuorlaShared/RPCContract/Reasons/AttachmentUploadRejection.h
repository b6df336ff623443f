// What a refused attachment upload preparation or completion tells the client, and which refused
// completions are worth another attempt.
#pragma once

#include <cstdint>
#include <expected>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class CompleteAttachmentUploadRejected;
class PrepareAttachmentUploadRejected;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The file is larger than the server accepts: limitBytes < declaredBytes.
struct AttachmentFileSizeLimitExceeded {
    std::uint64_t declaredBytes = 0;
    std::uint64_t limitBytes = 0;

    bool operator==(const AttachmentFileSizeLimitExceeded&) const = default;
};

// The workspace has no room left for the file.
struct AttachmentWorkspaceStorageLimitExceeded {
    std::uint64_t usedBytes = 0;
    std::uint64_t limitBytes = 0;

    bool operator==(const AttachmentWorkspaceStorageLimitExceeded&) const = default;
};

// Any other refusal, with the reason as sent (an unlisted number included).
template <class Reason>
struct AttachmentUploadReasonRejected {
    Reason reason{};

    bool operator==(const AttachmentUploadReasonRejected&) const = default;
};

template <class Reason>
using AttachmentUploadRejection =
    std::variant<AttachmentFileSizeLimitExceeded, AttachmentWorkspaceStorageLimitExceeded,
                 AttachmentUploadReasonRejected<Reason>>;

using PrepareAttachmentUploadRejection =
    AttachmentUploadRejection<taskapp::v1::PrepareAttachmentUploadRejectionReason>;
using CompleteAttachmentUploadRejection =
    AttachmentUploadRejection<taskapp::v1::CompleteAttachmentUploadRejectionReason>;

// Reads a refusal, in this order: reason 0 is "INVALID_RESPONSE"; the file-size reason needs the
// detail `file_size_limit` with limit < declared <= 2^53-1; the storage reason needs the detail
// `workspace_storage_limit` with both figures <= 2^53-1; any other listed reason must come without
// a detail; an unlisted number is a refusal carrying it whatever the details. Every other shape
// is "INVALID_RESPONSE".
[[nodiscard]] std::expected<PrepareAttachmentUploadRejection, domain::DomainError>
readPrepareAttachmentUploadRejection(const taskapp::v1::PrepareAttachmentUploadRejected& rejected);
[[nodiscard]] std::expected<CompleteAttachmentUploadRejection, domain::DomainError>
readCompleteAttachmentUploadRejection(
    const taskapp::v1::CompleteAttachmentUploadRejected& rejected);

// True only for OBJECT_INSPECTION_FAILED, STATE_READ_FAILED and TRANSACTION_FAILED: the refused
// completion stays pending for another attempt; any other reason, unlisted ones included, ends
// the upload as failed.
[[nodiscard]] bool canRetryComplete(taskapp::v1::CompleteAttachmentUploadRejectionReason reason);

}  // namespace quorla::rpc_contract
