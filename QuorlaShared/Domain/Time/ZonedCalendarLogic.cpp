/*
 * Converts between calendar dates, day counts and instants, and finds the instant at which a
 * zone's clock shows a given reading. The two civil-date functions are inverses and carry the
 * rest: moving by days, weekdays and zone conversions go through seconds counted as if the wall
 * clock were UTC. ZoneOffsets hides whether an offset comes from the zone string or from the
 * database. resolveLocalDateTime works backwards from guessed offsets and checks each guess
 * against the zone.
 */
#include "Domain/Time/ZonedCalendarLogic.h"

#include <cmath>
#include <set>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Time/TimeZoneResolution.h"

namespace quorla::domain {
namespace {

// The same bound in both units: 100,000,000 days either side of 1970.
constexpr double kLargestInstantMilliseconds = 8.64e15;
constexpr double kLargestInstantSeconds = 8.64e12;
// How far past the requested reading a skipped wall-clock time may land.
constexpr double kLargestShiftSeconds = 10800;

double floorDivide(double value, double divisor) {
    // Rounding down keeps times before 1970 in the right day: second -1 falls in day -1, where
    // truncation would give day 0.
    return std::floor(value / divisor);
}

// The zone's offset at `instantSeconds`: a fixed offset needs no database.
struct ZoneOffsets {
    // zoneOffsets sets exactly one of `fixed` and `resolved`; at() dereferences `resolved`
    // unchecked whenever `fixed` is empty. The database is only borrowed and must outlive this
    // object.
    std::optional<std::int32_t> fixed;
    std::optional<ResolvedTimeZone> resolved;
    const TimeZoneDatabase* database = nullptr;

    std::optional<double> at(double instantSeconds) const {
        if (fixed) {
            return *fixed;
        }
        const auto offset = database->offsetSeconds(*resolved, instantSeconds);
        if (!offset) {
            return std::nullopt;
        }
        return *offset;
    }
};

std::optional<ZoneOffsets> zoneOffsets(std::string_view zone, const TimeZoneDatabase& database) {
    if (const auto offset = parseFixedUtcOffset(zone)) {
        return ZoneOffsets{offset, std::nullopt, &database};
    }
    auto resolved = resolveTimeZone(zone, database);
    if (!resolved) {
        return std::nullopt;
    }
    return ZoneOffsets{std::nullopt, std::move(resolved), &database};
}

}  // namespace

double ZonedCalendarLogic::localDateStartSeconds(const RecurrenceLocalDate& date) {
    const double month = date.month;
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before.
    const double year = month <= 2 ? date.year - 1 : date.year;
    const double era = floorDivide(year, 400);
    const double yearOfEra = year - 400 * era;
    // Five months from March hold 153 days, which makes this formula yield the month's first day:
    // March 0, April 31, January 306.
    const double dayOfYear =
        floorDivide(153 * (month + (month > 2 ? -3 : 9)) + 2, 5) + date.day - 1;
    const double dayOfEra =
        365 * yearOfEra + floorDivide(yearOfEra, 4) - floorDivide(yearOfEra, 100) + dayOfYear;
    // An era is 400 years or 146097 days. 1970-01-01 has era 4 and day of era 135080, so 584388 +
    // 135080 - 719468 = 0.
    return (era * 146097 + dayOfEra - 719468) * ZonedCalendarLogic::kSecondsPerDay;
}

RecurrenceLocalDate ZonedCalendarLogic::civilDateFromSeconds(double seconds) {
    const double days = floorDivide(seconds, ZonedCalendarLogic::kSecondsPerDay) + 719468;
    const double era = floorDivide(days, 146097);
    const double dayOfEra = days - 146097 * era;
    // The corrections take out leap days before dividing by 365. For the era's last day, 146096 -
    // 100 + 4 - 1 = 145999 gives year 399; without the final term it would spill over into year
    // 400.
    const double yearOfEra =
        floorDivide(dayOfEra - floorDivide(dayOfEra, 1460) + floorDivide(dayOfEra, 36524) -
                        floorDivide(dayOfEra, 146096),
                    365);
    const double dayOfYear =
        dayOfEra - (365 * yearOfEra + floorDivide(yearOfEra, 4) - floorDivide(yearOfEra, 100));
    // Month 0 is March. Day 306 gives month index 10, so January, and day 306 - 306 + 1 = 1.
    const double monthIndex = floorDivide(5 * dayOfYear + 2, 153);
    const double day = dayOfYear - floorDivide(153 * monthIndex + 2, 5) + 1;
    const double month = monthIndex + (monthIndex < 10 ? 3 : -9);
    const double year = era * 400 + yearOfEra + (month <= 2 ? 1 : 0);
    return RecurrenceLocalDate{day, month, year};
}

std::optional<RecurrenceLocalDate> ZonedCalendarLogic::localDateOfInstant(
    std::string_view zone, double milliseconds, const TimeZoneDatabase& database) {
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > kLargestInstantMilliseconds) {
        return std::nullopt;
    }
    // Truncation is toward zero, so -0.5 ms counts as 0 and stays on 1970-01-01 in UTC.
    const double seconds = std::trunc(milliseconds) / 1000;
    const auto offsets = zoneOffsets(zone, database);
    if (!offsets) {
        return std::nullopt;
    }
    const auto offset = offsets->at(seconds);
    if (!offset) {
        return std::nullopt;
    }
    RecurrenceLocalDate date = civilDateFromSeconds(seconds + *offset);
    // A calendar reports years before 1 by era: year 0 is 1 BC.
    if (date.year <= 0) {
        date.year = 1 - date.year;
    }
    return date;
}

std::optional<RecurrenceLocalDate> ZonedCalendarLogic::addLocalDays(const RecurrenceLocalDate& date,
                                                                    double days) {
    if (!isIntegralWithin(days, -kMaximumSafeInteger, kMaximumSafeInteger)) {
        return std::nullopt;
    }
    const double seconds = localDateStartSeconds(date) + ZonedCalendarLogic::kSecondsPerDay * days;
    if (!std::isfinite(seconds) || std::abs(seconds) > kLargestInstantSeconds) {
        return std::nullopt;
    }
    const RecurrenceLocalDate moved = civilDateFromSeconds(seconds);
    if (!RecurrenceLogic::isValidLocalDate(moved)) {
        return std::nullopt;
    }
    return moved;
}

double ZonedCalendarLogic::isoWeekdayIndex(const RecurrenceLocalDate& date) {
    const double dayNumber = localDateStartSeconds(date) / ZonedCalendarLogic::kSecondsPerDay;
    // Day 0 was a Thursday, hence the 3. Sunday 1969-12-28 is day -4: -1 - 7 * -1 = 6.
    return dayNumber + 3 - 7 * floorDivide(dayNumber + 3, 7);
}

std::optional<RecurrenceLocalDate> ZonedCalendarLogic::mondayOfIsoWeek(
    const RecurrenceLocalDate& date) {
    return addLocalDays(date, -isoWeekdayIndex(date));
}

std::optional<double> ZonedCalendarLogic::resolveLocalDateTime(std::string_view zone,
                                                               const RecurrenceLocalDate& date,
                                                               const RecurrenceLocalTime& time,
                                                               const TimeZoneDatabase& database) {
    const double dateStart = localDateStartSeconds(date);
    const double wallClock = dateStart + 3600 * time.hour + 60 * time.minute;
    // A fixed offset has no skipped or repeated times, so one subtraction suffices: 09:00 on
    // 1970-01-01 at "+09:00" is instant 0.
    if (const auto offset = parseFixedUtcOffset(zone)) {
        return wallClock - *offset;
    }
    const auto offsets = zoneOffsets(zone, database);
    if (!offsets) {
        return std::nullopt;
    }
    // Every offset the zone uses within two days either side: a change near the requested time
    // shows up among them.
    std::set<double> candidateOffsets;
    for (int hours = -48; hours <= 48; hours += 6) {
        if (const auto offset = offsets->at(wallClock + 3600 * hours)) {
            candidateOffsets.insert(*offset);
        }
    }
    std::optional<double> exact;
    std::optional<std::pair<double, double>> shifted;  // (reading, instant)
    for (double candidate : candidateOffsets) {
        // Each offset is a guess, tested by asking what the zone really shows at the resulting
        // instant. For 02:30 skipped by a change from +1 h to +2 h at 01:00 UTC, the guess +1 h
        // gives 01:30 UTC, which shows 03:30 and is kept as shifted. The guess +2 h gives 00:30
        // UTC, which shows 01:30, too early to count.
        const double instant = wallClock - candidate;
        const auto offsetThen = offsets->at(instant);
        if (!offsetThen) {
            continue;
        }
        const double local = instant + *offsetThen;
        if (civilDateFromSeconds(local) != date) {
            continue;
        }
        const double secondOfDay =
            local - ZonedCalendarLogic::kSecondsPerDay *
                        floorDivide(local, ZonedCalendarLogic::kSecondsPerDay);
        const double hour = floorDivide(secondOfDay, 3600);
        const double minute = floorDivide(secondOfDay - 3600 * hour, 60);
        const double second = secondOfDay - 3600 * hour - 60 * minute;
        const double reading = dateStart + 3600 * hour + 60 * minute + second;
        if (reading == wallClock) {
            // Offsets come in ascending order, so a repeated time meets its later instant first;
            // the comparison keeps the earlier one.
            if (!exact || instant < *exact) {
                exact = instant;
            }
        } else if (reading > wallClock && reading <= wallClock + kLargestShiftSeconds) {
            const std::pair<double, double> match{reading, instant};
            // Pairs compare by reading first, so the smallest forward shift wins and the instant
            // only breaks ties.
            if (!shifted || match < *shifted) {
                shifted = match;
            }
        }
    }
    if (exact) {
        return exact;
    }
    if (shifted) {
        return shifted->second;
    }
    // Reached for example when a zone skips a whole date, as Pacific/Apia did with 2011-12-30: the
    // guesses land on the neighbouring dates.
    return std::nullopt;
}

}  // namespace quorla::domain
