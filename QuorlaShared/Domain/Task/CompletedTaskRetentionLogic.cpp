#include "Domain/Task/CompletedTaskRetentionLogic.h"

#include <cstdint>

namespace quorla::domain {

namespace {

constexpr std::uint64_t kRetentionSecondsPerDay = 86400;

}  // namespace

bool CompletedTaskRetentionLogic::isCompletedTaskExpired(
    const CompletedTaskExpirationInput& input) {
    if (input.status != TaskStatus::completed || input.hasRecurrence || !input.completedAt ||
        !input.retentionDays.finiteDays) {
        return false;
    }
    const Instant& completedAt = *input.completedAt;
    const Instant& now = input.now;
    if (now.seconds < completedAt.seconds) {
        return false;
    }
    // Instants read back from storage are not range-checked, so the signed difference may not fit
    // in 64 bits; with now >= completion it always fits unsigned.
    std::uint64_t elapsedSeconds =
        static_cast<std::uint64_t>(now.seconds) - static_cast<std::uint64_t>(completedAt.seconds);
    if (now.nanoseconds < completedAt.nanoseconds) {
        if (elapsedSeconds == 0) {
            return false;
        }
        --elapsedSeconds;
    }
    const std::int64_t days = *input.retentionDays.finiteDays;
    return days <= 0 ||
           elapsedSeconds / kRetentionSecondsPerDay >= static_cast<std::uint64_t>(days);
}

}  // namespace quorla::domain
