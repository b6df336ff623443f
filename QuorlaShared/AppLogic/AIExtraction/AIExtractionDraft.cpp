/*
 * Turns one proposed task into an editable draft whose id is its position, so two candidates with
 * the same title still get different ids, 0 and 1.
 */
#include "AppLogic/AIExtraction/AIExtractionDraft.h"

namespace quorla::app_logic {

AIExtractionDraft draftFromCandidate(const rpc_contract::AIExtractedCandidate& candidate,
                                     std::size_t index) {
    return AIExtractionDraft{
        .id = static_cast<std::int64_t>(index),
        .title = candidate.title,
        .memo = candidate.memo.value_or(std::string{}),
        .dueText = candidate.dueText,
        .due = candidate.due,
        .selected = true,
        .assigneeUserIds = {},
        .subtasks = candidate.subtasks,
    };
}

}  // namespace quorla::app_logic
