/*
 * Tests the calendar date rules that several locales share, on three levels. Whole phrases go
 * through the parser, hand-made capture groups go straight into the date reader, and the pattern
 * builders are held against exact regex text. The reader has three outcomes to keep apart: a
 * calendar date, DuePhraseBlocked for groups that cannot be a date, and nullopt when its guard
 * declines. Month names feed both sides through monthNameMap, which gives the reader its numbers
 * and the patterns their alternation.
 */
#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"
#include "Domain/DuePhrase/Locales/DuePhraseCalendarLocales.h"
#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

using namespace DuePhraseCalendarRules;

// The locales expected to have calendar rules. The ISO date test expects no reading in any other
// locale, and the rule counts at the end of the file name the same nine, so a locale that gains or
// loses these rules must change in both places.
constexpr std::array kCalendarLocales{
    DuePhraseLocale::zhHant, DuePhraseLocale::fr, DuePhraseLocale::ptBR,
    DuePhraseLocale::id,     DuePhraseLocale::de, DuePhraseLocale::vi,
    DuePhraseLocale::tr,     DuePhraseLocale::ko, DuePhraseLocale::th};

// Covers the path from text to due date, including the steps after the reader. A date without a
// year takes its next occurrence: with today at 2025-01-15, 1er janvier has passed and becomes
// 2026-01-01, while 15/03 stays in 2025.
TEST(DuePhraseCalendarRulesTest, ReadsNumericDatesRangesAndMonthNames) {
    using enum DuePhraseLocale;
    // The leading "x " puts each phrase at offset 2, so a range that wrongly starts at 0 shows up.
    // The end offset tells what a match swallows: in "x 15 มี.ค. 68" it is 10, just before the
    // space and the 68, so the year comes from today and not from those digits. With พ.ศ. before
    // the 68 the end moves to 19, and 68 is read as 2568, which is 2025. Pairs are not swapped to
    // rescue a bad month: 3/15 is nothing in French and 15 March in Korean.
    const DuePhraseParseCase cases[] = {
        // Day-first pairs, with and without a slash year.
        {fr, "x 15/03", {dueAt("2025-03-15", 2, 7)}},
        {fr, "x 15/03/2026", {dueAt("2026-03-15", 2, 12)}},
        {fr, "x 15/13", {}},
        {fr, "x 32/3", {}},
        {fr, "x 0/3", {}},
        {fr, "x 31/4", {}},
        {fr, "x 3/15", {}},
        // Month-first pairs.
        {ko, "x 3/15", {dueAt("2025-03-15", 2, 6)}},
        {zhHant, "x 3/15", {dueAt("2025-03-15", 2, 6)}},
        // A pair followed by a slash and a digit is no pair; the search still finds 2/3.
        {fr, "x 1/2/3", {dueAt("2025-03-02", 4, 7)}},
        // Ranges read their first day: in the start month when written, else in the end's month,
        // and an explicit year belongs to the end of a range across the new year.
        {fr, "x 28/12 - 3/1/2026", {dueAt("2025-12-28", 2, 18)}},
        {fr, "x 28 - 3/1", {dueAt("2025-01-28", 2, 10)}},
        {fr, "x 15/3 - 20", {dueAt("2025-03-15", 2, 11)}},
        {ko, "x 12/28 - 1/3", {dueAt("2025-12-28", 2, 13)}},
        // Dotted dates: with a year, after an article word, and the German forms.
        {fr, "x 15.3.2026", {dueAt("2026-03-15", 2, 11)}},
        {fr, "x le 15.3", {dueAt("2025-03-15", 2, 9)}},
        {fr, "x 15.3", {}},
        {de, "x am 15.3.", {dueAt("2025-03-15", 2, 10)}},
        {de, "x am 15.3", {dueAt("2025-03-15", 2, 9)}},
        {de, "x 15.3.", {dueAt("2025-03-15", 2, 7)}},
        {de, "x 15.3.2026", {dueAt("2026-03-15", 2, 11)}},
        {de, "x vom 3. bis 15.3.2026", {dueAt("2026-03-03", 2, 22)}},
        {de, "x 3.-15.3.", {dueAt("2025-03-03", 2, 10)}},
        // Month names: one date, then ranges.
        {fr, "x le 1er janvier", {dueAt("2026-01-01", 2, 16)}},
        {fr, "x du 28 décembre au 3 janvier 2026", {dueAt("2025-12-28", 2, 34)}},
        {fr, "x 3 janv. 2026", {dueAt("2026-01-03", 2, 14)}},
        {fr, "x 3 - 5 mars", {dueAt("2025-03-03", 2, 12)}},
        {de, "x 15.märz", {dueAt("2025-03-15", 2, 9)}},
        {de, "x 15. märz 2026", {dueAt("2026-03-15", 2, 15)}},
        {ptBR, "x 5 de março de 2026", {dueAt("2026-03-05", 2, 20)}},
        {id, "x tanggal 5 maret 2026", {dueAt("2026-03-05", 2, 22)}},
        {vi, "x ngày 5 tháng 3", {dueAt("2025-03-05", 2, 16)}},
        {vi, "x ngày 5 tháng ba", {dueAt("2025-03-05", 2, 17)}},
        {vi, "x 5 thg 3", {dueAt("2025-03-05", 2, 9)}},
        {vi, "x ngày 5 tháng mười hai", {dueAt("2025-12-05", 2, 23)}},
        {tr, "x 15 mart 2026'da", {dueAt("2026-03-15", 2, 17)}},
        // Thai years: Buddhist era by default above 2399, two digits only after an era.
        {th, "x 15/3/2568", {dueAt("2025-03-15", 2, 11)}},
        {th, "x 15 มี.ค. 68", {dueAt("2025-03-15", 2, 10)}},
        {th, "x 15 มีนาคม พ.ศ. 68", {dueAt("2025-03-15", 2, 19)}},
        {th, "x 15 มีนาคม ค.ศ. 25", {dueAt("2025-03-15", 2, 19)}},
        {th, "x 15 มีนาคม 2025", {dueAt("2025-03-15", 2, 16)}},
        {th, "x 15 มีนาคม พ.ศ.", {}},
        {th, "x 15 มีนาคม พ.ศ. 256", {}},
        // Korean dates with particles and ranges.
        {ko, "x 2026년 3월 15일까지", {dueAt("2026-03-15", 2, 16)}},
        {ko, "x 삼월 15일", {dueAt("2025-03-15", 2, 8)}},
        {ko, "x 3월 28일부터 4월 3일까지", {dueAt("2025-03-28", 2, 18)}},
        {ko, "x 3월 5-10일", {dueAt("2025-03-05", 2, 10)}},
        {ko, "x 28일부터 4월 3일", {dueAt("2025-04-28", 2, 13)}},
        // A date right after a recurring weekday phrase is no due.
        {fr, "chaque lundi 15/03 x", {}},
    };
    expectParses(cases);
}

// Goes through every locale, not just those with calendar rules, so that the absence of a reading
// is tested too. A written year is kept even when it lies in the past: 1999/12/31 stays 1999-12-31
// and is not moved forward.
TEST(DuePhraseCalendarRulesTest, IsoDatesAreReadOnlyWhereCalendarRulesExist) {
    for (const auto locale : kAllDuePhraseLocales) {
        const bool reads = std::ranges::find(kCalendarLocales, locale) != kCalendarLocales.end();
        // Built anew for each locale because the expected result depends on it: one candidate
        // where calendar rules exist, an empty list elsewhere.
        const DuePhraseParseCase cases[] = {
            {locale, "x 2026-03-15",
             reads ? std::vector{dueAt("2026-03-15", 2, 12)} : std::vector<DuePhraseCandidate>{}},
            {locale, "x 2026/3/15",
             reads ? std::vector{dueAt("2026-03-15", 2, 11)} : std::vector<DuePhraseCandidate>{}},
            {locale, "x 1999/12/31",
             reads ? std::vector{dueAt("1999-12-31", 2, 12)} : std::vector<DuePhraseCandidate>{}},
        };
        expectParses(cases);
    }
}

// Uses a grammar made of the German calendar rules alone, so no time rule can take the text first
// and the empty result comes from the date rules themselves.
TEST(DuePhraseCalendarRulesTest, GermanDotsBeforeUhrAreATimeNotADate) {
    const DuePhraseGrammar dates{calendarRules(DuePhraseLocale::de), std::nullopt, true,
                                 std::nullopt};

    EXPECT_TRUE(DuePhraseRuleSearch::search(u"am 15.30 uhr", dates).empty());
    // The match covers the seven units of "am 15.3" with the article word included, and leaves the
    // year unset because none was written. The initialisers name end before start since designated
    // initialisers must follow the order of declaration.
    EXPECT_EQ(DuePhraseRuleSearch::search(u"am 15.3 x", dates),
              (std::vector<DuePhraseMatch>{
                  {{.end = 7, .start = 0},
                   DuePhraseDate{DuePhraseCalendar{std::nullopt, 3, 15}, false}}}));
}

// Builds a rule context around named groups, so a reader can be tested on group combinations
// without a pattern that captures them. The map has the transparent comparator std::less<>, which
// allows lookups by string view without building a std::string.
DuePhraseRuleContext calendarContextWith(
    std::map<std::string, std::u16string, std::less<>> groups) {
    return {u"", u"", {0, 1, std::move(groups)}};
}

// The value expected from the reader for a date. An empty year means that none was written;
// choosing one is left to a later step, which knows today's date.
DuePhraseValue calendar(std::optional<std::int64_t> year, std::int64_t month, std::int64_t day) {
    return DuePhraseDate{DuePhraseCalendar{year, month, day}, false};
}

// The reader checks ranges only, a month from 1 to 12 and a day from 1 to 31, and does not know
// how long a month is. So 31 April comes through here, while the phrase test above shows that 31/4
// still gives no due date in the end.
TEST(DuePhraseCalendarRulesTest, ReaderBlocksWhatCannotBeADateAndPassesImpossibleDays) {
    // The groups stand for what a pattern would have captured. The expected value is optional to
    // match the reader's return type, but each case here expects a date or DuePhraseBlocked, never
    // nullopt.
    struct Case {
        const char* name;
        std::map<std::string, std::u16string, std::less<>> groups;
        std::optional<DuePhraseValue> expected;
    };
    // For a range, the start month replaces the end's month and the year belongs to the end. With
    // 28 décembre, end month 1 and year 2026, month 12 lies after month 1, so the range crosses
    // the new year and starts in 2025. The range check covers the end's month but not a numeric
    // start month, which is why 13 passes there and is blocked as a plain month.
    const Case cases[] = {
        {"31 April passes on", {{"day", u"31"}, {"month", u"4"}}, calendar(std::nullopt, 4, 31)},
        {"month 13", {{"day", u"5"}, {"month", u"13"}}, DuePhraseBlocked{}},
        {"month 0", {{"day", u"5"}, {"month", u"0"}}, DuePhraseBlocked{}},
        {"day 32", {{"day", u"32"}, {"month", u"3"}}, DuePhraseBlocked{}},
        {"day 0", {{"day", u"0"}, {"month", u"3"}}, DuePhraseBlocked{}},
        {"no day", {{"month", u"3"}}, DuePhraseBlocked{}},
        {"unknown month name", {{"day", u"5"}, {"monthName", u"brumaire"}}, DuePhraseBlocked{}},
        {"month name", {{"day", u"5"}, {"monthName", u"mars"}}, calendar(std::nullopt, 3, 5)},
        {"start month 13 passes on",
         {{"day", u"5"}, {"startMonth", u"13"}, {"month", u"3"}},
         calendar(std::nullopt, 13, 5)},
        {"start month name",
         {{"day", u"28"}, {"startMonthName", u"décembre"}, {"month", u"1"}, {"year", u"2026"}},
         calendar(2025, 12, 28)},
        {"year before slash year",
         {{"day", u"5"}, {"month", u"3"}, {"year", u"2026"}, {"slashYear", u"2027"}},
         calendar(2026, 3, 5)},
        {"slash year",
         {{"day", u"5"}, {"month", u"3"}, {"slashYear", u"2027"}},
         calendar(2027, 3, 5)},
        {"era without year",
         {{"day", u"5"}, {"month", u"3"}, {"era", u"พ.ศ."}},
         DuePhraseBlocked{}},
    };
    // The guard accepts everything, so the outcome depends on the groups alone. A month's number
    // is its place in the list: mars is third and gives 3, décembre gives 12. The Thai flag is
    // off, yet an era without a year still blocks.
    const DuePhraseReader read = calendarDateReader(
        {.accept = DuePhraseReaders::acceptAll(),
         .numberParser = DuePhraseReaders::decimalParse,
         .monthNames =
             monthNameMap({"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août",
                           "septembre", "octobre", "novembre", "décembre"}),
         .thai = false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(calendarContextWith(c.groups)), c.expected);
    }
}

// Runs the same groups with the flag on and off, which shows that the flag, and not the presence
// of an era, turns conversion on.
TEST(DuePhraseCalendarRulesTest, ReaderConvertsThaiYearsOnlyWithTheThaiFlag) {
    struct Case {
        const char* name;
        std::map<std::string, std::u16string, std::less<>> groups;
        std::int64_t thaiYear;
        std::int64_t otherYear;
    };
    // Buddhist years are 543 ahead: 2568 becomes 2025. Without an era only a high year is taken as
    // Buddhist, so 2025 stays. Two digits are completed within their era first: พ.ศ. 68 is 2568
    // and then 2025, ค.ศ. 25 is 2025. With the flag off the digits pass unchanged, and 68 stays
    // the year 68.
    const Case cases[] = {
        {"Buddhist year without era", {{"year", u"2568"}}, 2025, 2568},
        {"common year without era", {{"year", u"2025"}}, 2025, 2025},
        {"Buddhist era, four digits", {{"era", u"พ.ศ."}, {"eraYear", u"2568"}}, 2025, 2568},
        {"Buddhist era, two digits", {{"era", u"พ.ศ."}, {"eraYear", u"68"}}, 2025, 68},
        {"common era, two digits", {{"era", u"ค.ศ."}, {"eraYear", u"25"}}, 2025, 25},
        {"common era keeps a high year", {{"era", u"ค.ศ."}, {"eraYear", u"2568"}}, 2568, 2568},
    };
    for (const bool thai : {true, false}) {
        const DuePhraseReader read =
            calendarDateReader({.accept = DuePhraseReaders::acceptAll(),
                                .numberParser = DuePhraseReaders::decimalParse,
                                .monthNames = {},
                                .thai = thai});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (thai ? " (Thai)" : ""));
            // The cases are constant and serve both flag values, so the day and month that each
            // one needs are added to a copy.
            auto groups = c.groups;
            groups.emplace("day", u"15");
            groups.emplace("month", u"3");
            EXPECT_EQ(read(calendarContextWith(groups)),
                      calendar(thai ? c.thaiYear : c.otherYear, 3, 15));
        }
    }
}

// The guard has to run before the groups are checked. Day 40 would otherwise give
// DuePhraseBlocked, as day 32 does above; nullopt shows that the reader stopped earlier and made
// no claim about the text.
TEST(DuePhraseCalendarRulesTest, ReaderGivesNothingWhenItsGuardRefuses) {
    const DuePhraseReader read =
        calendarDateReader({.accept = [](const DuePhraseRuleContext&) { return false; },
                            .numberParser = DuePhraseReaders::decimalParse,
                            .monthNames = {},
                            .thai = false});

    EXPECT_EQ(read(calendarContextWith({{"day", u"40"}, {"month", u"3"}})), std::nullopt);
}

// A regex takes the first alternative that fits, not the longest. With juil ahead of juillet, the
// name could match after four letters and leave "let" behind.
TEST(DuePhraseCalendarRulesTest, MonthNameAlternationTriesLongerNamesFirst) {
    const auto french = DuePhraseCalendarLocales::namedCalendar(DuePhraseLocale::fr);
    // The calendar is optional, and the next line dereferences it, so a missing one must end the
    // test here.
    ASSERT_TRUE(french.has_value());

    // Length counts characters, not UTF-8 bytes: décembre has nine bytes but sorts among the names
    // of eight letters, after novembre. Names of equal length come in descending order, which
    // keeps the generated pattern the same from run to run.
    EXPECT_EQ(monthNameAlternation(monthNameMap(french->months)),
              "septembre|novembre|décembre|decembre|octobre|juillet|janvier|février|fevrier|juill|"
              "avril|sept|mars|juin|juil|janv|févr|fevr|août|aout|sep|oct|nov|mar|mai|jan|fév|fev|"
              "déc|dec|avr");
    EXPECT_EQ(monthNameAlternation(monthNameMap(DuePhraseCalendarLocales::koreanMonths())),
              "십일월|십이월|팔월|칠월|일월|이월|유월|오월|시월|삼월|사월|구월");
    // One entry may hold several spellings of a month, separated by bars. The dots of an
    // abbreviation are escaped, since a bare dot in the pattern would accept any character in its
    // place.
    EXPECT_EQ(monthNameAlternation(monthNameMap({"ม.ค.|มกราคม"})), R"(มกราคม|ม\.ค\.)");
}

// Numbers follow the position of the entry, not the count of names: the stray bars around jan add
// nothing, and feb is still 2. An empty name must not get into the map, because as an alternative
// in a pattern it would match without any text.
TEST(DuePhraseCalendarRulesTest, MonthNameMapSkipsEmptyPieces) {
    EXPECT_EQ(monthNameMap({"|jan||", "feb"}), (MonthNames{{"jan", 1}, {"feb", 2}}));
}

// A name can stand for one month only, so mar in both the first and the second entry ends the
// process, and the message must contain the name. The statement runs in a child process;
// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(DuePhraseCalendarRulesDeathTest, MonthNameInTwoEntriesStopsWithADiagnostic) {
    EXPECT_DEATH(monthNameMap({"mar|jan", "mar"}), "due-phrase recogniser.*mar");
}

// Compares whole patterns, so a change to a shared piece shows up as text and not just as a
// changed reading. The fixed positions also pin the order of the rules; at() throws if a list
// becomes shorter, where plain indexing would read past its end.
TEST(DuePhraseCalendarRulesTest, BuildsThePatternsFromTheLocalePieces) {
    const auto french = DuePhraseCalendarLocales::namedCalendar(DuePhraseLocale::fr);
    const auto vietnamese = DuePhraseCalendarLocales::namedCalendar(DuePhraseLocale::vi);
    ASSERT_TRUE(french && vietnamese);
    const std::string frenchMonths = monthNameAlternation(monthNameMap(french->months));
    const std::string vietnameseMonths = monthNameAlternation(monthNameMap(vietnamese->months));

    EXPECT_EQ(
        numericDateRules(DuePhraseLocale::fr, "le|du|au").at(4).pattern,
        R"((?:(?:le|du|au)\s+)?(?<day>\d{1,2})\.(?<month>\d{1,2})\.(?<year>\d{4})(?![/.]\d))");
    // The closing dot is taken only when no digit follows it. So "am 15.3." includes its last dot,
    // while in "am 15.3.2026" the final lookahead refuses this rule and leaves the text to the
    // rule with a year.
    EXPECT_EQ(numericDateRules(DuePhraseLocale::de, R"(am|den|zum|bis\s+zum)").at(5).pattern,
              R"((?:am|den|zum|bis\s+zum)\s+(?<day>\d{1,2})\.(?<month>\d{1,2})(?:\.(?!\d))?)"
              R"((?![/.]\d))");
    // Without article words the optional lead disappears from the pattern altogether. Thai has its
    // own year part appended after the slash year.
    EXPECT_EQ(numericDateRules(DuePhraseLocale::th, std::nullopt).at(1).pattern,
              R"((?<day>\d{1,2})/(?<month>\d{1,2})(?:/(?<slashYear>\d{4}))?(?![/.]\d))" +
                  std::string(kThaiYear));
    EXPECT_EQ(monthNameRules(*french, false).at(0).pattern,
              R"((?:(?:le|du|de|au)\s+)?(?<day>\d{1,2})(?:er)?\s+(?:(?<monthName>)" + frenchMonths +
                  R"()\.?)(?:\s+(?<year>\d{4}))?)");
    // Digits and names land in different groups, month and monthName, so "tháng 3" and "tháng ba"
    // both give March through the same reader.
    EXPECT_EQ(monthGroup("monthName", "month", *vietnamese, vietnameseMonths),
              R"(\s+(?:tháng|thg\.?|th\.?|t)\s*(?:(?<month>\d{1,2})|(?<monthName>)" +
                  vietnameseMonths + R"()\.?))");
}

// Pins the number of rules per locale, with zero for a locale that is not in the map. Adding a
// rule means updating the count here, and for zhHant also the sum in the Chinese rules test.
TEST(DuePhraseCalendarRulesTest, EachLocaleGetsItsShareOfTheRules) {
    const std::map<DuePhraseLocale, std::size_t> counts{
        {DuePhraseLocale::zhHant, 4}, {DuePhraseLocale::fr, 8},  {DuePhraseLocale::ptBR, 8},
        {DuePhraseLocale::id, 8},     {DuePhraseLocale::de, 10}, {DuePhraseLocale::vi, 8},
        {DuePhraseLocale::tr, 8},     {DuePhraseLocale::ko, 8},  {DuePhraseLocale::th, 6}};
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        const auto count = counts.find(locale);
        EXPECT_EQ(calendarRules(locale).size(), count == counts.end() ? 0 : count->second);
    }
}

}  // namespace
}  // namespace quorla::domain
