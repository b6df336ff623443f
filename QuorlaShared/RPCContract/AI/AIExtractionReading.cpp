/*
 * Converts the server's extraction answer from protobuf messages into domain values. Two kinds of
 * absence must stay apart on the way: an empty `optional` from the due readers makes
 * `readTaskCandidate` give up the whole candidate, while `NO_DUE` keeps the candidate without a
 * date. An unreadable candidate never turns the answer into an error.
 */
#include "RPCContract/AI/AIExtractionReading.h"

#include <utility>

#include "Domain/Time/DueLogic.h"
#include "RPCContract/TimestampConversion.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// The due of a date or a date and time; none when the instant or the zone is missing or refused.
std::optional<domain::ScheduledDue> readScheduledDue(const v1::TaskScheduledDue& scheduled) {
    // An unset message field reads as a default instance, so without this check a missing `due_at`
    // would look like the timestamp zero, the start of 1970.
    if (!scheduled.has_due_at()) {
        return std::nullopt;
    }
    auto at = toInstant(scheduled.due_at());
    auto zone = domain::DueLogic::createIanaTimeZone(scheduled.due_time_zone());
    if (!at || !zone) {
        return std::nullopt;
    }
    return domain::DueLogic::scheduleDue(*at, std::move(*zone));
}

// The candidate's due, or none when a date it names cannot be read.
std::optional<domain::Due> readCandidateDue(const v1::TaskCandidateDue& due) {
    switch (due.result_case()) {
        case v1::TaskCandidateDue::kDate:
            return readScheduledDue(due.date());
        case v1::TaskCandidateDue::kDateTime:
            return readScheduledDue(due.date_time());
        default:
            // `unreadable`, or no result: a candidate without a due.
            return domain::DueLogic::NO_DUE;
    }
}

// The protobuf getter gives an empty string for an unset field as well, so presence is passed
// separately: unset becomes `nullopt`, set but empty stays `""`.
std::optional<std::string> presentText(bool present, const std::string& text) {
    return present ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

std::optional<AIExtractedCandidate> readTaskCandidate(const v1::TaskCandidate& candidate) {
    // An unset `due` reads as a default message with no result case, which ends as `NO_DUE` and
    // not as a skipped candidate.
    auto due = readCandidateDue(candidate.due());
    if (!due) {
        return std::nullopt;
    }
    return AIExtractedCandidate{
        .title = candidate.title(),
        .memo = presentText(candidate.has_memo(), candidate.memo()),
        .dueText = presentText(candidate.has_due_text(), candidate.due_text()),
        .due = std::move(*due),
        .subtasks = {candidate.subtasks().begin(), candidate.subtasks().end()},
    };
}

std::expected<std::vector<AIExtractedCandidate>, AIExtractionRejection>
readExtractTaskCandidatesResponse(const v1::ExtractTaskCandidatesResponse& response) {
    switch (response.result_case()) {
        case v1::ExtractTaskCandidatesResponse::kExtracted: {
            std::vector<AIExtractedCandidate> candidates;
            for (const auto& candidate : response.extracted().candidates()) {
                // Of three candidates where the second has a refused time zone, the first and
                // third are returned, in that order.
                if (auto read = readTaskCandidate(candidate)) {
                    candidates.push_back(std::move(*read));
                }
            }
            return candidates;
        }
        case v1::ExtractTaskCandidatesResponse::kRejected:
            return std::unexpected(readExtractTaskCandidatesRejection(response.rejected()));
        default:
            return std::unexpected(AIExtractionFailed{});
    }
}

}  // namespace quorla::rpc_contract
