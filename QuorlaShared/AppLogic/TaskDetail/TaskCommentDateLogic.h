// The creation time of a comment in the comment list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskCommentDateLogic {

// Time only on the day of `nowMilliseconds`, date and time within its year, the year as well
// otherwise, all in the device zone, with a formatter made for this call. None when either time is
// not finite or the zone is unknown: the row then shows no time.
[[nodiscard]] std::optional<std::string> formatCreatedAt(
    const domain::Instant& createdAt, std::string_view locale, std::string_view deviceTimeZone,
    double nowMilliseconds,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskCommentDateLogic
