// Between a task's recurrence rule and the editor's form: the form of a stored rule, the form after
// an edit, the validated rule of a form, the relative due as a form and back, and weekday names.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskRecurrenceFormLogic {

using Rule = domain::RecurrenceRuleValue<domain::IanaTimeZone>;

// The form of a stored rule, or of no rule, with today (in the rule's zone, else the device zone)
// filling what the rule does not hold: the date of an unscheduled form, the weekday, the month day.
// Without a today there (the zone unknown, now out of range) today is read in UTC, and it is
// 1970-01-01 when now is not finite. The rule's numbers are taken as whole numbers.
[[nodiscard]] TaskRecurrenceFormInput fields(
    const std::optional<Rule>& rule, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The form anchored at today in its own zone; unchanged when that zone cannot be read.
[[nodiscard]] TaskRecurrenceFormInput edited(
    TaskRecurrenceFormInput input, double nowMilliseconds,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// True when the forms are equal but for their dates.
[[nodiscard]] bool sameSettings(const TaskRecurrenceFormInput& a, const TaskRecurrenceFormInput& b);

// No rule for kind none (nothing read). Otherwise the time ("TASK_RECURRENCE_TIME_INVALID"), for
// the scheduled kinds the date ("TASK_RECURRENCE_DATE_INVALID"), then the domain's validation and
// its error unchanged. Weekdays go to the domain in the user's order.
[[nodiscard]] std::expected<std::optional<Rule>, domain::DomainError> parse(
    const TaskRecurrenceFormInput& input,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Disabled, 0 days and "09:00" for no relative due; else enabled with its days and time.
[[nodiscard]] TaskRecurrenceDueFields dueFields(
    const std::optional<domain::RecurrenceRelativeDue>& relativeDue);

// None for disabled fields (the time unread); else the time ("TASK_RECURRENCE_TIME_INVALID") and
// the domain's check against the rule, its error unchanged.
[[nodiscard]] std::expected<std::optional<domain::RecurrenceRelativeDue>, domain::DomainError>
relativeDue(const TaskRecurrenceDueFields& fields, const Rule& rule);

// The full weekday name of the locale exactly as given: 1 Monday ... 6 Saturday, 7 and 0 Sunday,
// counting on modulo 7 (negative numbers too).
[[nodiscard]] std::string weekdayLabel(std::int64_t isoWeekday, std::string_view locale);

}  // namespace quorla::app_logic::TaskRecurrenceFormLogic
