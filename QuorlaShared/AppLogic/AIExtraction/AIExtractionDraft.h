// The editable form of a task before it is created: one per proposed task of an extraction, and
// the draft the share tool's task mode starts from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Due.h"
#include "RPCContract/AI/AIExtractionReading.h"

namespace quorla::app_logic {

struct AIExtractionDraft {
    // Identity among the drafts shown together: a candidate's position in its result.
    std::int64_t id = 0;
    std::string title{};
    // Never absent: empty when the candidate had none.
    std::string memo{};
    // The candidate's due in words, kept unchanged beside the edited due.
    std::optional<std::string> dueText{};
    domain::Due due{};
    bool selected = true;
    std::vector<domain::UserId> assigneeUserIds{};
    std::vector<std::string> subtasks{};

    bool operator==(const AIExtractionDraft&) const = default;
};

// The draft of the candidate at `index` of a result: its fields copied, an absent memo as "",
// selected, without assignees.
[[nodiscard]] AIExtractionDraft draftFromCandidate(
    const rpc_contract::AIExtractedCandidate& candidate, std::size_t index);

}  // namespace quorla::app_logic
