/*
 * Tests the rules for the two Chinese scripts, which differ in more than their characters. Tables
 * of phrases go through the parser, while a few texts go directly to the rule search, where a
 * blocked match and a date that is discarded later can be told apart. Simplified has a small rule
 * set without calendar dates; Traditional puts the shared calendar rules ahead of its own and
 * refuses more contexts. Today is 2025-01-15, a Wednesday, in the expected dates.
 */
#include "Domain/DuePhrase/Locales/DuePhraseChineseRules.h"

#include <gtest/gtest.h>

#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"
#include "Domain/Text/UnicodeText.h"
#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto zhHans = DuePhraseLocale::zhHans;
constexpr auto zhHant = DuePhraseLocale::zhHant;

// A word that only contains a weekday or an hour must not be read: 周一次 is no Monday and 3点间 no
// time. A following 的 or comma is taken into the range, as in 明天的, which ends at 3.
TEST(DuePhraseChineseRulesTest, SimplifiedReadsDaysWeekdaysAndDigitTimes) {
    // The last row lists several candidates, the joined reading first and then its parts. Read
    // alone, 下午3点 falls on the 15th, because 15:00 is still ahead today; joined with 明天 it moves
    // to the 16th.
    const DuePhraseParseCase cases[] = {
        {zhHans, "今天开会", {dueAt("2025-01-15", 0, 2)}},
        {zhHans, "明天的会", {dueAt("2025-01-16", 0, 3)}},
        {zhHans, "后天，出发", {dueAt("2025-01-17", 0, 3)}},
        {zhHans, "後天出发", {dueAt("2025-01-17", 0, 2)}},
        {zhHans, "周一开会", {dueAt("2025-01-20", 0, 2)}},
        {zhHans, "星期天休息", {dueAt("2025-01-19", 0, 3)}},
        {zhHans, "每周一开会", {}},
        {zhHans, "上周一开会", {}},
        {zhHans, "下周一开会", {}},
        {zhHans, "周一次", {}},
        {zhHans, "下午3点半开会", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {zhHans, "3点钟开会", {dueAt("2025-01-16", 0, 3, "03:00")}},
        {zhHans, "3点间", {}},
        {zhHans, "晚上8:15吃饭", {dueAt("2025-01-15", 0, 6, "20:15")}},
        {zhHans, "开会3/15", {}},
        {zhHans,
         "明天下午3点开会",
         {
             dueAt("2025-01-16", 0, 6, "15:00"),
             dueAt("2025-01-16", 0, 2),
             dueAt("2025-01-15", 2, 6, "15:00"),
         }},
    };
    expectParses(cases);
}

// Unlike Simplified, a following 的 refuses the day here instead of joining the range. Refusal also
// covers the inner word: 大後天 must not be read as the 後天 it contains.
TEST(DuePhraseChineseRulesTest, TraditionalRefusesAttributiveRecurringAndPastDays) {
    // Since today is a Wednesday, 下週三 is the 22nd, not today, and 下個星期一 is Monday the 20th.
    const DuePhraseParseCase cases[] = {
        {zhHant, "今天的會議", {}},
        {zhHant, "今天之前交報告", {dueAt("2025-01-15", 0, 4)}},
        {zhHant, "明天以前的事", {}},
        {zhHant, "後天出發", {dueAt("2025-01-17", 0, 2)}},
        {zhHant, "大後天出發", {}},
        {zhHant, "下週三開會", {dueAt("2025-01-22", 0, 3)}},
        {zhHant, "下個星期一開會", {dueAt("2025-01-20", 0, 5)}},
        {zhHant, "週五開會", {dueAt("2025-01-17", 0, 2)}},
        {zhHant, "每週三開會", {}},
        {zhHant, "上週三開會", {}},
        {zhHant, "這週三開會", {}},
        {zhHant, "週三的會議", {}},
        {zhHant, "週三次", {}},
    };
    expectParses(cases);
}

// A range gives its first day, and a start without a month borrows the end's: 28日至1月3日 starts on
// 28 January. The month end is today's month, so 上個月底 and 下個月底 must give nothing; reading just
// their 月底 would yield 31 January.
TEST(DuePhraseChineseRulesTest, TraditionalReadsDatesRangesAndTheMonthEnd) {
    const DuePhraseParseCase cases[] = {
        {zhHant, "十二月五日開會", {dueAt("2025-12-05", 0, 5)}},
        {zhHant, "2025年3月5號開會", {dueAt("2025-03-05", 0, 9)}},
        {zhHant, "二〇月五日開會", {}},
        // Month 21 read from the start is no date; 十一月 and 一月 start inside the numeral.
        {zhHant, "二十一月五日開會", {}},
        {zhHant, "3月5日的會議", {}},
        {zhHant, "3月5日至7日出差", {dueAt("2025-03-05", 0, 7)}},
        {zhHant, "十二月二十八日到一月三日放假", {dueAt("2025-12-28", 0, 12)}},
        {zhHant, "28日至1月3日出差", {dueAt("2025-01-28", 0, 8)}},
        {zhHant, "13月5日至7日出差", {}},
        {zhHant, "月底交報告", {dueAt("2025-01-31", 0, 2)}},
        {zhHant, "這個月底交報告", {dueAt("2025-01-31", 0, 4)}},
        {zhHant, "本月的最後一天交報告", {dueAt("2025-01-31", 0, 7)}},
        {zhHant, "上個月底交報告", {}},
        {zhHant, "下個月底交報告", {}},
        {zhHant, "月底的報告", {}},
    };
    expectParses(cases);
}

// A range with an impossible month claims its text; a single date passes the month on, to be
// discarded when the date resolves.
TEST(DuePhraseChineseRulesTest, TraditionalBlocksImpossibleRangesButPassesImpossibleDatesOn) {
    // Searches with the complete Traditional grammar but without resolving dates, so the
    // impossible months are still visible in the result.
    const auto grammar = DuePhraseGrammar::grammar(zhHant);
    const auto calendar = [](std::int64_t month, std::int64_t day) {
        return DuePhraseValue{DuePhraseDate{DuePhraseCalendar{std::nullopt, month, day}, false}};
    };

    // The empty result also means that the possible range 3月5日至7日 inside the text is not picked
    // up.
    EXPECT_TRUE(DuePhraseRuleSearch::search(u"13月5日至7日", grammar).empty());
    EXPECT_EQ(DuePhraseRuleSearch::search(u"13月5日", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 5, .start = 0}, calendar(13, 5)}}));
    // 二十一 is read as 21 and the match covers six units from the start. That keeps the search from
    // finding 十一月五日 or 一月五日 further in and giving a November or January date that nobody wrote.
    EXPECT_EQ(DuePhraseRuleSearch::search(u"二十一月五日", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 6, .start = 0}, calendar(21, 5)}}));
}

// Quarters are 一刻 for 15 and 三刻 for 45 minutes. 兩點十五分 has passed today and moves to the 16th,
// whereas 十點半 is still ahead. The refused rows hold text that continues an hour into something
// else, such as 三點心 or 10:30.5.
TEST(DuePhraseChineseRulesTest, TraditionalReadsTimesInDigitsAndNumerals) {
    const DuePhraseParseCase cases[] = {
        {zhHant, "下午三點一刻開會", {dueAt("2025-01-15", 0, 6, "15:15")}},
        {zhHant, "下午三點三刻開會", {dueAt("2025-01-15", 0, 6, "15:45")}},
        {zhHant, "十點半開會", {dueAt("2025-01-15", 0, 3, "10:30")}},
        {zhHant, "兩點十五分開會", {dueAt("2025-01-16", 0, 5, "02:15")}},
        {zhHant, "晚上十二點睡覺", {}},
        {zhHant, "夜間十二點出發", {dueAt("2025-01-16", 0, 5, "00:00")}},
        {zhHant, "每天早上8點跑步", {}},
        {zhHant, "第3點說明", {}},
        {zhHant, "三點心", {}},
        {zhHant, "五點公斤", {}},
        {zhHant, "10:30.5版本", {}},
        {zhHant, "10:30開會", {dueAt("2025-01-15", 0, 5, "10:30")}},
        {zhHant, "3 p.m.開會", {dueAt("2025-01-15", 0, 6, "15:00")}},
        {zhHant, "3pmx開會", {}},
    };
    expectParses(cases);
}

// The shared calendar rules come first in this grammar, and the weekday exclusion applies.
TEST(DuePhraseChineseRulesTest, TraditionalReadsSlashDatesAfterWeekdays) {
    // The range starts at the weekday and includes a closing bracket, but the numbers decide the
    // date: 2025-03-15 is a Saturday and is still given for 週三 3/15. After 每週三 the date is
    // refused, and so is a time behind it.
    const DuePhraseParseCase cases[] = {
        {zhHant, "開會3/15", {dueAt("2025-03-15", 2, 6)}},
        {zhHant, "週三 3/15 開會", {dueAt("2025-03-15", 0, 7)}},
        {zhHant, "週三(3/15)開會", {dueAt("2025-03-15", 0, 8)}},
        {zhHant, "每週三 3/15 開會", {}},
        {zhHant, "每週三 3/15 10:30 開會", {}},
    };
    expectParses(cases);
}

// Digits before and after 十 are tens and units, and a missing one counts as one ten or no units:
// 十五 is 10 + 5, 二十 is 2 × 10, 三十一 is 31. Text that is no such numeral, including empty text and
// 十十, gives nullopt rather than zero.
TEST(DuePhraseChineseRulesTest, ParsesChineseNumeralsUpToTwoDigits) {
    struct Case {
        const char16_t* text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {u"十", 10},
        {u"十五", 15},
        {u"二十", 20},
        {u"三十一", 31},
        {u"兩", 2},
        {u"〇", 0},
        {u"零", 0},
        {u"12", 12},
        {u"十十", {}},
        {u"", std::nullopt},
        {u"百", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fromUtf16(c.text));
        EXPECT_EQ(DuePhraseChineseRules::chineseNumeralParse(c.text), c.expected);
    }
}

// The Traditional sum is kept as 4 shared calendar rules plus 11 of its own, so a failure can be
// traced to one side. Word boundaries are off because Chinese puts no spaces between words; with
// them on, 明天 directly before another character would not be found.
TEST(DuePhraseChineseRulesTest, OnlyTraditionalGetsCalendarRulesAndExcludedWeekdays) {
    const auto simplified = DuePhraseGrammar::grammar(zhHans);
    const auto traditional = DuePhraseGrammar::grammar(zhHant);

    EXPECT_EQ(simplified.rules.size(), 6U);
    EXPECT_EQ(simplified.excludedCalendarWeekday, std::nullopt);
    EXPECT_EQ(traditional.rules.size(), 4U + 11U);
    EXPECT_TRUE(traditional.excludedCalendarWeekday.has_value());
    EXPECT_FALSE(traditional.wordBoundary);
}

}  // namespace
}  // namespace quorla::domain
