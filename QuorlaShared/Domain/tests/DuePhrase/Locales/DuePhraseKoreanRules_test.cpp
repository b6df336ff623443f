/*
 * Checks the days and clock times read from Korean titles against Wednesday 2025-01-15. Each test
 * sends its table of titles and expected readings to expectParses. The titles open with 회의 and a
 * space, so phrases start at offset 3; a whole syllable block counts as one character.
 */
#include "Domain/DuePhrase/Locales/DuePhraseKoreanRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto ko = DuePhraseLocale::ko;

// Particles such as 까지 and 부터 are written onto the day word and belong to the span, so 오늘 ends at
// 5 and 오늘까지 at 7. The day itself does not change.
TEST(DuePhraseKoreanRulesTest, ReadsDayWordsWithTheirParticles) {
    const DuePhraseParseCase cases[] = {
        {ko, "회의 오늘", {dueAt("2025-01-15", 3, 5)}},
        {ko, "회의 오늘까지", {dueAt("2025-01-15", 3, 7)}},
        {ko, "회의 오늘 중에", {dueAt("2025-01-15", 3, 8)}},
        {ko, "회의 내일부터", {dueAt("2025-01-16", 3, 7)}},
        {ko, "회의 모레", {dueAt("2025-01-17", 3, 5)}},
    };
    expectParses(cases);
}

// Next week is counted by calendar week: 다음주 금요일 is the 24th, not the coming Friday, the 17th. For
// Monday both ways of counting meet on the 20th. 마다 makes a weekday recurring from behind, as 매주
// does from the front.
TEST(DuePhraseKoreanRulesTest, ReadsWeekdaysAndNextWeekButNotRecurringOnes) {
    const DuePhraseParseCase cases[] = {
        {ko, "회의 월요일", {dueAt("2025-01-20", 3, 6)}},
        {ko, "회의 월요일까지", {dueAt("2025-01-20", 3, 8)}},
        {ko, "회의 다음 주 월요일", {dueAt("2025-01-20", 3, 11)}},
        {ko, "회의 다음주 금요일에", {dueAt("2025-01-24", 3, 11)}},
        {ko, "회의 매주 월요일", {}},
        {ko, "회의 지난주 월요일", {}},
        {ko, "회의 월요일마다", {}},
    };
    expectParses(cases);
}

// Without a part of day the hour is taken as written, so 3시 is 03:00 on the 16th, not the
// afternoon. 오전 12시 is 00:00, while 낮 12시 stays noon.
TEST(DuePhraseKoreanRulesTest, ReadsClockTimesInDigitsAndNativeNumbers) {
    // Minutes in words are built from tens and units: 사십오 is 4 × 10 + 5 = 45. 열두 must be read
    // whole as 12, since 두 alone is 2. 3시간 is a duration and gives no 3시.
    const DuePhraseParseCase cases[] = {
        {ko, "회의 3시", {dueAt("2025-01-16", 3, 5, "03:00")}},
        {ko, "회의 오후 3시", {dueAt("2025-01-15", 3, 8, "15:00")}},
        {ko, "회의 세 시 반", {dueAt("2025-01-16", 3, 8, "03:30")}},
        {ko, "회의 오후 3시 15분", {dueAt("2025-01-15", 3, 12, "15:15")}},
        {ko, "회의 3시 십오분", {dueAt("2025-01-16", 3, 9, "03:15")}},
        {ko, "회의 3시 사십오분", {dueAt("2025-01-16", 3, 10, "03:45")}},
        {ko, "회의 열두 시", {dueAt("2025-01-15", 3, 7, "12:00")}},
        {ko, "회의 오전 12시", {dueAt("2025-01-16", 3, 9, "00:00")}},
        {ko, "회의 밤 11시", {dueAt("2025-01-15", 3, 8, "23:00")}},
        {ko, "회의 새벽 2시", {dueAt("2025-01-16", 3, 8, "02:00")}},
        {ko, "회의 낮 12시", {dueAt("2025-01-15", 3, 8, "12:00")}},
        {ko, "회의 15:30", {dueAt("2025-01-15", 3, 8, "15:30")}},
        {ko, "회의 오후 3:30", {dueAt("2025-01-15", 3, 10, "15:30")}},
        {ko, "회의 낮 8시", {}},
        {ko, "회의 25시", {}},
        {ko, "회의 3시간", {}},
    };
    expectParses(cases);
}

// After 매일 or 매주 월요일 the time is dropped along with the day. With 내일 all three readings remain,
// and the time alone falls on the 15th because 15:00 is still ahead.
TEST(DuePhraseKoreanRulesTest, ReadsNoonAndMidnightButNoTimeAfterARecurringDay) {
    const DuePhraseParseCase cases[] = {
        {ko, "회의 정오", {dueAt("2025-01-15", 3, 5, "12:00")}},
        {ko, "회의 자정까지", {dueAt("2025-01-16", 3, 7, "00:00")}},
        {ko, "회의 매일 자정", {}},
        {ko, "회의 매주 월요일 오후 3시", {}},
        {ko,
         "회의 내일 오후 3시",
         {
             dueAt("2025-01-16", 3, 11, "15:00"),
             dueAt("2025-01-16", 3, 5),
             dueAt("2025-01-15", 6, 11, "15:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
