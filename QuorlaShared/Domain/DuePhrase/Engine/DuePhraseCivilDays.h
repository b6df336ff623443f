// Day arithmetic on the proleptic Gregorian calendar for DuePhraseDates, written once for any
// signed integer type: 64 bits where the inputs are small enough, 128 bits for the rest.
#pragma once

#include <cstdint>

namespace quorla::domain::DuePhraseCivilDays {

template <class Int>
struct CivilDate {
    Int year;
    Int month;
    Int day;

    bool operator==(const CivilDate&) const = default;
};

// The largest magnitude of year, month, day and day count for which addDays in 64 bits cannot
// overflow: every intermediate stays below 2^48.
inline constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 40;

template <class Int>
Int floorDiv(Int a, Int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a date with month 1...12.
template <class Int>
Int daysFromCivil(Int year, Int month, Int day) {
    year -= month <= 2 ? 1 : 0;
    const Int era = floorDiv<Int>(year, 400);
    const Int yearOfEra = year - era * 400;
    const Int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const Int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

template <class Int>
CivilDate<Int> civilFromDays(Int days) {
    days += 719468;
    const Int era = floorDiv<Int>(days, 146097);
    const Int dayOfEra = days - era * 146097;
    const Int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const Int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const Int shiftedMonth = (5 * dayOfYear + 2) / 153;
    const Int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const Int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The date `days` after the given one, whose month and day may lie outside their usual range (a
// month 13 is January of the next year, a day 0 the last of the month before).
template <class Int>
CivilDate<Int> addDays(Int year, Int month, Int day, Int days) {
    // The calendar repeats every 400 years: add inside 2000...2399, then move back.
    const Int shift = floorDiv<Int>(year - 2000, 400) * 400;
    const Int monthCarry = floorDiv<Int>(month - 1, 12);
    const Int serial =
        daysFromCivil<Int>(year - shift + monthCarry, month - monthCarry * 12, 1) + day - 1 + days;
    CivilDate<Int> date = civilFromDays<Int>(serial);
    date.year += shift;
    return date;
}

}  // namespace quorla::domain::DuePhraseCivilDays
