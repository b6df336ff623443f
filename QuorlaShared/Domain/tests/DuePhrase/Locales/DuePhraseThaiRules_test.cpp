/*
 * Checks Thai due phrases: day words, weekdays, the spoken six-hour clock and 24-hour times. The
 * tables go to expectParses, with Wednesday 2025-01-15 as today. Thai vowel signs and tone marks
 * count as characters of their own in the offsets, so the opening ประชุม and its space put the
 * phrases at 7.
 */
#include "Domain/DuePhrase/Locales/DuePhraseThaiRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto th = DuePhraseLocale::th;

// A weekday needs วัน before it or a word such as นี้ after it. Next week without a weekday gives
// its Monday, the 20th. In ศุกร์หน้าจอ the letters after the weekday look like "next" but belong
// to the word for a screen, so nothing is read.
TEST(DuePhraseThaiRulesTest, ReadsDayWordsWeekdaysAndNextWeek) {
    const DuePhraseParseCase cases[] = {
        {th, "ประชุม วันนี้", {dueAt("2025-01-15", 7, 13)}},
        {th, "ประชุม ภายในวันนี้", {dueAt("2025-01-15", 7, 18)}},
        {th, "ประชุม พรุ่งนี้", {dueAt("2025-01-16", 7, 15)}},
        {th, "ประชุม วันพรุ่งนี้", {dueAt("2025-01-16", 7, 18)}},
        {th, "ประชุม มะรืนนี้", {dueAt("2025-01-17", 7, 15)}},
        {th, "ประชุม ทุกวันพรุ่งนี้", {}},
        {th, "ประชุม พรุ่งนี้ที่แล้ว", {}},
        {th, "ประชุม วันจันทร์สัปดาห์หน้า", {dueAt("2025-01-20", 7, 27)}},
        {th, "ประชุม จันทร์ในสัปดาห์หน้า", {dueAt("2025-01-20", 7, 26)}},
        {th, "ประชุม สัปดาห์หน้า", {dueAt("2025-01-20", 7, 18)}},
        {th, "ประชุม วันศุกร์", {dueAt("2025-01-17", 7, 15)}},
        {th, "ประชุม ศุกร์นี้", {dueAt("2025-01-17", 7, 15)}},
        // A bare weekday name is too ambiguous.
        {th, "ประชุม ศุกร์", {}},
        {th, "ประชุม ทุกวันศุกร์", {}},
        {th, "ประชุม ศุกร์หน้าจอ", {}},
    };
    expectParses(cases);
}

// The word around the number sets the base hour. ทุ่ม counts from 18, so สองทุ่ม is 18 + 2 = 20:00
// and ทุ่ม without a number is 19:00. บ่าย counts from 12, so บ่ายสองโมง is 14:00 and บ่ายโมง
// 13:00.
TEST(DuePhraseThaiRulesTest, ReadsTheSixHourClockAndBlocksHoursOutsideEachPart) {
    // เที่ยง is noon, but it also begins เที่ยงคืน, midnight, so the longer word must be matched
    // first. Numbers outside a part of day, such as six after ตี, give nothing.
    const DuePhraseParseCase cases[] = {
        {th, "ประชุม ตีสอง", {dueAt("2025-01-16", 7, 12, "02:00")}},
        {th, "ประชุม สี่โมงเย็น", {dueAt("2025-01-15", 7, 17, "16:00")}},
        {th, "ประชุม แปดโมงเช้า", {dueAt("2025-01-16", 7, 17, "08:00")}},
        {th, "ประชุม แปดโมง", {dueAt("2025-01-16", 7, 13, "08:00")}},
        {th, "ประชุม บ่ายสองโมง", {dueAt("2025-01-15", 7, 17, "14:00")}},
        {th, "ประชุม บ่ายโมง", {dueAt("2025-01-15", 7, 14, "13:00")}},
        {th, "ประชุม สองทุ่ม", {dueAt("2025-01-15", 7, 14, "20:00")}},
        {th, "ประชุม ทุ่ม", {dueAt("2025-01-15", 7, 11, "19:00")}},
        {th, "ประชุม เที่ยง", {dueAt("2025-01-15", 7, 13, "12:00")}},
        {th, "ประชุม เที่ยงคืน", {dueAt("2025-01-16", 7, 16, "00:00")}},
        {th, "ประชุม ตีหก", {}},
        {th, "ประชุม เจ็ดโมงเย็น", {}},
    };
    expectParses(cases);
}

// Minutes in words add up, as in ยี่สิบเอ็ด, 20 + 1 = 21. A dotted 15.30 is a time only with น.
// behind it, while the colon form needs no such mark. Thai digits are read like ordinary ones.
TEST(DuePhraseThaiRulesTest, ReadsMinutesAndTwentyFourHourForms) {
    const DuePhraseParseCase cases[] = {
        {th, "ประชุม บ่ายสองโมงสิบห้านาที", {dueAt("2025-01-15", 7, 27, "14:15")}},
        {th, "ประชุม สองทุ่มครึ่ง", {dueAt("2025-01-15", 7, 19, "20:30")}},
        {th, "ประชุม แปดโมงยี่สิบเอ็ดนาที", {dueAt("2025-01-16", 7, 27, "08:21")}},
        {th, "ประชุม แปดโมง 5 นาที", {dueAt("2025-01-16", 7, 20, "08:05")}},
        {th, "ประชุม 15:30", {dueAt("2025-01-15", 7, 12, "15:30")}},
        {th, "ประชุม 15.30 น.", {dueAt("2025-01-15", 7, 15, "15:30")}},
        {th, "ประชุม 15 นาฬิกา", {dueAt("2025-01-15", 7, 16, "15:00")}},
        {th, "ประชุม ๑๕:๓๐", {dueAt("2025-01-15", 7, 12, "15:30")}},
        {th, "ประชุม 25:00", {}},
        {th, "ประชุม 15.30", {}},
    };
    expectParses(cases);
}

// In "สองทุ่ม 5 คน" the 5 counts people, and the whole phrase is refused, hour included.
TEST(DuePhraseThaiRulesTest, RefusesCountsAndTimesAfterRecurringDays) {
    // The year 2568 is 2568 - 543 = 2025, and the day comes before the month, so 15/3/2568 is
    // 2025-03-15. It joins with a time just as พรุ่งนี้ does.
    const DuePhraseParseCase cases[] = {
        {th, "ประชุม สองทุ่ม 5 คน", {}},
        {th, "ประชุม ทุกวันจันทร์ 8 โมง", {}},
        {th,
         "ประชุม พรุ่งนี้ บ่ายสองโมง",
         {
             dueAt("2025-01-16", 7, 26, "14:00"),
             dueAt("2025-01-16", 7, 15),
             dueAt("2025-01-15", 16, 26, "14:00"),
         }},
        // The shared calendar rules come first, with Buddhist-era years.
        {th,
         "ประชุม 15/3/2568 บ่ายสองโมง",
         {
             dueAt("2025-03-15", 7, 27, "14:00"),
             dueAt("2025-03-15", 7, 16),
             dueAt("2025-01-15", 17, 27, "14:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
