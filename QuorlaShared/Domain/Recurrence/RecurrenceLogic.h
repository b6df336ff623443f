// Validation of recurrence rules and relative dues, and the appearances and dues they give.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Recurrence/RecurrenceAppearance.h"
#include "Domain/Recurrence/RecurrenceLocalDate.h"
#include "Domain/Recurrence/RecurrenceLocalTime.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain::RecurrenceLogic {

inline constexpr double MILLISECONDS_PER_DAY = 86400000;
inline constexpr double MAX_INTERVAL = 1000;
inline constexpr double MAX_PREVIEW_COUNT = 5;
inline constexpr double MAX_DAYS_AFTER_APPEARANCE = 9007199254740991;
inline constexpr double MIN_YEAR = 1;
inline constexpr double MAX_YEAR = 9999;

// Days of the month; year and month must already be whole and valid.
[[nodiscard]] int daysInMonth(double year, double month);

// Whole year MIN_YEAR...MAX_YEAR, month 1...12 and a day that exists in that month.
[[nodiscard]] bool isValidLocalDate(const RecurrenceLocalDate& date);

// Whole hour 0...23 and minute 0...59; -0 counts as 0.
[[nodiscard]] bool isValidLocalTime(const RecurrenceLocalTime& time);

// The distinct weekdays in ascending order; none when the list is empty or holds anything but
// whole numbers 1...7.
[[nodiscard]] std::optional<std::vector<double>> normalizeIsoWeekdays(
    const std::vector<double>& isoWeekdays);

// Checks, first failure deciding: interval 1...MAX_INTERVAL ("RECURRENCE_INTERVAL_INVALID"),
// local time ("RECURRENCE_LOCAL_TIME_INVALID"), zone as DueLogic::createIanaTimeZone accepts it
// ("RECURRENCE_TIME_ZONE_INVALID"), anchor date ("RECURRENCE_LOCAL_DATE_INVALID"), weekdays
// ("RECURRENCE_WEEKDAYS_INVALID", then sorted and deduplicated) or month day 1...31
// ("RECURRENCE_MONTH_DAY_INVALID"). The zone string is kept as given.
[[nodiscard]] std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError> createRecurrenceRule(
    const RecurrenceRuleValue<std::string>& rule,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

// The same checks for stored rules, with the interval bound raised to 2^53-1 so rules stay
// readable when the input limit changes.
[[nodiscard]] std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError>
createRecurrenceRuleFromStored(const RecurrenceRuleValue<std::string>& rule,
                               const TimeZoneDatabase& database = systemTimeZoneDatabase());

// The same checks again on a rule that already has the validated type but was decoded without
// them (a decoder fills that type as read), with the zone string and its result as above.
[[nodiscard]] std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError>
createRecurrenceRuleFromStored(const RecurrenceRuleValue<IanaTimeZone>& rule,
                               const TimeZoneDatabase& database = systemTimeZoneDatabase());

// Whole days 0...2^53-1 and a valid time ("RECURRENCE_RELATIVE_DUE_INVALID"); on day 0 the time
// must not be before the rule's own time ("RECURRENCE_DUE_BEFORE_APPEARANCE"). Returned unchanged.
[[nodiscard]] std::expected<RecurrenceRelativeDue, DomainError> createRecurrenceRelativeDue(
    const RecurrenceRelativeDue& relativeDue, const RecurrenceRuleValue<IanaTimeZone>& rule);

// The next `count` (a whole 1...MAX_PREVIEW_COUNT, else "RECURRENCE_PREVIEW_COUNT_INVALID")
// appearances of a rule strictly after `start`, in order. After the count, the rule goes through
// createRecurrenceRuleFromStored and its error is the result: a corrupt stored or received rule is
// refused, never searched. The period holding `start` is found by arithmetic, so a distant anchor
// or completion costs no time. Scheduled rules never appear before their anchor date;
// completion-based rules count from the local date of `completedAt` (else `start`) and appear at
// least one interval after it. A month day past a month's end falls on its last day. A date beyond
// 9999-12-31 or a local time the zone cannot show gives "RECURRENCE_DATE_OVERFLOW", with no
// partial list.
[[nodiscard]] std::expected<std::vector<RecurrenceAppearance>, DomainError>
previewRecurrenceAppearances(const RecurrenceRuleValue<IanaTimeZone>& rule, const Instant& start,
                             double count, const std::optional<Instant>& completedAt,
                             const TimeZoneDatabase& database = systemTimeZoneDatabase());

// The first appearance strictly after `start`: the preview of one.
[[nodiscard]] std::expected<RecurrenceAppearance, DomainError> nextRecurrenceAppearance(
    const RecurrenceRuleValue<IanaTimeZone>& rule, const Instant& start,
    const std::optional<Instant>& completedAt,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

// The due of the appearance at `appearanceAt`: `daysAfterAppearance` local days later at the
// relative due's time, in the rule's zone, never before the appearance itself. Fails with the
// codes of createRecurrenceRelativeDue, or "RECURRENCE_DATE_OVERFLOW".
[[nodiscard]] std::expected<ScheduledDue, DomainError> recurrenceDueAt(
    const RecurrenceRuleValue<IanaTimeZone>& rule, const RecurrenceRelativeDue& relativeDue,
    const Instant& appearanceAt, const TimeZoneDatabase& database = systemTimeZoneDatabase());

}  // namespace quorla::domain::RecurrenceLogic
