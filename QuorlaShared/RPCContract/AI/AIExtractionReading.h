// How the answer to an AI extraction reads: the proposed tasks, or how the refusal ends.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Time/Due.h"
#include "RPCContract/Reasons/AIExtractionRejection.h"

namespace taskapp::v1 {
class ExtractTaskCandidatesResponse;
class TaskCandidate;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// One task proposed by the server, for the user to review.
struct AIExtractedCandidate {
    std::string title{};
    // Absent when the server sent none; an empty text is kept as sent.
    std::optional<std::string> memo{};
    // The due in the input's own words, as sent.
    std::optional<std::string> dueText{};
    domain::Due due{};
    std::vector<std::string> subtasks{};

    bool operator==(const AIExtractedCandidate&) const = default;
};

// The candidate as sent, with no due for an absent or unset due and for `unreadable`. A `date`
// or `date_time` (read alike) needs `due_at`, an instant `toInstant` accepts and a zone
// `DueLogic::createIanaTimeZone` accepts; without them the candidate is none (skipped, no error).
[[nodiscard]] std::optional<AIExtractedCandidate> readTaskCandidate(
    const taskapp::v1::TaskCandidate& candidate);

// `extracted` gives its readable candidates in the server's order (none is a valid answer);
// `rejected` ends as `readExtractTaskCandidatesRejection` says; no result is a plain failure.
[[nodiscard]] std::expected<std::vector<AIExtractedCandidate>, AIExtractionRejection>
readExtractTaskCandidatesResponse(const taskapp::v1::ExtractTaskCandidatesResponse& response);

}  // namespace quorla::rpc_contract
