// Decides when a completed task has been kept long enough to be purged.
#pragma once

#include "Domain/Task/CompletedTaskExpirationInput.h"

namespace quorla::domain::CompletedTaskRetentionLogic {

// True only for a completed, non-recurring task with a completion instant and a finite period,
// whose whole days elapsed since completion (seconds rounded down, then divided by 86400 rounded
// down) reach the period. A completion after `now` never expires, not even with 0 days.
[[nodiscard]] bool isCompletedTaskExpired(const CompletedTaskExpirationInput& input);

}  // namespace quorla::domain::CompletedTaskRetentionLogic
