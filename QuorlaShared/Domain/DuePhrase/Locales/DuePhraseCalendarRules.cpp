/*
 * Builds the regex rules for written dates and the reader that turns their matches into a day.
 * calendarRules prepares the lists of all locales at once, numeric forms before month-name forms.
 * Patterns and readCalendarDate are tied together by group names, which must agree. A range gives
 * its first day; its end serves to claim the text and, in some forms, to supply the month and
 * year. A match that fails the reader's checks becomes a DuePhraseBlocked, which keeps other
 * phrases off that text.
 */
#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "Domain/DuePhrase/Locales/DuePhraseCalendarLocales.h"
#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseCalendarRules {
namespace {

using DuePhraseReaders::acceptAll;
using DuePhraseReaders::concat;
using DuePhraseReaders::decimalParse;
using DuePhraseReaders::groupText;
using DuePhraseReaders::kWordEnd;
using DuePhraseReaders::nfcKey;

constexpr std::string_view kIsoDate = R"((?<year>\d{4})[-/](?<month>\d{1,2})[-/](?<day>\d{1,2}))";
constexpr std::string_view kDayMonthPair = R"((?<day>\d{1,2})/(?<month>\d{1,2}))";
constexpr std::string_view kMonthDayPair = R"((?<month>\d{1,2})/(?<day>\d{1,2}))";
// The end's day is left uncaptured and its month goes into `month`; startMonth is filled only when
// the start writes its own, as in "28/12-3/1" but not in "15-18/3".
constexpr std::string_view kDayFirstRange =
    R"((?<day>\d{1,2})(?:/(?<startMonth>\d{1,2}))?\s*[-‐–—~]\s*\d{1,2}/(?<month>\d{1,2}))";
constexpr std::string_view kMonthFirstRange =
    R"((?:(?<startMonth>\d{1,2})/)?(?<day>\d{1,2})\s*[-‐–—~]\s*(?<month>\d{1,2})/\d{1,2})";
// The lookahead refuses a pair that goes on with another number: in "15/3/25" the text "15/3" is
// followed by "/2", so it is not read as a date without a year.
constexpr std::string_view kSlashYear = R"((?:/(?<slashYear>\d{4}))?(?![/.]\d))";
constexpr std::string_view kDash = R"(\s*[-‐–—~]\s*)";
// Refuses 18 as the end day in "15/3-18/4", where the end has a month of its own; the range
// patterns above cover that form.
constexpr std::string_view kOpenEndDay = R"(\d{1,2}(?!/\d))";
constexpr std::string_view kDottedPair = R"((?<day>\d{1,2})\.(?<month>\d{1,2}))";
constexpr std::string_view kDottedYear = R"(\.(?<year>\d{4}))";
constexpr std::string_view kNoFollowingDigit = R"((?![/.]\d))";

// A slash pair right after a four-digit year and a slash is the tail of an ISO date, not a
// date of its own: read day first, "2026/3/15" would otherwise block the whole date as month 15.
constexpr std::string_view kIsoDateHead = R"(\d{4}/$)";

// The key is brought to the NFC form in which monthNameMap stores names, so a decomposed "é" still
// finds its month.
std::optional<std::int64_t> monthNamed(const MonthNames& monthNames, std::u16string_view name) {
    const auto found = monthNames.find(nfcKey(name));
    if (found == monthNames.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Digits win over a name; the name is tried when the number group is absent or does not parse.
std::optional<std::int64_t> monthOf(const CalendarDateContext& context,
                                    const DuePhraseRuleContext& match, std::string_view numberGroup,
                                    std::string_view nameGroup) {
    if (const auto number = groupText(match, numberGroup)) {
        if (auto month = context.numberParser(*number)) {
            return month;
        }
    }
    return monthNamed(context.monthNames, groupText(match, nameGroup).value_or(u""));
}

// A two-digit year exists only after an era; a year above 2399 without one is Buddhist.
std::int64_t thaiYear(std::int64_t year, std::u16string_view yearText,
                      std::optional<std::u16string_view> era) {
    // An era decides by its first letter, otherwise the size of the year does: 2569 is taken as
    // Buddhist and gives 2026, while 2026 stays as it is.
    const bool buddhist = era ? era->starts_with(u"พ") : year > 2399;
    // The century is added in the era's own count before the conversion: "69" with a Buddhist era
    // becomes 2569, then 2026. The test looks at the text, not the number, so "0069" would not be
    // widened.
    if (yearText.size() == 2) {
        year += buddhist ? 2500 : 2000;
    }
    return buddhist ? year - 543 : year;
}

// Returning nothing and returning DuePhraseBlocked differ: a refusal by `accept` makes no claim,
// while a failed check further down claims the text so that no other phrase can use part of it.
std::optional<DuePhraseValue> readCalendarDate(const CalendarDateContext& context,
                                               const DuePhraseRuleContext& match) {
    if (!context.accept(match)) {
        return std::nullopt;
    }
    const auto month = monthOf(context, match, "month", "monthName");
    std::optional<std::int64_t> startMonth =
        monthOf(context, match, "startMonth", "startMonthName");
    // A single date, or a range that names one month, uses that month for its start: "15-18/3"
    // starts on 15 March.
    if (!startMonth) {
        startMonth = month;
    }
    std::optional<std::u16string_view> yearText = groupText(match, "eraYear");
    if (!yearText) {
        yearText = groupText(match, "year");
    }
    if (!yearText) {
        yearText = groupText(match, "slashYear");
    }
    const auto era = groupText(match, "era");
    // An era without a year group of its own leaves the year's meaning open, so the text is
    // blocked instead of read.
    if (era && !groupText(match, "eraYear")) {
        return DuePhraseBlocked{};
    }
    if (!month || *month < 1 || *month > 12) {
        return DuePhraseBlocked{};
    }
    const auto dayText = groupText(match, "day");
    const auto day = dayText ? context.numberParser(*dayText) : std::nullopt;
    // The day is not compared with the month's length: 31/2 passes here as day 31 of month 2.
    if (!day || *day < 1 || *day > 31) {
        return DuePhraseBlocked{};
    }
    std::optional<std::int64_t> year = yearText ? decimalParse(*yearText) : std::nullopt;
    // Without a year the field stays empty, to be resolved against today later.
    if (!year) {
        return DuePhraseDate{DuePhraseCalendar{std::nullopt, *startMonth, *day}, false};
    }
    if (context.thai) {
        year = thaiYear(*year, *yearText, era);
    }
    // The year belongs to the end of a range, so a start month later than the end month lies in
    // the year before: "28/12-3/1/2026" starts on 28 December 2025.
    if (*month < *startMonth) {
        --*year;
    }
    return DuePhraseDate{DuePhraseCalendar{year, *startMonth, *day}, false};
}

// The names are copied into the reader's context, so the caller's map need not outlive the rule.
DuePhraseRule calendarRule(std::string pattern, const MonthNames& monthNames, bool thai,
                           DuePhraseReaders::Accept accept = acceptAll()) {
    return {std::move(pattern), calendarDateReader({.accept = std::move(accept),
                                                    .numberParser = decimalParse,
                                                    .monthNames = monthNames,
                                                    .thai = thai})};
}

// Chinese and Korean have no row in the locale table and must be handled before the lookup. Any
// other locale without a row gets no rules at all, not even the ISO form.
std::vector<DuePhraseRule> buildCalendarRules(DuePhraseLocale locale) {
    switch (locale) {
        case DuePhraseLocale::zhHant:
            return numericDateRules(locale, std::nullopt);
        case DuePhraseLocale::ko: {
            auto rules = numericDateRules(locale, std::nullopt);
            for (auto& rule : koreanCalendarRules()) {
                rules.push_back(std::move(rule));
            }
            return rules;
        }
        default:
            break;
    }
    const auto calendar = DuePhraseCalendarLocales::namedCalendar(locale);
    if (!calendar) {
        return {};
    }
    auto rules = numericDateRules(locale, DuePhraseCalendarLocales::articleWords(locale));
    for (auto& rule : monthNameRules(*calendar, locale == DuePhraseLocale::th)) {
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace

DuePhraseReader calendarDateReader(CalendarDateContext context) {
    // Shared, so that copying a grammar does not copy the month names.
    return [context = std::make_shared<const CalendarDateContext>(std::move(context))](
               const DuePhraseRuleContext& match) { return readCalendarDate(*context, match); };
}

// Maps each spelling to its month number: "janvier|janv|jan" in first place gives three keys with
// the value 1.
MonthNames monthNameMap(const std::vector<std::string>& months) {
    MonthNames map;
    for (std::size_t index = 0; index < months.size(); ++index) {
        std::size_t from = 0;
        while (from <= months[index].size()) {
            // With no bar left, find returns npos and the minimum turns it into the end of the
            // text; `from` then passes the size and the loop ends.
            const std::size_t bar = std::min(months[index].find('|', from), months[index].size());
            const std::string name =
                toNfc(std::string_view(months[index]).substr(from, bar - from));
            from = bar + 1;
            // An empty key must stay out, because monthOf looks up empty text when no name group
            // took part.
            if (name.empty()) {
                continue;
            }
            // emplace refuses a key that exists, so a spelling shared by two months, or repeated
            // within one, stops the program instead of picking a month by order.
            if (!map.emplace(name, static_cast<std::int64_t>(index) + 1).second) {
                std::fprintf(
                    stderr,
                    "due-phrase recogniser (Domain/DuePhrase): month name %s appears twice\n",
                    name.c_str());
                std::abort();
            }
        }
    }
    return map;
}

// Longest names come first because the regex engine takes the first alternative that fits: with
// "mười" (10) ahead of "mười một" (11), November could be read as October. Length is counted in
// graphemes, and equal lengths fall back to the text, so the order is fixed.
std::string monthNameAlternation(const MonthNames& monthNames) {
    std::vector<std::pair<std::size_t, std::string>> names;
    for (const auto& [name, month] : monthNames) {
        names.emplace_back(GraphemeLogic::countGraphemes(name), name);
    }
    // UTF-8 byte order is scalar order.
    std::sort(names.begin(), names.end(), std::greater<>());
    std::string alternation;
    for (const auto& [clusters, name] : names) {
        if (!alternation.empty()) {
            alternation += '|';
        }
        for (const char c : name) {
            // Only dots are escaped, as "ม.ค." needs; any other regex metacharacter in a month
            // name would act as pattern syntax.
            if (c == '.') {
                alternation += '\\';
            }
            alternation += c;
        }
    }
    return alternation;
}

// The caller passes the group names because a range pattern holds this piece twice and needs
// distinct names for start and end. The optional dot stays outside the name group, so "jan." is
// looked up as "jan".
std::string monthGroup(std::string_view nameGroup, std::string_view numberGroup,
                       const DuePhraseGrammar::NamedCalendar& calendar,
                       std::string_view alternation) {
    std::string group = calendar.monthLead + "(?:";
    if (calendar.numericMonth) {
        group += concat({"(?<", numberGroup, R"(>\d{1,2})|)"});
    }
    return group + concat({"(?<", nameGroup, ">", alternation, R"()\.?))"});
}

std::vector<DuePhraseRule> numericDateRules(DuePhraseLocale locale,
                                            const std::optional<std::string>& articleWords) {
    // Only these two locales read 3/4 as 4 March; the others read it as 3 April.
    const bool monthFirst = locale == DuePhraseLocale::ko || locale == DuePhraseLocale::zhHant;
    const bool thai = locale == DuePhraseLocale::th;
    const std::string_view pair = monthFirst ? kMonthDayPair : kDayMonthPair;
    const std::string_view range = monthFirst ? kMonthFirstRange : kDayFirstRange;
    const std::string_view thaiYear = thai ? kThaiYear : "";
    const std::string slashYear = concat({kSlashYear, thaiYear});
    const MonthNames none;
    // The ISO rule goes without this check, as it takes the four-digit year itself.
    const auto notAfterIsoDateHead =
        DuePhraseReaders::beforeDoesNotMatch(std::string(kIsoDateHead));

    // For a day-first locale the four forms are "2026-3-15", "15/3/2026" with an optional year,
    // "15/3-18" and "15-18/3".
    std::vector<DuePhraseRule> rules{
        calendarRule(std::string(kIsoDate), none, thai),
        calendarRule(concat({pair, slashYear}), none, thai, notAfterIsoDateHead),
        calendarRule(concat({pair, kDash, kOpenEndDay, thaiYear}), none, thai, notAfterIsoDateHead),
        calendarRule(concat({range, slashYear}), none, thai, notAfterIsoDateHead),
    };
    if (!articleWords) {
        return rules;
    }
    // A four-digit year marks the text as a date, so the article is optional here: "15.3.2026" is
    // enough.
    rules.push_back(calendarRule(
        concat({"(?:(?:", *articleWords, R"()\s+)?)", kDottedPair, kDottedYear, kNoFollowingDigit}),
        none, false));
    // Without a year the article is required, as in "am 15.3.", and a following "uhr" refuses the
    // match, since "am 15.3 uhr" speaks of a time.
    rules.push_back(calendarRule(
        concat(
            {"(?:", *articleWords, R"()\s+)", kDottedPair, R"((?:\.(?!\d))?)", kNoFollowingDigit}),
        none, false, DuePhraseReaders::afterDoesNotMatch(concat({R"(^\s*uhr)", kWordEnd}))));
    // German also reads a bare "15.3." by its closing dot; a digit after that dot refuses the
    // match, leaving "15.3.2026" to the rule with a year.
    if (locale == DuePhraseLocale::de) {
        rules.push_back(calendarRule(R"((?<day>\d{1,2})\.(?<month>\d{1,2})\.(?!\d))", none, false));
        // Reads "vom 15. bis zum 18.3.2026" as 15 March 2026: the end day 18 is matched but not
        // captured.
        rules.push_back(calendarRule(
            R"((?:vom\s+)?(?<day>\d{1,2})\.?(?:\s+bis(?:\s+zum)?\s+|\s*[-‐–—]\s*)\d{1,2}\.)"
            R"((?<month>\d{1,2})(?:\.(?<year>\d{4}))?(?:\.(?!\d))?(?![/.]\d))",
            none, false));
    }
    return rules;
}

// Gives one rule for a single date and one for a range. In "du 28 décembre au 3 janvier 2026" the
// start month is 12 and the end month 1, so the reader moves the year back to 2025.
std::vector<DuePhraseRule> monthNameRules(const DuePhraseGrammar::NamedCalendar& calendar,
                                          bool thai) {
    const MonthNames monthNames = monthNameMap(calendar.months);
    const std::string alternation = monthNameAlternation(monthNames);
    const std::string day = concat({R"((?<day>\d{1,2}))", calendar.daySuffix});
    const std::string month = monthGroup("monthName", "month", calendar, alternation);
    const std::string startMonth =
        monthGroup("startMonthName", "startMonth", calendar, alternation);
    // The range words of the locale and a dash are interchangeable, so "15 au 18 mars" and "15-18
    // mars" read alike.
    const std::string joint = concat({"(?:", calendar.rangeWords, R"(|\s*[-‐–—~]\s*))"});
    return {
        calendarRule(concat({calendar.lead, day, month, calendar.year, calendar.after}), monthNames,
                     thai),
        calendarRule(concat({calendar.lead, day, "(?:", startMonth, ")?", joint, R"(\d{1,2})",
                             calendar.daySuffix, month, calendar.year, calendar.after}),
                     monthNames, thai),
    };
}

std::vector<DuePhraseRule> koreanCalendarRules() {
    const MonthNames monthNames = monthNameMap(DuePhraseCalendarLocales::koreanMonths());
    const std::string alternation = monthNameAlternation(monthNames);
    constexpr std::string_view kYear = R"((?:(?<year>\d{4})\s*년\s*)?)";
    const std::string month =
        concat({R"((?:(?<month>\d{1,2})\s*월|(?<monthName>)", alternation, "))"});
    // The end month is matched without a group, so `month` stays the start's. The year stands
    // before the start too, and needs no step back in "2025년 12월 28일 ~ 1월 3일".
    const std::string endMonth = concat({R"((?:\d{1,2}\s*월|)", alternation, ")"});
    constexpr std::string_view kDay = R"((?<day>\d{1,2})\s*)";
    constexpr std::string_view kEndDay = R"(\d{1,2}\s*일(?:까지)?)";
    constexpr std::string_view kJoint = R"(\s*(?:[-~‐–—]|부터)\s*)";
    constexpr std::string_view kParticles =
        "(?:까지[는도]?|부터[는도]?|쯤에?|경에?|중에?|에[는도]?|은|는|도)?";
    // In order: "3월 15일", "3월 15~18일", "12월 28일 ~ 1월 3일", and "15일 ~ 3월 18일", where the month
    // written at the end serves the start as well.
    return {
        calendarRule(concat({kYear, month, R"(\s*)", kDay, "일", kParticles}), monthNames, false),
        calendarRule(concat({kYear, month, R"(\s*)", kDay, "(?:일)?", kJoint, kEndDay, kParticles}),
                     monthNames, false),
        calendarRule(concat({kYear, month, R"(\s*)", kDay, "일", kJoint, endMonth, R"(\s*)",
                             kEndDay, kParticles}),
                     monthNames, false),
        calendarRule(
            concat({R"((?:(?<year>\d{4})\s*년\s*)?(?<day>\d{1,2})\s*(?:일)?\s*(?:[-~‐–—]|부터)\s*)",
                    month, R"(\s*)", kEndDay, kParticles}),
            monthNames, false),
    };
}

// The first call builds every locale's rules, so a repeated month name in any row aborts whichever
// locale was asked for. Later calls only look up, and the reference stays valid until the
// program's static data is destroyed. A locale absent from kAllDuePhraseLocales makes at() throw.
const std::vector<DuePhraseRule>& calendarRules(DuePhraseLocale locale) {
    static const auto rulesByLocale = [] {
        std::map<DuePhraseLocale, std::vector<DuePhraseRule>> rules;
        for (const auto each : kAllDuePhraseLocales) {
            rules.emplace(each, buildCalendarRules(each));
        }
        return rules;
    }();
    return rulesByLocale.at(locale);
}

}  // namespace quorla::domain::DuePhraseCalendarRules
