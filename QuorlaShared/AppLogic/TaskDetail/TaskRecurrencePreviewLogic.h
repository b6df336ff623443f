// The next appearances of a recurrence rule, as values or as the texts the editor shows.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleFormError.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Recurrence/RecurrenceAppearance.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskRecurrencePreviewLogic {

// The first `count` appearances strictly after `boundary`, or the domain's error (a count outside
// 1 to 5, a rule that leaves the supported range).
[[nodiscard]] std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError> create(
    const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule, const domain::Instant& boundary,
    std::int64_t count, const std::optional<domain::Instant>& completedAt,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The next five appearances in the locale's short date and time, in the device zone whatever the
// rule's zone, in time order; the domain's error, or the first formatting error and no texts.
[[nodiscard]] std::expected<std::vector<std::string>,
                            std::variant<domain::DomainError, TaskScheduleFormError>>
format(const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule,
       const domain::Instant& boundary, std::string_view locale, std::string_view deviceTimeZone,
       const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskRecurrencePreviewLogic
