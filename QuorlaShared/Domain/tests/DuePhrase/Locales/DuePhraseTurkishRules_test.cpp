/*
 * Checks Turkish due phrases, where case endings are attached to days and hours and must be taken
 * into the span. Each test passes its titles and expected readings to expectParses, with Wednesday
 * 2025-01-15 as today. The titles open with "toplantı ", so phrases start at offset 9. Several
 * cases check that a short word is not read out of a longer one or out of a refused phrase.
 */
#include "Domain/DuePhrase/Locales/DuePhraseTurkishRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto tr = DuePhraseLocale::tr;

// Words after the day can move it: "yarından sonra", after tomorrow, is the 17th, whereas "yarına
// dek" stays on the 16th. Kadar and dek only lengthen the span.
TEST(DuePhraseTurkishRulesTest, ReadsDayWordsWithCaseEndingsAndLowersTheTurkishWay) {
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı bugün", {dueAt("2025-01-15", 9, 14)}},
        {tr, "toplantı bugüne kadar", {dueAt("2025-01-15", 9, 21)}},
        {tr, "toplantı yarın", {dueAt("2025-01-16", 9, 14)}},
        {tr, "toplantı yarına dek", {dueAt("2025-01-16", 9, 19)}},
        {tr, "toplantı öbür gün", {dueAt("2025-01-17", 9, 17)}},
        {tr, "toplantı ertesi güne kadar", {dueAt("2025-01-17", 9, 26)}},
        {tr, "toplantı yarından sonra", {dueAt("2025-01-17", 9, 23)}},
        // I lowers to dotless ı: YARIN is yarın.
        {tr, "TOPLANTI YARIN", {dueAt("2025-01-16", 9, 14)}},
        {tr, "toplantı her yarın", {}},
        {tr, "toplantı bir yarın", {}},
    };
    expectParses(cases);
}

// Cumartesi begins with cuma, yet it must give Saturday the 18th, not Friday the 17th. The plural
// in pazartesileri or günleri makes the day recurring, so it is refused.
TEST(DuePhraseTurkishRulesTest, ReadsWeekdaysAndNextWeekButNotRecurringOnes) {
    // "Haftaya cuma" is the Friday of next week, the 24th, while "gelecek cuma" is the nearest
    // one, the 17th. Haftaya alone gives next week's Monday, the 20th.
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı pazartesi", {dueAt("2025-01-20", 9, 18)}},
        {tr, "toplantı pazartesiye kadar", {dueAt("2025-01-20", 9, 26)}},
        {tr, "toplantı pazartesi günü", {dueAt("2025-01-20", 9, 23)}},
        {tr, "toplantı cumaya", {dueAt("2025-01-17", 9, 15)}},
        {tr, "toplantı cumartesi", {dueAt("2025-01-18", 9, 18)}},
        {tr, "toplantı SALI", {dueAt("2025-01-21", 9, 13)}},
        {tr, "toplantı haftaya cuma", {dueAt("2025-01-24", 9, 21)}},
        {tr, "toplantı gelecek cuma", {dueAt("2025-01-17", 9, 21)}},
        {tr, "toplantı haftaya", {dueAt("2025-01-20", 9, 16)}},
        {tr, "toplantı önümüzdeki hafta", {dueAt("2025-01-20", 9, 25)}},
        {tr, "toplantı pazartesileri", {}},
        {tr, "toplantı pazartesi günleri", {}},
        {tr, "toplantı her pazartesi", {}},
    };
    expectParses(cases);
}

// Number words are read together, so "on bir" is 10 + 1 = 11, and buçuk adds 30 minutes. A bare 15
// counts as a time here through its ending 'te. In "saat 3 kişi" the number counts people, which
// outweighs the saat before it.
TEST(DuePhraseTurkishRulesTest, ReadsClockTimesInDigitsAndWords) {
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı saat 3'te", {dueAt("2025-01-16", 9, 18, "03:00")}},
        {tr, "toplantı saat on bir'de", {dueAt("2025-01-15", 9, 23, "11:00")}},
        {tr, "toplantı saat on bir buçukta", {dueAt("2025-01-15", 9, 28, "11:30")}},
        {tr, "toplantı üç buçukta", {dueAt("2025-01-16", 9, 19, "03:30")}},
        {tr, "toplantı 15'te", {dueAt("2025-01-15", 9, 14, "15:00")}},
        {tr, "toplantı 15.30'da", {dueAt("2025-01-15", 9, 17, "15:30")}},
        {tr, "toplantı 15:30", {dueAt("2025-01-15", 9, 14, "15:30")}},
        {tr, "toplantı saat 3 kişi", {}},
    };
    expectParses(cases);
}

// Akşam turns 8 into 20:00 but leaves 20:00 alone, so 12 is not added twice. Gece depends on the
// hour: 11 becomes 23:00 on the 15th, 2 stays 02:00 and falls on the 16th.
TEST(DuePhraseTurkishRulesTest, AppliesTimesOfDayButReadsTwentyFourHourTimesAsWritten) {
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı akşam 8'de", {dueAt("2025-01-15", 9, 19, "20:00")}},
        {tr, "toplantı öğleden sonra 3", {dueAt("2025-01-15", 9, 24, "15:00")}},
        {tr, "toplantı sabah 9", {dueAt("2025-01-16", 9, 16, "09:00")}},
        {tr, "toplantı öğlen 12", {dueAt("2025-01-15", 9, 17, "12:00")}},
        {tr, "toplantı gece 11", {dueAt("2025-01-15", 9, 16, "23:00")}},
        {tr, "toplantı gece 2", {dueAt("2025-01-16", 9, 15, "02:00")}},
        {tr, "toplantı akşam 20:00", {dueAt("2025-01-15", 9, 20, "20:00")}},
        {tr, "toplantı gece yarısı", {dueAt("2025-01-16", 9, 20, "00:00")}},
        {tr, "toplantı gece yarısında", {dueAt("2025-01-16", 9, 23, "00:00")}},
    };
    expectParses(cases);
}

// The hour's ending goes with the direction: üçü with geçe counts past three, üçe with kala counts
// back from it. So üçe çeyrek kala is 3:00 less 15 minutes, 02:45, and bire on kala is 00:50, in
// the hour before one.
TEST(DuePhraseTurkishRulesTest, ReadsGeceAndKalaAroundTheHour) {
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı üçü çeyrek geçe", {dueAt("2025-01-16", 9, 24, "03:15")}},
        {tr, "toplantı saat dördü on geçe", {dueAt("2025-01-16", 9, 27, "04:10")}},
        {tr, "toplantı üçe çeyrek kala", {dueAt("2025-01-16", 9, 24, "02:45")}},
        {tr, "toplantı bire on kala", {dueAt("2025-01-16", 9, 21, "00:50")}},
        {tr, "toplantı beşe yirmi beş kala", {dueAt("2025-01-16", 9, 28, "04:35")}},
    };
    expectParses(cases);
}

// A recurring or past day blocks the time behind it as well, including a named one such as gece
// yarısı.
TEST(DuePhraseTurkishRulesTest, RefusesTimesAfterRecurringOrPastDays) {
    // In the last case the time alone also lands on the 16th, because 03:00 has passed; it differs
    // from the joined reading only in its start, 15 instead of 9.
    const DuePhraseParseCase cases[] = {
        {tr, "toplantı her pazartesi saat 9'da", {}},
        {tr, "toplantı dün akşam 8'de", {}},
        {tr, "toplantı pazartesileri gece yarısı", {}},
        {tr,
         "toplantı yarın saat 3'te",
         {
             dueAt("2025-01-16", 9, 24, "03:00"),
             dueAt("2025-01-16", 9, 14),
             dueAt("2025-01-16", 15, 24, "03:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
