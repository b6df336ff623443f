/*
 * Filters a state that has already been read against the keys sent so far and the current instant,
 * and keeps nothing between calls. The worker relies on that: it calls the filter to plan a pass
 * and again inside each batch, and compares the answers by key.
 */
#include "AppLogic/Maintenance/RecurrenceRepairLogic.h"

#include "Domain/Recurrence/RecurrenceLogic.h"

namespace quorla::app_logic {

RecurrenceRepairRequestKey RecurrenceRepairRequestKey::of(
    const LocalRecurrenceRepairCandidate& candidate) {
    return {.taskId = candidate.taskId,
            .completedAt = candidate.completedAt,
            .recurrenceEditedAt = candidate.recurrenceEditedAt,
            .scheduleGeneration = candidate.scheduleGeneration};
}

namespace RecurrenceRepairLogic {

namespace {

bool isEarlierInstant(const domain::Instant& lhs, const domain::Instant& rhs) {
    // Nanoseconds count only when the seconds tie, so 5 s 900 ns comes before 6 s 100 ns. Equal
    // instants give false, which leaves out an appearance that falls exactly on `now`.
    return lhs.seconds != rhs.seconds ? lhs.seconds < rhs.seconds
                                      : lhs.nanoseconds < rhs.nanoseconds;
}

}  // namespace

std::vector<LocalRecurrenceRepairCandidate> candidatesToRequest(
    const LocalRecurrenceRepairState& state, const RecurrenceRepairRequestKeys& sent,
    const domain::Instant& now) {
    std::vector<LocalRecurrenceRepairCandidate> kept;
    for (const auto& candidate : state.candidates) {
        if (sent.contains(RecurrenceRepairRequestKey::of(candidate))) {
            continue;
        }
        const auto appearance = domain::RecurrenceLogic::nextRecurrenceAppearance(
            candidate.recurrence, candidate.recurrenceEditedAt.value_or(candidate.completedAt),
            candidate.completedAt);
        if (appearance && isEarlierInstant(appearance->at, now)) {
            kept.push_back(candidate);
        }
    }
    return kept;
}

}  // namespace RecurrenceRepairLogic

}  // namespace quorla::app_logic
