/*
 * Checks plain doubles and turns them into the 32-bit values the domain keeps, or returns one
 * error code. Both createReminder forms end in the same check.
 */
#include "Domain/Recurrence/ReminderLogic.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceErrorCodes.h"

namespace quorla::domain {

std::expected<Reminder, DomainError> ReminderLogic::createReminder(ReminderId id,
                                                                   double offsetSecondsBeforeDue) {
    if (!isIntegralWithin(offsetSecondsBeforeDue, 1, MAX_REMINDER_OFFSET_SECONDS)) {
        return std::unexpected(DomainError{kInvalidReminderOffsetSeconds});
    }
    // The cast comes after the range check because converting a double outside the 32-bit range is
    // undefined behaviour.
    return Reminder{std::move(id),
                    ReminderOffsetSeconds{static_cast<std::uint32_t>(offsetSecondsBeforeDue)}};
}

std::expected<Reminder, DomainError> ReminderLogic::createReminder(const ReminderInput& input) {
    return createReminder(input.id, input.offsetSecondsBeforeDue);
}

std::expected<ScheduleGeneration, DomainError> ReminderLogic::createScheduleGeneration(
    double value) {
    if (!isIntegralWithin(value, 0, MAX_SCHEDULE_GENERATION)) {
        return std::unexpected(DomainError{kInvalidScheduleGeneration});
    }
    return ScheduleGeneration{static_cast<std::uint32_t>(value)};
}

std::expected<ScheduleGeneration, DomainError> ReminderLogic::incrementScheduleGeneration(
    ScheduleGeneration generation) {
    // Tested before adding, since unsigned 4294967295 + 1 would wrap to 0 and look like the first
    // generation.
    if (generation.value == std::numeric_limits<std::uint32_t>::max()) {
        return std::unexpected(DomainError{kScheduleGenerationExhausted});
    }
    return ScheduleGeneration{generation.value + 1};
}

}  // namespace quorla::domain
