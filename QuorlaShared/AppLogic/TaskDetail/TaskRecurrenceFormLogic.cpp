/*
 * Translates between the domain's recurrence rule, whose numbers are doubles, and the editor's
 * form of whole numbers and texts. A stored rule is opened through fields; after a change, edited
 * can move the anchor date to today, and parse turns the form back into a rule that the domain has
 * validated. The relative due makes the same round trip through dueFields and relativeDue, and the
 * way back needs the parsed rule. The functions keep no state: the current time, the zones and the
 * zone database come in as arguments.
 */
#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/DueDateFormatter.h"
#include "Domain/Recurrence/RecurrenceLogic.h"

namespace quorla::app_logic::TaskRecurrenceFormLogic {
namespace {

using LocalDateTime = TaskScheduleDateTimeLogic::LocalDateTime;

// Shared by the form of no rule and the form of no relative due, so both start with a time that
// can be parsed.
constexpr char kDefaultRecurrenceTime[] = "09:00";
constexpr char kFallbackTodayZone[] = "UTC";
constexpr std::int64_t kDaysPerWeek = 7;

// A number of a rule as a whole number of the form. Validated rules hold whole numbers in range;
// anything else a decoder let through becomes 0 or the nearest bound instead of an undefined
// conversion.
std::int64_t formInteger(double value) {
    // As a double this literal rounds up to 2^63, one above the largest int64. The test below
    // therefore has to be >=, since a value equal to the bound would not fit.
    constexpr double kBound = 9223372036854775807.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kBound) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kBound) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // The cast drops the fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<std::int64_t>(value);
}

// Today's date in the zone; in UTC when the zone has none; 1970-01-01 when now has none at all.
LocalDateTime todayIn(std::string_view timeZone, double nowMilliseconds,
                      const domain::TimeZoneDatabase& database) {
    if (auto today =
            TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, timeZone, database)) {
        return *today;
    }
    // The second attempt helps when only the zone was at fault; a time that is not finite fails
    // here too and falls through to the default date.
    if (auto today = TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, kFallbackTodayZone,
                                                              database)) {
        return *today;
    }
    return LocalDateTime{};
}

std::string anchorText(const domain::RecurrenceLocalDate& date) {
    return TaskScheduleDateTimeLogic::dateString({.year = formInteger(date.year),
                                                  .month = formInteger(date.month),
                                                  .day = formInteger(date.day)});
}

std::string timeText(const domain::RecurrenceLocalTime& time) {
    return TaskScheduleDateTimeLogic::timeString(
        {.hour = formInteger(time.hour), .minute = formInteger(time.minute)});
}

// The way back from timeText: the form's whole hour and minute become the doubles that the domain
// works with.
domain::RecurrenceLocalTime recurrenceTime(const TaskScheduleDateTimeLogic::TimeOfDay& time) {
    return {.hour = static_cast<double>(time.hour), .minute = static_cast<double>(time.minute)};
}

std::unexpected<domain::DomainError> recurrenceError(const char* code) {
    return std::unexpected(domain::DomainError{code});
}

}  // namespace

// Fills the whole form with defaults first and then overwrites what the rule holds. Fields that a
// kind does not use so keep usable values if the user switches kind: a daily rule opened on Friday
// 7 March 2025 still offers weekday 5 and month day 7.
TaskRecurrenceFormInput fields(const std::optional<Rule>& rule, double nowMilliseconds,
                               std::string_view deviceTimeZone,
                               const domain::TimeZoneDatabase& database) {
    // The rule's own zone decides which day is today, because near midnight the device may already
    // be on another date.
    const std::string_view referenceZone =
        rule ? std::string_view(rule->timeZone().value) : deviceTimeZone;
    const LocalDateTime today = todayIn(referenceZone, nowMilliseconds, database);
    TaskRecurrenceFormInput form{.date = TaskScheduleDateTimeLogic::dateString(today),
                                 .kind = TaskRecurrenceKind::none,
                                 .time = kDefaultRecurrenceTime,
                                 .timeZone = std::string(deviceTimeZone),
                                 .every = 1,
                                 .isoWeekdays = {TaskScheduleDateTimeLogic::isoWeekday(today)},
                                 .monthDay = today.day,
                                 .unit = domain::RecurrenceUnit::days};
    if (!rule) {
        return form;
    }
    form.time = timeText(rule->localTime());
    form.timeZone = rule->timeZone().value;
    form.every = formInteger(rule->every());
    // Each alternative of the rule's variant sets its own kind and the fields that only it has;
    // time, zone and interval are common to them and were copied above.
    std::visit(
        [&form](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            // This alternative is split off first because it has no anchor date to read; its form
            // keeps today's date from the defaults.
            if constexpr (std::is_same_v<Value, domain::CompletionBasedRecurrenceValue<
                                                    domain::IanaTimeZone>>) {
                form.kind = TaskRecurrenceKind::completionBased;
                form.unit = value.unit;
            } else {
                form.date = anchorText(value.anchorDate);
                if constexpr (std::is_same_v<Value, domain::ScheduledDailyRecurrenceValue<
                                                        domain::IanaTimeZone>>) {
                    form.kind = TaskRecurrenceKind::scheduledDaily;
                } else if constexpr (std::is_same_v<Value, domain::ScheduledWeeklyRecurrenceValue<
                                                               domain::IanaTimeZone>>) {
                    form.kind = TaskRecurrenceKind::scheduledWeekly;
                    // The default holds today's weekday. Without clearing it, a rule for Tuesday
                    // and Thursday opened on a Monday would show 1, 2, 4 instead of 2, 4.
                    form.isoWeekdays.clear();
                    for (const double weekday : value.isoWeekdays) {
                        form.isoWeekdays.push_back(formInteger(weekday));
                    }
                } else {
                    // Monthly is what remains after the other three, so another alternative in the
                    // variant needs its own branch before this one.
                    form.kind = TaskRecurrenceKind::scheduledMonthly;
                    form.monthDay = formInteger(value.monthDay);
                }
            }
        },
        rule->value);
    return form;
}

// Only the date changes; the weekdays and the month day stay as the user chose them. At 23:30 UTC
// on 7 March 2025 a form in Asia/Tokyo gets 2025-03-08, as it is already the next morning there.
TaskRecurrenceFormInput edited(TaskRecurrenceFormInput input, double nowMilliseconds,
                               const domain::TimeZoneDatabase& database) {
    if (const auto today =
            TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, input.timeZone, database)) {
        input.date = TaskScheduleDateTimeLogic::dateString(*today);
    }
    return input;
}

// Overwrites the date in a copy and uses the form's own equality, so a field added to the form is
// compared without a change here. The order of weekdays counts: 1, 3 differs from 3, 1.
bool sameSettings(const TaskRecurrenceFormInput& a, const TaskRecurrenceFormInput& b) {
    TaskRecurrenceFormInput aWithDateOfB = a;
    aWithDateOfB.date = b.date;
    return aWithDateOfB == b;
}

// The first failing step decides the error, so a form with both a bad time and a bad date reports
// the time. Success with an empty optional means no recurrence and must not be taken for a
// failure.
std::expected<std::optional<Rule>, domain::DomainError> parse(
    const TaskRecurrenceFormInput& input, const domain::TimeZoneDatabase& database) {
    if (input.kind == TaskRecurrenceKind::none) {
        return std::optional<Rule>{};
    }
    const auto time = TaskScheduleDateTimeLogic::parseTime(input.time);
    if (!time) {
        return recurrenceError(kTaskRecurrenceTimeInvalid);
    }
    const double every = static_cast<double>(input.every);
    // The zone is still plain text in this value; only createRecurrenceRule turns it into a rule
    // with a checked zone.
    domain::RecurrenceRuleValue<std::string> unchecked;
    if (input.kind == TaskRecurrenceKind::completionBased) {
        unchecked.value =
            domain::CompletionBasedRecurrenceValue<std::string>{.every = every,
                                                                .localTime = recurrenceTime(*time),
                                                                .timeZone = input.timeZone,
                                                                .unit = input.unit};
    } else {
        // The date is read only on this branch, so an unreadable date does not stop a
        // completion-based rule.
        const auto day = TaskScheduleDateTimeLogic::parseDate(input.date);
        if (!day) {
            return recurrenceError(kTaskRecurrenceDateInvalid);
        }
        // These values are positional, in the order day, month, year; swapping two would still
        // compile, as they are all doubles.
        const domain::RecurrenceLocalDate anchorDate{static_cast<double>(day->day),
                                                     static_cast<double>(day->month),
                                                     static_cast<double>(day->year)};
        if (input.kind == TaskRecurrenceKind::scheduledDaily) {
            unchecked.value = domain::ScheduledDailyRecurrenceValue<std::string>{
                .anchorDate = anchorDate,
                .every = every,
                .localTime = recurrenceTime(*time),
                .timeZone = input.timeZone};
        } else if (input.kind == TaskRecurrenceKind::scheduledWeekly) {
            std::vector<double> isoWeekdays;
            for (const std::int64_t weekday : input.isoWeekdays) {
                isoWeekdays.push_back(static_cast<double>(weekday));
            }
            unchecked.value = domain::ScheduledWeeklyRecurrenceValue<std::string>{
                .anchorDate = anchorDate,
                .every = every,
                .isoWeekdays = std::move(isoWeekdays),
                .localTime = recurrenceTime(*time),
                .timeZone = input.timeZone};
        } else {
            unchecked.value = domain::ScheduledMonthlyRecurrenceValue<std::string>{
                .anchorDate = anchorDate,
                .every = every,
                .localTime = recurrenceTime(*time),
                .monthDay = static_cast<double>(input.monthDay),
                .timeZone = input.timeZone};
        }
    }
    // Ranges are left to the domain: an interval of 0 or a month day of 40 reaches this call
    // unchanged.
    auto rule = domain::RecurrenceLogic::createRecurrenceRule(unchecked, database);
    if (!rule) {
        return std::unexpected(std::move(rule.error()));
    }
    return std::optional<Rule>(std::move(*rule));
}

// The days and time are filled in even when there is no due, so that switching it on starts from a
// complete form.
TaskRecurrenceDueFields dueFields(const std::optional<domain::RecurrenceRelativeDue>& relativeDue) {
    if (!relativeDue) {
        return {.enabled = false, .daysAfterAppearance = 0, .time = kDefaultRecurrenceTime};
    }
    return {.enabled = true,
            .daysAfterAppearance = formInteger(relativeDue->daysAfterAppearance),
            .time = timeText(relativeDue->localTime)};
}

// Needs a rule that has already passed parse, because the domain checks the due against it. As in
// parse, success with an empty optional means that no due is set.
std::expected<std::optional<domain::RecurrenceRelativeDue>, domain::DomainError> relativeDue(
    const TaskRecurrenceDueFields& fields, const Rule& rule) {
    if (!fields.enabled) {
        return std::optional<domain::RecurrenceRelativeDue>{};
    }
    const auto time = TaskScheduleDateTimeLogic::parseTime(fields.time);
    if (!time) {
        return recurrenceError(kTaskRecurrenceTimeInvalid);
    }
    auto checked = domain::RecurrenceLogic::createRecurrenceRelativeDue(
        {.daysAfterAppearance = static_cast<double>(fields.daysAfterAppearance),
         .localTime = recurrenceTime(*time)},
        rule);
    if (!checked) {
        return std::unexpected(std::move(checked.error()));
    }
    return std::optional<domain::RecurrenceRelativeDue>(*checked);
}

std::string weekdayLabel(std::int64_t isoWeekday, std::string_view locale) {
    // The symbols start with Sunday at index 0, so 7 wraps to 0. In C++ the remainder of a
    // negative number is not positive, hence the added week: -1 gives -1, then 6, which is
    // Saturday.
    const auto index =
        static_cast<std::size_t>(((isoWeekday % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek);
    return dueWeekdaySymbols(locale, DueWeekdayWidth::wide)[index];
}

}  // namespace quorla::app_logic::TaskRecurrenceFormLogic
