/*
 * Checks due phrases in Japanese titles, where no spaces separate the words, so the characters
 * next to a phrase decide whether it counts. The parsing tests pass tables of titles and expected
 * readings to expectParses, with Wednesday 2025-01-15 as today. The last test looks at the grammar
 * object itself.
 */
#include "Domain/DuePhrase/Locales/DuePhraseJapaneseRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto ja = DuePhraseLocale::ja;

// A following particle such as に or までに joins the span. Kana words need more care than kanji ones:
// きょう is read after the kanji of 会議, but not inside ひきょう or きょうだい, which are other words.
TEST(DuePhraseJapaneseRulesTest, ReadsRelativeDaysButNotInsideLongerWords) {
    const DuePhraseParseCase cases[] = {
        {ja, "明日買い物", {dueAt("2025-01-16", 0, 2)}},
        {ja, "明日香さん", {}},
        {ja, "明後日まで", {}},
        {ja, "明後日に発送", {dueAt("2025-01-17", 0, 4)}},
        {ja, "今日中に提出", {dueAt("2025-01-15", 0, 4)}},
        {ja, "きょうは雨", {dueAt("2025-01-15", 0, 3)}},
        {ja, "きょうまでに提出", {dueAt("2025-01-15", 0, 6)}},
        {ja, "きょうだい", {}},
        {ja, "ひきょう", {}},
        {ja, "会議きょう", {dueAt("2025-01-15", 2, 5)}},
        {ja, "あしたの準備", {dueAt("2025-01-16", 0, 4)}},
        {ja, "あすか", {}},
        {ja, "あさって、洗車", {dueAt("2025-01-17", 0, 5)}},
        {ja, "あさってー", {}},
    };
    expectParses(cases);
}

// Naming today's weekday means the next one: the 15th is a Wednesday, yet 水曜日 gives the 22nd. 日曜大工
// is do-it-yourself work, so its 日曜 is no Sunday.
TEST(DuePhraseJapaneseRulesTest, ReadsWeekdaysButNotRecurringOnes) {
    const DuePhraseParseCase cases[] = {
        {ja, "月曜日ゴミ出し", {dueAt("2025-01-20", 0, 3)}},
        {ja, "月曜ゴミ出し", {dueAt("2025-01-20", 0, 2)}},
        {ja, "水曜日に会議", {dueAt("2025-01-22", 0, 4)}},
        {ja, "毎週月曜日ゴミ出し", {}},
        {ja, "毎月曜日ゴミ出し", {}},
        {ja, "日曜大工", {}},
        // Only the weekday in parentheses is read; the date itself is not.
        {ja, "会議3月5日(火)", {dueAt("2025-01-21", 6, 9)}},
        {ja, "会議3月5日", {}},
        {ja, "会議2026-03-05", {}},
    };
    expectParses(cases);
}

// The two 集合 cases pin the boundary of the current time: 10:00 already moves to the 16th, while
// 10:01 is still today. 3時間 is a length of three hours, and the impossible minutes in 9時75分 must
// not leave a plain 9時 behind.
TEST(DuePhraseJapaneseRulesTest, ReadsClockTimesWithJiOrAColon) {
    const DuePhraseParseCase cases[] = {
        {ja, "午後3時半に会議", {dueAt("2025-01-15", 0, 6, "15:30")}},
        {ja, "夜12時に寝る", {}},
        {ja, "3時間勉強", {}},
        {ja, "朝7:30起床", {dueAt("2025-01-16", 0, 5, "07:30")}},
        {ja, "25時まで作業", {}},
        {ja, "9時5分集合", {dueAt("2025-01-16", 0, 4, "09:05")}},
        {ja, "9時75分集合", {}},
        {ja, "集合10時", {dueAt("2025-01-16", 2, 5, "10:00")}},
        {ja, "集合10時1分", {dueAt("2025-01-15", 2, 7, "10:01")}},
    };
    expectParses(cases);
}

// The particle の belongs to the day's span, 0 to 3, so the time starts right at 3 and the two join
// without a gap.
TEST(DuePhraseJapaneseRulesTest, PairsADayWithATimeAcrossTheParticle) {
    const DuePhraseParseCase cases[] = {
        {ja,
         "明日の午後3時に会議",
         {
             dueAt("2025-01-16", 0, 8, "15:00"),
             dueAt("2025-01-16", 0, 3),
             dueAt("2025-01-15", 3, 8, "15:00"),
         }},
    };
    expectParses(cases);
}

TEST(DuePhraseJapaneseRulesTest, HasNoCalendarRulesAndNoExcludedWeekdays) {
    const auto grammar = DuePhraseGrammar::grammar(DuePhraseLocale::ja);

    // The exact count fails as soon as a rule is added or removed, so change it together with the
    // Japanese rules.
    EXPECT_EQ(grammar.rules.size(), 10U);
    EXPECT_FALSE(grammar.wordBoundary);
    EXPECT_EQ(grammar.excludedCalendarWeekday, std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
