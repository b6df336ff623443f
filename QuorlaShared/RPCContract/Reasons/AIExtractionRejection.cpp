/*
 * Maps a refused extraction to one of four outcomes, looking at the reason first and at the
 * message only when the reason has no outcome of its own.
 */
#include "RPCContract/Reasons/AIExtractionRejection.h"

#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {

AIExtractionRejection readExtractTaskCandidatesRejection(
    const taskapp::v1::ExtractTaskCandidatesRejected& rejected) {
    switch (static_cast<int>(rejected.reason())) {
        case taskapp::v1::EXTRACT_TASK_CANDIDATES_REJECTION_REASON_AI_EXTRACTION_LIMIT_EXCEEDED:
            return AIExtractionLimitExceeded{};
        case taskapp::v1::EXTRACT_TASK_CANDIDATES_REJECTION_REASON_ACCOUNT_LINK_REQUIRED:
            return AIExtractionAccountLinkRequired{};
        default:
            // This test upholds the rule that AIExtractionRejected never holds an empty message.
            if (rejected.message().empty()) {
                return AIExtractionFailed{};
            }
            return AIExtractionRejected{rejected.message()};
    }
}

}  // namespace quorla::rpc_contract
