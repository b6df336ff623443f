// What a due-phrase rule reads out of one match: a day, a time of day, or a claim that blocks it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "Domain/DuePhrase/Engine/DuePhraseRange.h"

namespace quorla::domain {

// Today plus `days` (0 today, 1 tomorrow, 2 the day after).
struct DuePhraseOffset {
    std::int64_t days = 0;
    bool operator==(const DuePhraseOffset&) const = default;
};

// The next day with this ISO weekday (1 Monday ... 7 Sunday), a week ahead on that very weekday.
struct DuePhraseWeekday {
    std::int64_t isoWeekday = 1;
    bool operator==(const DuePhraseWeekday&) const = default;
};

// This ISO weekday in the following Monday-to-Sunday week.
struct DuePhraseNextWeekday {
    std::int64_t isoWeekday = 1;
    bool operator==(const DuePhraseNextWeekday&) const = default;
};

// An explicit date; month and day are unchecked here, a missing year is resolved against today.
struct DuePhraseCalendar {
    std::optional<std::int64_t> year;
    std::int64_t month = 1;
    std::int64_t day = 1;
    bool operator==(const DuePhraseCalendar&) const = default;
};

// The last day of the current month.
struct DuePhraseMonthEnd {
    bool operator==(const DuePhraseMonthEnd&) const = default;
};

using DuePhraseDateSpec = std::variant<DuePhraseOffset, DuePhraseWeekday, DuePhraseNextWeekday,
                                       DuePhraseCalendar, DuePhraseMonthEnd>;

// A day; a `weak` one (a weekday word that is also an ordinary word) counts only beside a time.
struct DuePhraseDate {
    DuePhraseDateSpec spec;
    bool weak = false;
    bool operator==(const DuePhraseDate&) const = default;
};

// A time of day with any meridiem already applied.
struct DuePhraseTime {
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    bool operator==(const DuePhraseTime&) const = default;
};

// Text that no phrase may claim: matches overlapping it are dropped.
struct DuePhraseBlocked {
    bool operator==(const DuePhraseBlocked&) const = default;
};

using DuePhraseValue = std::variant<DuePhraseDate, DuePhraseTime, DuePhraseBlocked>;

// One phrase found by the rule search; `range` is in UTF-16 units of the normalised text.
struct DuePhraseMatch {
    DuePhraseRange range;
    DuePhraseValue value;
    bool operator==(const DuePhraseMatch&) const = default;
};

}  // namespace quorla::domain
