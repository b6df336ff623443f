#include "Domain/Recurrence/RecurrenceLogic.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceErrorCodes.h"
#include "Domain/Time/DueLogic.h"
#include "Domain/Time/ZonedCalendarLogic.h"

namespace quorla::domain {
namespace {

const DomainError kPreviewCountInvalid{kRecurrencePreviewCountInvalid};
const DomainError kDateOverflow{kRecurrenceDateOverflow};

constexpr double kSecondsPerWeek = 604800;
constexpr double kLargestCandidateSeconds = 8.64e12;

double milliseconds(const Instant& instant) {
    return static_cast<double>(instant.seconds) * 1000 +
           static_cast<double>(instant.nanoseconds) / 1000000;
}

double monthIndex(const RecurrenceLocalDate& date) {
    return 12 * date.year + date.month - 1;
}

double dayStart(const RecurrenceLocalDate& date) {
    return ZonedCalendarLogic::localDateStartSeconds(date);
}

// The date at `seconds` if it is within the handled range and a valid date, else none.
std::optional<RecurrenceLocalDate> dateAtSeconds(double seconds) {
    if (!std::isfinite(seconds) || std::abs(seconds) > kLargestCandidateSeconds) {
        return std::nullopt;
    }
    const RecurrenceLocalDate date = ZonedCalendarLogic::civilDateFromSeconds(seconds);
    if (!RecurrenceLogic::isValidLocalDate(date)) {
        return std::nullopt;
    }
    return date;
}

bool isWithinSafeIntegers(double value) {
    return isIntegralWithin(value, -kMaximumSafeInteger, kMaximumSafeInteger);
}

// The date `months` months after the month of `from`, on `day` or the month's last day.
std::optional<RecurrenceLocalDate> monthsLater(const RecurrenceLocalDate& from, double months,
                                               double day) {
    if (!isWithinSafeIntegers(months)) {
        return std::nullopt;
    }
    const double index = monthIndex(from) + months;
    const double year = std::floor(index / 12);
    if (year < RecurrenceLogic::MIN_YEAR || year > RecurrenceLogic::MAX_YEAR) {
        return std::nullopt;
    }
    const double month = index - 12 * year + 1;
    return RecurrenceLocalDate{
        std::min(static_cast<double>(RecurrenceLogic::daysInMonth(year, month)), day), month, year};
}

// What the search works from: the start date F and the reference date R.
struct SearchDates {
    RecurrenceLocalDate start;
    RecurrenceLocalDate reference;
};

// The candidate dates of period `period`. None ends the search; an element that is none is a
// candidate that cannot be formed.
using Candidates = std::optional<std::vector<std::optional<RecurrenceLocalDate>>>;

Candidates periodCandidateDates(const ScheduledDailyRecurrenceValue<IanaTimeZone>& rule,
                                double period, const SearchDates&) {
    const double days = period * rule.every;
    if (!isWithinSafeIntegers(days)) {
        return std::nullopt;
    }
    const auto date =
        dateAtSeconds(dayStart(rule.anchorDate) + ZonedCalendarLogic::kSecondsPerDay * days);
    if (!date) {
        return std::nullopt;
    }
    return std::vector{date};
}

Candidates periodCandidateDates(const ScheduledWeeklyRecurrenceValue<IanaTimeZone>& rule,
                                double period, const SearchDates&) {
    const auto anchorMonday = ZonedCalendarLogic::mondayOfIsoWeek(rule.anchorDate);
    if (!anchorMonday) {
        return std::nullopt;
    }
    const auto monday = ZonedCalendarLogic::addLocalDays(*anchorMonday, 7 * period * rule.every);
    if (!monday) {
        return std::nullopt;
    }
    std::vector<std::optional<RecurrenceLocalDate>> dates;
    for (double weekday : rule.isoWeekdays) {
        dates.push_back(
            dateAtSeconds(dayStart(*monday) + ZonedCalendarLogic::kSecondsPerDay * (weekday - 1)));
    }
    return dates;
}

Candidates periodCandidateDates(const ScheduledMonthlyRecurrenceValue<IanaTimeZone>& rule,
                                double period, const SearchDates&) {
    const auto date = monthsLater(rule.anchorDate, period * rule.every, rule.monthDay);
    if (!date) {
        return std::nullopt;
    }
    return std::vector{std::optional(*date)};
}

Candidates periodCandidateDates(const CompletionBasedRecurrenceValue<IanaTimeZone>& rule,
                                double period, const SearchDates& dates) {
    const double units = period * rule.every;
    std::optional<RecurrenceLocalDate> date;
    if (rule.unit == RecurrenceUnit::months) {
        date = monthsLater(dates.reference, units, dates.reference.day);
    } else {
        const double days = rule.unit == RecurrenceUnit::weeks ? 7 * units : units;
        if (isWithinSafeIntegers(days)) {
            date = dateAtSeconds(dayStart(dates.reference) +
                                 ZonedCalendarLogic::kSecondsPerDay * days);
        }
    }
    if (!date) {
        return std::nullopt;
    }
    return std::vector{date};
}

// The period index the search starts at, before clamping; none when a date cannot be formed.
std::optional<double> firstPeriod(const ScheduledDailyRecurrenceValue<IanaTimeZone>& rule,
                                  const SearchDates& dates) {
    return std::floor(std::floor((dayStart(dates.start) - dayStart(rule.anchorDate)) /
                                 ZonedCalendarLogic::kSecondsPerDay) /
                      rule.every);
}

std::optional<double> firstPeriod(const ScheduledWeeklyRecurrenceValue<IanaTimeZone>& rule,
                                  const SearchDates& dates) {
    const auto startMonday = ZonedCalendarLogic::mondayOfIsoWeek(dates.start);
    const auto anchorMonday = ZonedCalendarLogic::mondayOfIsoWeek(rule.anchorDate);
    if (!startMonday || !anchorMonday) {
        return std::nullopt;
    }
    return std::floor(
        std::floor((dayStart(*startMonday) - dayStart(*anchorMonday)) / kSecondsPerWeek) /
        rule.every);
}

std::optional<double> firstPeriod(const ScheduledMonthlyRecurrenceValue<IanaTimeZone>& rule,
                                  const SearchDates& dates) {
    return std::floor((monthIndex(dates.start) - monthIndex(rule.anchorDate)) / rule.every);
}

std::optional<double> firstPeriod(const CompletionBasedRecurrenceValue<IanaTimeZone>& rule,
                                  const SearchDates& dates) {
    double distance = 0;
    switch (rule.unit) {
        case RecurrenceUnit::days:
            distance = (dayStart(dates.start) - dayStart(dates.reference)) /
                       ZonedCalendarLogic::kSecondsPerDay;
            break;
        case RecurrenceUnit::weeks:
            distance = (dayStart(dates.start) - dayStart(dates.reference)) / kSecondsPerWeek;
            break;
        case RecurrenceUnit::months:
            distance = monthIndex(dates.start) - monthIndex(dates.reference);
            break;
    }
    return std::floor(distance / rule.every);
}

template <class Value>
constexpr bool kIsScheduled = !std::is_same_v<Value, CompletionBasedRecurrenceValue<IanaTimeZone>>;

template <class Value>
std::expected<std::vector<RecurrenceAppearance>, DomainError> searchAppearances(
    const Value& rule, const SearchDates& dates, double startMilliseconds, double count,
    const TimeZoneDatabase& database) {
    const auto first = firstPeriod(rule, dates);
    if (!first) {
        return std::unexpected(kDateOverflow);
    }
    // Scheduled rules start no earlier than their anchor, completion-based ones one interval
    // after the reference. NaN fails the comparison and takes the lowest period too.
    const double lowest = kIsScheduled<Value> ? 0 : 1;
    // The first period is the one holding the start date, or the earliest allowed, so a checked
    // rule reaches `count` appearances or an overflow within a few periods.
    std::vector<RecurrenceAppearance> appearances;
    for (double period = *first >= lowest ? *first : lowest;; ++period) {
        const Candidates candidates = periodCandidateDates(rule, period, dates);
        if (!candidates) {
            return std::unexpected(kDateOverflow);
        }
        for (const auto& candidate : *candidates) {
            if (!candidate) {
                return std::unexpected(kDateOverflow);
            }
            const auto instant = ZonedCalendarLogic::resolveLocalDateTime(
                rule.timeZone.value, *candidate, rule.localTime, database);
            if (!instant || !isWithinSafeIntegers(*instant)) {
                return std::unexpected(kDateOverflow);
            }
            if constexpr (kIsScheduled<Value>) {
                if (dayStart(*candidate) < dayStart(rule.anchorDate)) {
                    continue;
                }
            }
            if (*instant * 1000 <= startMilliseconds) {
                continue;
            }
            appearances.push_back(RecurrenceAppearance{
                Instant{static_cast<std::int64_t>(*instant), 0}, rule.timeZone});
            if (static_cast<double>(appearances.size()) == count) {
                return appearances;
            }
        }
    }
}

// The shared body of the preview and the next appearance.
std::expected<std::vector<RecurrenceAppearance>, DomainError> computeRecurrenceAppearances(
    const RecurrenceRuleValue<IanaTimeZone>& unchecked, const Instant& start, double count,
    const std::optional<Instant>& completedAt, const TimeZoneDatabase& database) {
    if (!isIntegralWithin(count, 1, RecurrenceLogic::MAX_PREVIEW_COUNT)) {
        return std::unexpected(kPreviewCountInvalid);
    }
    // Decoders fill the validated type as read. The search ends only on enough appearances or a
    // date overflow, and a rule breaking the validator's invariants can put both off for ever
    // (an interval of 0 or -1, no weekday) or for millions of periods (a weekday, local time or
    // anchor day far out of range).
    const auto checked = RecurrenceLogic::createRecurrenceRuleFromStored(unchecked, database);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    const RecurrenceRuleValue<IanaTimeZone>& rule = *checked;
    const std::string& zone = rule.timeZone().value;
    const double startMilliseconds = milliseconds(start);
    auto startDate = ZonedCalendarLogic::localDateOfInstant(zone, startMilliseconds, database);
    if (!startDate) {
        const auto* daily = std::get_if<ScheduledDailyRecurrenceValue<IanaTimeZone>>(&rule.value);
        // Every candidate lies before the year 10000, so after a start this late the search could
        // only walk millions of periods to the same overflow.
        if (!daily || startMilliseconds > 0) {
            return std::unexpected(kDateOverflow);
        }
        startDate = daily->anchorDate;
    }
    const auto referenceDate = ZonedCalendarLogic::localDateOfInstant(
        zone, milliseconds(completedAt.value_or(start)), database);
    if (!referenceDate) {
        return std::unexpected(kDateOverflow);
    }
    const SearchDates dates{*startDate, *referenceDate};
    return std::visit(
        [&](const auto& value) {
            return searchAppearances(value, dates, startMilliseconds, count, database);
        },
        rule.value);
}

}  // namespace

std::expected<std::vector<RecurrenceAppearance>, DomainError>
RecurrenceLogic::previewRecurrenceAppearances(const RecurrenceRuleValue<IanaTimeZone>& rule,
                                              const Instant& start, double count,
                                              const std::optional<Instant>& completedAt,
                                              const TimeZoneDatabase& database) {
    return computeRecurrenceAppearances(rule, start, count, completedAt, database);
}

std::expected<RecurrenceAppearance, DomainError> RecurrenceLogic::nextRecurrenceAppearance(
    const RecurrenceRuleValue<IanaTimeZone>& rule, const Instant& start,
    const std::optional<Instant>& completedAt, const TimeZoneDatabase& database) {
    auto appearances = computeRecurrenceAppearances(rule, start, 1, completedAt, database);
    if (!appearances) {
        return std::unexpected(appearances.error());
    }
    return std::move(appearances->front());
}

std::expected<ScheduledDue, DomainError> RecurrenceLogic::recurrenceDueAt(
    const RecurrenceRuleValue<IanaTimeZone>& rule, const RecurrenceRelativeDue& relativeDue,
    const Instant& appearanceAt, const TimeZoneDatabase& database) {
    if (auto checked = createRecurrenceRelativeDue(relativeDue, rule); !checked) {
        return std::unexpected(checked.error());
    }
    const std::string& zone = rule.timeZone().value;
    const double appearanceMilliseconds = milliseconds(appearanceAt);
    const auto appearanceDate =
        ZonedCalendarLogic::localDateOfInstant(zone, appearanceMilliseconds, database);
    if (!appearanceDate) {
        return std::unexpected(kDateOverflow);
    }
    const auto dueDate =
        ZonedCalendarLogic::addLocalDays(*appearanceDate, relativeDue.daysAfterAppearance);
    if (!dueDate) {
        return std::unexpected(kDateOverflow);
    }
    const auto dueSeconds =
        ZonedCalendarLogic::resolveLocalDateTime(zone, *dueDate, relativeDue.localTime, database);
    if (!dueSeconds) {
        return std::unexpected(kDateOverflow);
    }
    const auto dueInstant = InstantLogic::createInstant(*dueSeconds, 0);
    if (!dueInstant) {
        return std::unexpected(kDateOverflow);
    }
    // A due time that a zone change moved before the appearance falls on the appearance.
    if (appearanceMilliseconds > *dueSeconds * 1000) {
        return DueLogic::scheduleDue(appearanceAt, rule.timeZone());
    }
    return DueLogic::scheduleDue(*dueInstant, rule.timeZone());
}

}  // namespace quorla::domain
