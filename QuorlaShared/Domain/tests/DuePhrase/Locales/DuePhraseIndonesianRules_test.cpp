/*
 * Checks how Indonesian titles turn into due days and clock times, with today fixed at Wednesday
 * 2025-01-15. Each test fills a table of titles and expected readings and hands it to
 * expectParses. A reading holds the day, the start and exclusive end of the phrase in the title,
 * and a time if one was named. Since the titles open with a word that is no date, most phrases
 * start at offset 6. Empty lists matter as much as the rest: they show that no shorter phrase
 * inside a refused one is picked up.
 */
#include "Domain/DuePhrase/Locales/DuePhraseIndonesianRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto id = DuePhraseLocale::id;

// A leading pada or paling lambat belongs to the phrase and widens its span. In "kemarin lusa",
// the day before yesterday, the lusa inside must not be read as the day after tomorrow.
TEST(DuePhraseIndonesianRulesTest, ReadsDayWordsAndDaysAhead) {
    // Counts ahead are added to the 15th, so 3 gives the 18th and 999 runs across two year ends to
    // 2027-10-11. A count of 0 gives nothing, not today.
    const DuePhraseParseCase cases[] = {
        {id, "rapat hari ini", {dueAt("2025-01-15", 6, 14)}},
        {id, "rapat pada hari ini", {dueAt("2025-01-15", 6, 19)}},
        {id, "rapat besok", {dueAt("2025-01-16", 6, 11)}},
        {id, "rapat esok", {dueAt("2025-01-16", 6, 10)}},
        {id, "rapat paling lambat besok", {dueAt("2025-01-16", 6, 25)}},
        {id, "rapat lusa", {dueAt("2025-01-17", 6, 10)}},
        {id, "rapat setiap besok", {}},
        {id, "rapat kemarin lusa", {}},
        {id, "rapat 3 hari lagi", {dueAt("2025-01-18", 6, 17)}},
        {id, "rapat 999 hari lagi", {dueAt("2027-10-11", 6, 19)}},
        {id, "rapat 0 hari lagi", {}},
    };
    expectParses(cases);
}

// Minggu means both Sunday and week. Alone it is Sunday the 19th, but next to depan, ini, ke-2 or
// a number it is a week and gives nothing. A leading hari settles it as the weekday, so "hari
// minggu depan" is read again.
TEST(DuePhraseIndonesianRulesTest, ReadsMingguAsSundayOnlyWhereItIsNoWeek) {
    // Senin and "senin depan" both give Monday the 20th; depan only lengthens the span. Setiap
    // before the weekday or lalu after it leaves no reading.
    const DuePhraseParseCase cases[] = {
        {id, "rapat senin", {dueAt("2025-01-20", 6, 11)}},
        {id, "rapat hari senin", {dueAt("2025-01-20", 6, 16)}},
        {id, "rapat pada senin", {dueAt("2025-01-20", 6, 16)}},
        {id, "rapat senin depan", {dueAt("2025-01-20", 6, 17)}},
        {id, "rapat minggu", {dueAt("2025-01-19", 6, 12)}},
        {id, "rapat hari minggu depan", {dueAt("2025-01-19", 6, 23)}},
        {id, "rapat minggu depan", {}},
        {id, "rapat minggu ini", {}},
        {id, "rapat minggu ke-2", {}},
        {id, "rapat dua minggu", {}},
        {id, "rapat 2 minggu", {}},
        {id, "rapat setiap senin", {}},
        {id, "rapat setiap hari senin", {}},
        {id, "rapat senin lalu", {}},
        {id, "rapat senin yang lalu", {}},
    };
    expectParses(cases);
}

// Setengah names the half hour before the number: setengah 9 is 9:00 less 30 minutes, 08:30.
// Kurang subtracts in the same way and wraps past midnight, so jam 0 kurang 15 menit is 23:45.
TEST(DuePhraseIndonesianRulesTest, ReadsClockTimesWithJamPukulAndSetengah) {
    // The part of day applies to the full hour before the half is taken off: 12 malam is 00:00, so
    // setengah 12 malam is 23:30, while 12 siang gives 11:30. "Dua belas" must be read whole as
    // 12, not as dua. The title with two spaces ends one later, at 20, because offsets refer to
    // the title as typed.
    const DuePhraseParseCase cases[] = {
        {id, "rapat jam 9", {dueAt("2025-01-16", 6, 11, "09:00")}},
        {id, "rapat jam sembilan", {dueAt("2025-01-16", 6, 18, "09:00")}},
        {id, "rapat jam dua belas", {dueAt("2025-01-15", 6, 19, "12:00")}},
        {id, "rapat jam dua  belas", {dueAt("2025-01-15", 6, 20, "12:00")}},
        {id, "rapat pukul 9.30", {dueAt("2025-01-16", 6, 16, "09:30")}},
        {id, "rapat jam 9 lewat 15 menit", {dueAt("2025-01-16", 6, 26, "09:15")}},
        {id, "rapat jam 9 kurang 15 menit", {dueAt("2025-01-16", 6, 27, "08:45")}},
        {id, "rapat jam 9 kurang seperempat", {dueAt("2025-01-16", 6, 29, "08:45")}},
        {id, "rapat jam 0 kurang 15 menit", {dueAt("2025-01-15", 6, 27, "23:45")}},
        {id, "rapat setengah 9", {dueAt("2025-01-16", 6, 16, "08:30")}},
        {id, "rapat setengah 1", {dueAt("2025-01-16", 6, 16, "00:30")}},
        {id, "rapat setengah 9 malam", {dueAt("2025-01-15", 6, 22, "20:30")}},
        {id, "rapat setengah 12 malam", {dueAt("2025-01-15", 6, 23, "23:30")}},
        {id, "rapat setengah 12 siang", {dueAt("2025-01-15", 6, 23, "11:30")}},
        {id, "rapat 15:30", {dueAt("2025-01-15", 6, 11, "15:30")}},
        {id, "rapat 15.30", {dueAt("2025-01-15", 6, 11, "15:30")}},
    };
    expectParses(cases);
}

// Malam, siang and sore move a small hour into the second half of the day, so 7 malam is 7 + 12 =
// 19:00, but 12 malam is 00:00 on the next day. Hours already on the 24-hour clock stay as written
// if the part of day allows them: 13 siang is 13:00, while 15 pagi is refused.
TEST(DuePhraseIndonesianRulesTest, AppliesTimesOfDayAndBlocksImpossibleHours) {
    const DuePhraseParseCase cases[] = {
        {id, "rapat 9 pagi", {dueAt("2025-01-16", 6, 12, "09:00")}},
        {id, "rapat 9 am", {dueAt("2025-01-16", 6, 10, "09:00")}},
        {id, "rapat jam 7 malam", {dueAt("2025-01-15", 6, 17, "19:00")}},
        {id, "rapat jam 12 malam", {dueAt("2025-01-16", 6, 18, "00:00")}},
        {id, "rapat jam 12 siang", {dueAt("2025-01-15", 6, 18, "12:00")}},
        {id, "rapat jam 1 siang", {dueAt("2025-01-15", 6, 17, "13:00")}},
        {id, "rapat 3 sore", {dueAt("2025-01-15", 6, 12, "15:00")}},
        {id, "rapat jam 3 dini hari", {dueAt("2025-01-16", 6, 21, "03:00")}},
        {id, "rapat jam 13 siang", {dueAt("2025-01-15", 6, 18, "13:00")}},
        {id, "rapat jam 15 sore", {dueAt("2025-01-15", 6, 17, "15:00")}},
        // Blocked, so the siang inside gives no noon either.
        {id, "rapat jam 8 siang", {}},
        {id, "rapat jam 15 pagi", {}},
        {id, "rapat 13 pm", {}},
        {id, "rapat 25:00", {}},
        {id, "rapat jam 24", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseIndonesianRulesTest, LeavesNumbersCountsPricesAndVersionsAlone) {
    const DuePhraseParseCase cases[] = {
        {id, "rapat 15.3", {}},        {id, "rapat 15.500", {}},
        {id, "harga rp 15.50", {}},    {id, "rilis versi 2.10", {}},
        {id, "rapat jam 3 orang", {}}, {id, "rapat jam dua puluh", {}},
    };
    expectParses(cases);
}

// Siang alone stands for 12:00, but not in makan siang (lunch) or selamat siang (a greeting).
// "Waktu siang" counts only with pada in front, and the span then starts at pada.
TEST(DuePhraseIndonesianRulesTest, ReadsDayPartsButNotMealsOrGreetings) {
    const DuePhraseParseCase cases[] = {
        {id, "rapat siang", {dueAt("2025-01-15", 6, 11, "12:00")}},
        {id, "rapat tengah hari", {dueAt("2025-01-15", 6, 17, "12:00")}},
        {id, "rapat tengah malam", {dueAt("2025-01-16", 6, 18, "00:00")}},
        {id, "rapat pada waktu siang", {dueAt("2025-01-15", 6, 22, "12:00")}},
        {id, "makan siang", {}},
        {id, "selamat siang", {}},
        {id, "rapat waktu siang", {}},
    };
    expectParses(cases);
}

// A refused weekday also takes the time behind it; otherwise "setiap senin jam 9" would leave a
// single 09:00 reading.
TEST(DuePhraseIndonesianRulesTest, BlocksTimesAfterRecurringOrPastWeekdays) {
    // A day followed by a time gives three readings in this order: both together, the day alone,
    // the time alone. Here the first and last share a date, since 09:00 has passed and jam 9 alone
    // also falls on the 16th; only their start offsets differ.
    const DuePhraseParseCase cases[] = {
        {id, "rapat setiap senin jam 9", {}},
        {id, "rapat senin lalu pukul 10", {}},
        {id, "rapat setiap senin siang", {}},
        {id,
         "rapat besok jam 9",
         {
             dueAt("2025-01-16", 6, 17, "09:00"),
             dueAt("2025-01-16", 6, 11),
             dueAt("2025-01-16", 12, 17, "09:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
