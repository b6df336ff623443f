// The calendar rules shared by the locales that write explicit dates: numeric dates (slashes,
// hyphens, dots, ranges), dates with month names, the Korean forms and Thai era years, all read
// by one calendar-date reader.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseCalendarRules {

// Month name (NFC) -> month number 1...12.
using MonthNames = std::map<std::string, std::int64_t>;

// An optional era (Buddhist or common) with a four- or two-digit year, or a bare four-digit year.
inline constexpr std::string_view kThaiYear =
    R"((?:\s*(?:(?<era>พ\.?\s*ศ\.?|ค\.?\s*ศ\.?)\s*(?:(?<eraYear>\d{4}|\d{2})(?!\d))?|)"
    R"((?<year>\d{4})(?!\d)))?)";

// What a calendar rule's reader captures: its guard, the parser of the "month", "startMonth" and
// "day" groups, the month names of the "monthName" groups and whether years are Thai.
struct CalendarDateContext {
    DuePhraseReaders::Accept accept;
    DuePhraseReaders::NumberFallback numberParser;
    MonthNames monthNames;
    bool thai = false;
};

// Reads a calendar date from the groups "day", "month"/"monthName", "startMonth"/
// "startMonthName" and "eraYear"/"year"/"slashYear" (first present wins). The date takes the
// start month; an explicit year belongs to the range's end, so it drops by one when the range
// crosses the new year. Nothing when `accept` refuses; blocked for an unknown month, a month
// outside 1...12, a day outside 1...31 or an era without its year. Patterns read by it give
// year groups of at most four digits.
DuePhraseReader calendarDateReader(CalendarDateContext context);

// Each piece of the 12 entries mapped to its month, keyed by NFC text. A name in two entries is a
// defect of the table and stops the process.
MonthNames monthNameMap(const std::vector<std::string>& months);

// The names joined by "|", more grapheme clusters first and then by descending scalar order, so
// a name is tried before its prefixes; "." is escaped.
std::string monthNameAlternation(const MonthNames& monthNames);

// `calendar.monthLead` and a month name (group `nameGroup`, one optional trailing dot) or, with
// `numericMonth`, one or two digits (group `numberGroup`).
std::string monthGroup(std::string_view nameGroup, std::string_view numberGroup,
                       const DuePhraseGrammar::NamedCalendar& calendar,
                       std::string_view alternation);

// The rules of all-digit dates: an ISO date, a pair with an optional slash year, a pair opening a
// range to a bare day, a range of pairs, and with `articleWords` dotted dates with a year or
// after an article word (German gets two more dotted forms). Pairs are month first for "ko" and
// "zh-Hant", day first elsewhere; years are Thai for "th".
std::vector<DuePhraseRule> numericDateRules(DuePhraseLocale locale,
                                            const std::optional<std::string>& articleWords);

// One date, then a range whose first day is read, built from `calendar`.
std::vector<DuePhraseRule> monthNameRules(const DuePhraseGrammar::NamedCalendar& calendar,
                                          bool thai);

// The Korean forms with 년, 월 and 일, ranges with 부터 or a dash, and trailing particles.
std::vector<DuePhraseRule> koreanCalendarRules();

// The calendar rules that go before the table's rules of `locale`; empty for the seven locales
// without an excluded-weekday pattern. Built once per locale.
const std::vector<DuePhraseRule>& calendarRules(DuePhraseLocale locale);

}  // namespace quorla::domain::DuePhraseCalendarRules
