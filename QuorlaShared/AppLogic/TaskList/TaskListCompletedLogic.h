// How long completed tasks stay in a list, as a cut-off instant, and the display order of a list
// that mixes open and completed tasks.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic::TaskListCompletedLogic {

// Now split into floor(now / 1000) seconds and the remaining nanoseconds (never negative), moved
// back by the setting's whole 24-hour periods (no zone, no calendar). None for `never`, and for a
// now that is not finite or whose seconds do not fit 64 bits.
[[nodiscard]] std::optional<domain::Instant> cutoff(domain::CompletedTaskVisibility visibility,
                                                    double nowMilliseconds);

// The open tasks in TaskListReorderLogic::ordered order, then the completed ones: those without a
// completion time first (input order), then the latest completion first, equal instants by id
// (byte order, a prefix first).
[[nodiscard]] std::vector<domain::Task> ordered(const std::vector<domain::Task>& tasks);

// The same order over tasks held elsewhere, which are neither copied nor moved.
[[nodiscard]] std::vector<const domain::Task*> orderedPointers(
    const std::vector<const domain::Task*>& tasks);

}  // namespace quorla::app_logic::TaskListCompletedLogic
