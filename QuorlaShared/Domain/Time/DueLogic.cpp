#include "Domain/Time/DueLogic.h"

#include <utility>

#include "Domain/Time/TimeErrorCodes.h"
#include "Domain/Time/TimeZoneResolution.h"

namespace quorla::domain {

std::expected<IanaTimeZone, DomainError> DueLogic::createIanaTimeZone(
    std::string value, const TimeZoneDatabase& database) {
    if (!parseFixedUtcOffset(value) && !resolveTimeZone(value, database)) {
        return std::unexpected(DomainError{kInvalidIanaTimeZone});
    }
    return IanaTimeZone{std::move(value)};
}

ScheduledDue DueLogic::scheduleDue(Instant at, IanaTimeZone timeZone) {
    return ScheduledDue{at, std::move(timeZone)};
}

}  // namespace quorla::domain
