// Validation of zone strings and the making of a scheduled due.
#pragma once

#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain::DueLogic {

inline const Due NO_DUE{NoDue{}};

// Accepts a fixed offset ("+09:00", "−05:30") without a lookup, else any string resolveTimeZone
// resolves; the string is kept exactly as given (no trimming, no case change). Refuses everything
// else with "INVALID_IANA_TIME_ZONE".
[[nodiscard]] std::expected<IanaTimeZone, DomainError> createIanaTimeZone(
    std::string value, const TimeZoneDatabase& database = systemTimeZoneDatabase());

// Pairs an already valid instant and zone; checks nothing.
[[nodiscard]] ScheduledDue scheduleDue(Instant at, IanaTimeZone timeZone);

}  // namespace quorla::domain::DueLogic
