/*
 * Checks how German phrases become dates and times, with one test for each kind of wording: day
 * words, weekdays, clock times, times of day, fractions of an hour, noon, and days paired with
 * times. The tests share no changing state; each builds its own table of titles and expected
 * results and passes it to expectParses. The titles open with "Anruf" in nearly all rows, so most
 * ranges start at 6, after that word and its space.
 */
#include "Domain/DuePhrase/Locales/DuePhraseGermanRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto de = DuePhraseLocale::de;

TEST(DuePhraseGermanRulesTest, ReadsDayWordsButNotMorgenAsMorning) {
    // "Morgen" means both tomorrow and morning, so the words before it decide: after "am",
    // "jeden", "guten" or "gestern" it gives no date. "heute abend" widens the range to 17 but
    // sets no time.
    const DuePhraseParseCase cases[] = {
        {de, "Anruf heute", {dueAt("2025-01-15", 6, 11)}},
        {de, "Anruf bis heute", {dueAt("2025-01-15", 6, 15)}},
        {de, "Anruf heute abend", {dueAt("2025-01-15", 6, 17)}},
        {de, "Anruf morgen", {dueAt("2025-01-16", 6, 12)}},
        {de, "Anruf morgen früh", {dueAt("2025-01-16", 6, 17)}},
        {de, "Anruf übermorgen", {dueAt("2025-01-17", 6, 16)}},
        {de, "Anruf uebermorgen", {dueAt("2025-01-17", 6, 17)}},
        {de, "Anruf am Morgen", {}},
        {de, "jeden Morgen joggen", {}},
        {de, "guten Morgen sagen", {}},
        {de, "gestern Morgen joggen", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, ReadsWeekdaysButNotRecurringOrPastOnes) {
    // The reference day is Wednesday 2025-01-15, so Monday resolves to the 20th and "Sonnabend", a
    // word for Saturday, to the 18th. Refusing words count on either side: "letzten Montag" and
    // "Montag letzter Woche" both give nothing.
    const DuePhraseParseCase cases[] = {
        {de, "Anruf Montag", {dueAt("2025-01-20", 6, 12)}},
        {de, "Anruf am Montag", {dueAt("2025-01-20", 6, 15)}},
        {de, "Anruf nächsten Montag", {dueAt("2025-01-20", 6, 21)}},
        {de, "Anruf bis zum Montag", {dueAt("2025-01-20", 6, 20)}},
        {de, "Anruf Sonnabend", {dueAt("2025-01-18", 6, 15)}},
        {de, "Anruf jeden Montag", {}},
        {de, "Anruf letzten Montag", {}},
        {de, "Anruf der Montag", {}},
        {de, "Anruf Montag letzter Woche", {}},
        {de, "Anruf montags", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, ReadsClockTimesWithUhrColonOrUm) {
    // "um" is enough to make 15.30 a time, but not a lone 8, which also needs "Uhr" or a time of
    // day. "acht Uhr" moves to the 16th because 08:00 has passed, while "zwölf Uhr" is still ahead
    // on the 15th.
    const DuePhraseParseCase cases[] = {
        {de, "Anruf um 15 Uhr", {dueAt("2025-01-15", 6, 15, "15:00")}},
        {de, "Anruf 15 Uhr", {dueAt("2025-01-15", 6, 12, "15:00")}},
        {de, "Anruf 15:30", {dueAt("2025-01-15", 6, 11, "15:30")}},
        {de, "Anruf um 15.30", {dueAt("2025-01-15", 6, 14, "15:30")}},
        {de, "Anruf 15 Uhr 30", {dueAt("2025-01-15", 6, 15, "15:30")}},
        // A bare number with a dot is a decimal.
        {de, "Anruf 15.30", {}},
        {de, "Anruf acht Uhr", {dueAt("2025-01-16", 6, 14, "08:00")}},
        {de, "Anruf ein Uhr", {dueAt("2025-01-16", 6, 13, "01:00")}},
        {de, "Anruf zwölf Uhr", {dueAt("2025-01-15", 6, 15, "12:00")}},
        {de, "Anruf um 8", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, AppliesTimesOfDayAndBlocksImpossibleHours) {
    // The time of day picks the half of the day, and "nachts" spans midnight: 11 becomes 23:00, 12
    // becomes 00:00 on the next date, and 3 stays 03:00. An hour already in 24-hour form is kept
    // if it fits, as in "14 Uhr nachmittags", and refused if it clashes, as in "15 Uhr morgens".
    const DuePhraseParseCase cases[] = {
        {de, "Anruf 8 Uhr abends", {dueAt("2025-01-15", 6, 18, "20:00")}},
        {de, "Anruf abends um 8", {dueAt("2025-01-15", 6, 17, "20:00")}},
        {de, "Anruf um 8 morgens", {dueAt("2025-01-16", 6, 18, "08:00")}},
        {de, "Anruf 3 Uhr nachts", {dueAt("2025-01-16", 6, 18, "03:00")}},
        {de, "Anruf 11 Uhr nachts", {dueAt("2025-01-15", 6, 19, "23:00")}},
        {de, "Anruf 12 Uhr nachts", {dueAt("2025-01-16", 6, 19, "00:00")}},
        {de, "Anruf 14 Uhr nachmittags", {dueAt("2025-01-15", 6, 24, "14:00")}},
        {de, "Anruf 2 Uhr mittags", {dueAt("2025-01-15", 6, 19, "14:00")}},
        {de, "Anruf 9 pm", {dueAt("2025-01-15", 6, 10, "21:00")}},
        {de, "Anruf 12 a. m.", {dueAt("2025-01-16", 6, 14, "00:00")}},
        // Blocked, so the "mittags" inside gives no noon either.
        {de, "Anruf 9 Uhr mittags", {}},
        {de, "Anruf 25 Uhr mittags", {}},
        {de, "Anruf 13 pm", {}},
        {de, "Anruf 15 Uhr morgens", {}},
        {de, "Anruf 25 Uhr", {}},
        {de, "Anruf 25:00", {}},
        {de, "Anruf 10:75", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, ReadsHalbAndViertelAsTheHourBeforeOrAfter) {
    // "halb" counts back from the named hour, so "halb acht" is 07:30, not 08:30. With "eins" it
    // reaches past midnight to 00:30. A following "abends" applies to the finished time, turning
    // 07:30 into 19:30.
    const DuePhraseParseCase cases[] = {
        {de, "Anruf halb acht", {dueAt("2025-01-16", 6, 15, "07:30")}},
        {de, "Anruf halb acht abends", {dueAt("2025-01-15", 6, 22, "19:30")}},
        {de, "Anruf viertel vor acht", {dueAt("2025-01-16", 6, 22, "07:45")}},
        {de, "Anruf viertel nach acht", {dueAt("2025-01-16", 6, 23, "08:15")}},
        {de, "Anruf halb eins", {dueAt("2025-01-16", 6, 15, "00:30")}},
        {de, "Anruf um halb 12", {dueAt("2025-01-15", 6, 16, "11:30")}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, ReadsNoonAndRefusesTimesAfterRecurringOrPastDays) {
    // A recurring or past day also blocks the time after it, even across a comma, as in "montags,
    // 9:30". Otherwise the time alone would be read as a single coming date.
    const DuePhraseParseCase cases[] = {
        {de, "Anruf mittags", {dueAt("2025-01-15", 6, 13, "12:00")}},
        {de, "Anruf um punkt mittag", {dueAt("2025-01-15", 6, 21, "12:00")}},
        {de, "Anruf jeden Montag mittags", {}},
        {de, "Anruf jeden Montag um 9 Uhr", {}},
        {de, "Anruf gestern abend um 8 Uhr", {}},
        {de, "Anruf montags, 9:30", {}},
    };
    expectParses(cases);
}

TEST(DuePhraseGermanRulesTest, PairsDaysWithTimesAndKeepsFrühWithTheDay) {
    // A paired phrase also expects its day and time as separate readings. "früh" belongs to the
    // day: in "morgen früh um 8 Uhr" the day covers 6 to 17 and the time starts at 18. Read alone,
    // that time still lands on the 16th, since 08:00 has passed on the 15th.
    const DuePhraseParseCase cases[] = {
        {de,
         "Anruf morgen um 15 Uhr",
         {
             dueAt("2025-01-16", 6, 22, "15:00"),
             dueAt("2025-01-16", 6, 12),
             dueAt("2025-01-15", 13, 22, "15:00"),
         }},
        {de,
         "Anruf morgen früh um 8 Uhr",
         {
             dueAt("2025-01-16", 6, 26, "08:00"),
             dueAt("2025-01-16", 6, 17),
             dueAt("2025-01-16", 18, 26, "08:00"),
         }},
        {de,
         "Anruf am 15.3. um 9 Uhr",
         {
             dueAt("2025-03-15", 6, 23, "09:00"),
             dueAt("2025-03-15", 6, 14),
             dueAt("2025-01-16", 15, 23, "09:00"),
         }},
        // A date after a recurring weekday is dropped, and the time with it.
        {de, "Anruf jeden Montag, 15.3. 9:30", {}},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
