/*
 * Sorts the error's cases into server refusals and client checks, and names them by variant index.
 */
#include "AppComposition/Attachments/TaskAttachmentRPCError.h"

#include <array>

namespace quorla::app_composition {

bool TaskAttachmentRPCError::rpcNoticeHandled() const noexcept {
    return !std::holds_alternative<InvalidGrant>(value_) &&
           !std::holds_alternative<InvalidRequest>(value_) &&
           !std::holds_alternative<InvalidResponse>(value_);
}

const char* TaskAttachmentRPCError::what() const noexcept {
    // Keep this in the order of Case: index() picks the entry, so InvalidGrant, at index 5, reads
    // "invalidGrant".
    static constexpr std::array<const char*, std::variant_size_v<Case>> kNames = {
        "prepareRejected",       "completeRejected", "workspaceStorageLimitExceeded",
        "fileSizeLimitExceeded", "grantRejected",    "invalidGrant",
        "invalidRequest",        "invalidResponse",
    };
    return kNames[value_.index()];
}

}  // namespace quorla::app_composition
