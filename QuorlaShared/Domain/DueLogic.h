// Validation of zone strings and the making of a scheduled due.
#pragma once

#include <expected>
#include <string>

#include "Domain/DomainError.h"
#include "Domain/Due.h"
#include "Domain/IanaTimeZone.h"
#include "Domain/Instant.h"
#include "Domain/SystemTimeZoneDatabase.h"
#include "Domain/TimeZoneDatabase.h"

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
