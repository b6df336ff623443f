// The text forms of a reading's date and time, written digit by digit: parsing formats one or
// more of each per title.
#pragma once

#include <cstdint>
#include <string>

namespace quorla::domain::DuePhraseFormat {

// YYYY-MM-DD for a month 1...12 and day 1...31: the year's magnitude padded to at least four
// digits, with a leading "-" when negative.
std::string date(std::int64_t year, std::int64_t month, std::int64_t day);

// HH:MM: each field padded to two digits when it is 0...9, written as it is otherwise (a
// negative one keeps its sign).
std::string time(std::int64_t hour, std::int64_t minute);

}  // namespace quorla::domain::DuePhraseFormat
