// Which completed recurring tasks to ask the server to repair.
#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "AppLogic/Maintenance/RecurrenceRepairPorts.h"
#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

// One state of one task that a repair request is about; a change of completion, recurrence edit
// or schedule generation makes a new key.
struct RecurrenceRepairRequestKey {
    domain::TaskId taskId;
    domain::Instant completedAt;
    std::optional<domain::Instant> recurrenceEditedAt;
    domain::ScheduleGeneration scheduleGeneration;

    [[nodiscard]] static RecurrenceRepairRequestKey of(
        const LocalRecurrenceRepairCandidate& candidate);

    bool operator==(const RecurrenceRepairRequestKey&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::RecurrenceRepairRequestKey> {
    std::size_t operator()(
        const quorla::app_logic::RecurrenceRepairRequestKey& key) const noexcept {
        return quorla::domain::hashFields(key.taskId, key.completedAt, key.recurrenceEditedAt,
                                          key.scheduleGeneration);
    }
};

namespace quorla::app_logic {

using RecurrenceRepairRequestKeys = std::unordered_set<RecurrenceRepairRequestKey>;

namespace RecurrenceRepairLogic {

// The candidates, in the given order, whose key is not in `sent` and whose next appearance
// (counted from the recurrence edit when there is one, else from the completion) lies strictly
// before `now`. A candidate whose next appearance cannot be computed is left out.
[[nodiscard]] std::vector<LocalRecurrenceRepairCandidate> candidatesToRequest(
    const LocalRecurrenceRepairState& state, const RecurrenceRepairRequestKeys& sent,
    const domain::Instant& now);

}  // namespace RecurrenceRepairLogic

}  // namespace quorla::app_logic
