/*
 * Validates recurrence rules and relative dues, and rebuilds a rule so that its zone is a checked
 * IanaTimeZone. The public functions that create rules differ only in the interval bound and the
 * zone type they take; they share one template, which checks what the cases have in common and
 * then lets std::visit pick the validateCase overload for the rest. Failures come back as a
 * DomainError in the result, and the validated rule is built only after its last check.
 */
#include "Domain/Recurrence/RecurrenceLogic.h"

#include <algorithm>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceErrorCodes.h"
#include "Domain/Time/DueLogic.h"

namespace quorla::domain {
namespace {

// Shared by the checks below; being const, each is copied into the std::unexpected that carries it
// to the caller.
const DomainError kIntervalInvalid{kRecurrenceIntervalInvalid};
const DomainError kLocalTimeInvalid{kRecurrenceLocalTimeInvalid};
const DomainError kTimeZoneInvalid{kRecurrenceTimeZoneInvalid};
const DomainError kLocalDateInvalid{kRecurrenceLocalDateInvalid};
const DomainError kWeekdaysInvalid{kRecurrenceWeekdaysInvalid};
const DomainError kMonthDayInvalid{kRecurrenceMonthDayInvalid};
const DomainError kRelativeDueInvalid{kRecurrenceRelativeDueInvalid};
const DomainError kDueBeforeAppearance{kRecurrenceDueBeforeAppearance};

using ValidatedRule = RecurrenceRuleValue<IanaTimeZone>;

// This pair of overloads lets the shared template read the zone text from either zone type. The
// reference points into the argument, so it must not outlive the rule.
const std::string& zoneName(const std::string& zone) {
    return zone;
}

const std::string& zoneName(const IanaTimeZone& zone) {
    return zone.value;
}

// The case-specific checks, after the zone is known to be valid.
template <class Zone>
std::expected<ValidatedRule, DomainError> validateCase(
    const ScheduledDailyRecurrenceValue<Zone>& rule, IanaTimeZone zone) {
    if (!RecurrenceLogic::isValidLocalDate(rule.anchorDate)) {
        return std::unexpected(kLocalDateInvalid);
    }
    return ValidatedRule{ScheduledDailyRecurrenceValue<IanaTimeZone>{
        rule.anchorDate, rule.every, rule.localTime, std::move(zone)}};
}

template <class Zone>
std::expected<ValidatedRule, DomainError> validateCase(
    const ScheduledWeeklyRecurrenceValue<Zone>& rule, IanaTimeZone zone) {
    if (!RecurrenceLogic::isValidLocalDate(rule.anchorDate)) {
        return std::unexpected(kLocalDateInvalid);
    }
    // The rebuilt rule holds this normalized list, not the one given: {5, 1, 5} is stored as {1,
    // 5}.
    auto weekdays = RecurrenceLogic::normalizeIsoWeekdays(rule.isoWeekdays);
    if (!weekdays) {
        return std::unexpected(kWeekdaysInvalid);
    }
    return ValidatedRule{ScheduledWeeklyRecurrenceValue<IanaTimeZone>{
        rule.anchorDate, rule.every, std::move(*weekdays), rule.localTime, std::move(zone)}};
}

template <class Zone>
std::expected<ValidatedRule, DomainError> validateCase(
    const ScheduledMonthlyRecurrenceValue<Zone>& rule, IanaTimeZone zone) {
    if (!RecurrenceLogic::isValidLocalDate(rule.anchorDate)) {
        return std::unexpected(kLocalDateInvalid);
    }
    // The day is not compared with the anchor's month, so 31 is accepted even with an anchor in
    // February.
    if (!isIntegralWithin(rule.monthDay, 1, 31)) {
        return std::unexpected(kMonthDayInvalid);
    }
    return ValidatedRule{ScheduledMonthlyRecurrenceValue<IanaTimeZone>{
        rule.anchorDate, rule.every, rule.localTime, rule.monthDay, std::move(zone)}};
}

// Has no error of its own: the fields with rules were checked by the caller, and the unit is
// passed on as it is.
template <class Zone>
std::expected<ValidatedRule, DomainError> validateCase(
    const CompletionBasedRecurrenceValue<Zone>& rule, IanaTimeZone zone) {
    return ValidatedRule{CompletionBasedRecurrenceValue<IanaTimeZone>{rule.every, rule.localTime,
                                                                      std::move(zone), rule.unit}};
}

template <class Zone>
std::expected<ValidatedRule, DomainError> validateRecurrenceRule(
    const RecurrenceRuleValue<Zone>& rule, double maximumInterval,
    const TimeZoneDatabase& database) {
    if (!isIntegralWithin(rule.every(), 1, maximumInterval)) {
        return std::unexpected(kIntervalInvalid);
    }
    if (!RecurrenceLogic::isValidLocalTime(rule.localTime())) {
        return std::unexpected(kLocalTimeInvalid);
    }
    auto zone = DueLogic::createIanaTimeZone(zoneName(rule.timeZone()), database);
    if (!zone) {
        return std::unexpected(kTimeZoneInvalid);
    }
    // Moving the zone out of the captured result works because std::visit calls the lambda once.
    // The rebuilt rule gets this zone, not the one inside the old rule.
    return std::visit([&zone](const auto& value) { return validateCase(value, std::move(*zone)); },
                      rule.value);
}

// In doubles: the rule may come from a decoder that never validated it.
double minuteOfDay(const RecurrenceLocalTime& time) {
    // 09:30 gives 9 * 60 + 30 = 570.
    return time.hour * 60 + time.minute;
}

}  // namespace

int RecurrenceLogic::daysInMonth(double year, double month) {
    // The remainder operator needs an integer. The cast is defined only for values that fit, which
    // is why ranges must be checked before this call.
    const auto wholeYear = static_cast<long long>(year);
    switch (static_cast<int>(month)) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            // 2024 gives 29; 1900 gives 28, being divisible by 100 but not by 400; 2000 gives 29.
            return wholeYear % 4 == 0 && (wholeYear % 100 != 0 || wholeYear % 400 == 0) ? 29 : 28;
        default:
            return 31;
    }
}

bool RecurrenceLogic::isValidLocalDate(const RecurrenceLocalDate& date) {
    // The order matters: && stops at the first failure, so daysInMonth sees only a year and month
    // that have passed. 2023-02-29 meets the plain ranges and fails at the end, as 29 is more than
    // 28.
    return isIntegralWithin(date.year, MIN_YEAR, MAX_YEAR) && isIntegralWithin(date.month, 1, 12) &&
           isIntegralWithin(date.day, 1, 31) && date.day <= daysInMonth(date.year, date.month);
}

bool RecurrenceLogic::isValidLocalTime(const RecurrenceLocalTime& time) {
    return isIntegralWithin(time.hour, 0, 23) && isIntegralWithin(time.minute, 0, 59);
}

std::optional<std::vector<double>> RecurrenceLogic::normalizeIsoWeekdays(
    const std::vector<double>& isoWeekdays) {
    if (isoWeekdays.empty()) {
        return std::nullopt;
    }
    std::vector<double> normalized;
    for (double weekday : isoWeekdays) {
        // One bad entry refuses the whole list; it is not skipped.
        if (!isIntegralWithin(weekday, 1, 7)) {
            return std::nullopt;
        }
        normalized.push_back(weekday);
    }
    // Sorting must come first, because std::unique removes only equal neighbours. It leaves the
    // surplus at the end, which erase then cuts off.
    std::sort(normalized.begin(), normalized.end());
    normalized.erase(std::unique(normalized.begin(), normalized.end()), normalized.end());
    return normalized;
}

std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError> RecurrenceLogic::createRecurrenceRule(
    const RecurrenceRuleValue<std::string>& rule, const TimeZoneDatabase& database) {
    // The tight bound applies only here: an interval of 1001 is refused, yet
    // createRecurrenceRuleFromStored accepts it.
    return validateRecurrenceRule(rule, MAX_INTERVAL, database);
}

std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError>
RecurrenceLogic::createRecurrenceRuleFromStored(const RecurrenceRuleValue<std::string>& rule,
                                                const TimeZoneDatabase& database) {
    return validateRecurrenceRule(rule, kMaximumSafeInteger, database);
}

std::expected<RecurrenceRuleValue<IanaTimeZone>, DomainError>
RecurrenceLogic::createRecurrenceRuleFromStored(const RecurrenceRuleValue<IanaTimeZone>& rule,
                                                const TimeZoneDatabase& database) {
    // The zone goes through the database again by its text, since holding an IanaTimeZone does not
    // show that it was ever checked.
    return validateRecurrenceRule(rule, kMaximumSafeInteger, database);
}

std::expected<RecurrenceRelativeDue, DomainError> RecurrenceLogic::createRecurrenceRelativeDue(
    const RecurrenceRelativeDue& relativeDue, const RecurrenceRuleValue<IanaTimeZone>& rule) {
    if (!isIntegralWithin(relativeDue.daysAfterAppearance, 0, MAX_DAYS_AFTER_APPEARANCE) ||
        !isValidLocalTime(relativeDue.localTime)) {
        return std::unexpected(kRelativeDueInvalid);
    }
    // Only day 0 can put the due before the appearance. With a rule at 09:00 (540), a due at 08:30
    // (510) is refused and one at 09:00 passes; from day 1 on, 00:00 is fine too.
    if (relativeDue.daysAfterAppearance == 0 &&
        minuteOfDay(relativeDue.localTime) < minuteOfDay(rule.localTime())) {
        return std::unexpected(kDueBeforeAppearance);
    }
    return relativeDue;
}

}  // namespace quorla::domain
