/*
 * Checks zone strings before they become an IanaTimeZone and pairs an instant with a zone. The
 * system database is recognised by its address, so another TimeZoneDatabase object skips the memo
 * and is asked directly.
 */
#include "Domain/Time/DueLogic.h"

#include <utility>

#include "Domain/Time/TimeErrorCodes.h"
#include "Domain/Time/TimeZoneNameMemo.h"
#include "Domain/Time/TimeZoneResolution.h"

namespace quorla::domain {

std::expected<IanaTimeZone, DomainError> DueLogic::createIanaTimeZone(
    std::string value, const TimeZoneDatabase& database) {
    // The system database never changes its answers, so they are remembered per zone string.
    const bool resolves = &database == &systemTimeZoneDatabase()
                              ? systemTimeZoneNameMemo().resolves(value)
                              : parseFixedUtcOffset(value) || resolveTimeZone(value, database);
    if (!resolves) {
        return std::unexpected(DomainError{kInvalidIanaTimeZone});
    }
    // Moved only now, since the checks above still read the string.
    return IanaTimeZone{std::move(value)};
}

ScheduledDue DueLogic::scheduleDue(Instant at, IanaTimeZone timeZone) {
    return ScheduledDue{at, std::move(timeZone)};
}

}  // namespace quorla::domain
