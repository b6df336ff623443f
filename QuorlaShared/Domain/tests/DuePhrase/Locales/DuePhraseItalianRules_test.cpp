/*
 * Checks the days and clock times read from Italian titles. A single table covers day words,
 * weekdays and hours with their part of day, and expectParses takes it as a whole. Expected days
 * count from Wednesday 2025-01-15, so a plain lunedì is the 20th, and hours already past go to the
 * 16th.
 */
#include "Domain/DuePhrase/Locales/DuePhraseItalianRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto it = DuePhraseLocale::it;

// An article decides the meaning of a weekday: "il lunedi" means Mondays in general and gives
// nothing, while "il prossimo lunedi" names one day. Weekdays are read with or without their
// accent.
TEST(DuePhraseItalianRulesTest, ReadsDaysWeekdaysAndTimesOfDay) {
    // Notte depends on the hour: 12 becomes 00:00, 3 stays 03:00 and 9 becomes 9 + 12 = 21:00. An
    // hour that is already 13 cannot take di sera, and the title then gives no time at all. A
    // comma does not separate minutes, so 9,5 is refused as a whole, without falling back to alle
    // 9.
    const DuePhraseParseCase cases[] = {
        {it, "oggi riunione", {dueAt("2025-01-15", 0, 4)}},
        {it, "domani riunione", {dueAt("2025-01-16", 0, 6)}},
        // The future, a noun.
        {it, "il domani incerto", {}},
        {it, "paura del domani", {}},
        {it, "il nostro domani incerto", {}},
        {it, "dopodomani riunione", {dueAt("2025-01-17", 0, 10)}},
        {it, "dopo domani riunione", {dueAt("2025-01-17", 0, 11)}},
        {it, "lunedì riunione", {dueAt("2025-01-20", 0, 6)}},
        {it, "lunedi prossimo riunione", {dueAt("2025-01-20", 0, 15)}},
        {it, "il prossimo lunedi riunione", {dueAt("2025-01-20", 0, 18)}},
        {it, "lunedi scorso riunione", {}},
        {it, "ogni lunedi riunione", {}},
        {it, "il lunedi riunione", {}},
        {it, "alle 9 e mezza riunione", {dueAt("2025-01-16", 0, 14, "09:30")}},
        {it, "alle 9 e un quarto riunione", {dueAt("2025-01-16", 0, 18, "09:15")}},
        {it, "alle 9 e tre quarti riunione", {dueAt("2025-01-16", 0, 19, "09:45")}},
        {it, "alle 9.30 riunione", {dueAt("2025-01-16", 0, 9, "09:30")}},
        {it, "alle 9,5 riunione", {}},
        {it, "all'una riunione", {}},
        {it, "all'8 riunione", {dueAt("2025-01-16", 0, 5, "08:00")}},
        {it, "alle 10 di sera riunione", {dueAt("2025-01-15", 0, 15, "22:00")}},
        {it, "alle 12 di notte riunione", {dueAt("2025-01-16", 0, 16, "00:00")}},
        {it, "alle 3 di notte riunione", {dueAt("2025-01-16", 0, 15, "03:00")}},
        {it, "alle 9 di notte riunione", {dueAt("2025-01-15", 0, 15, "21:00")}},
        {it, "alle 3 del pomeriggio riunione", {dueAt("2025-01-15", 0, 21, "15:00")}},
        {it, "alle 12 di mattina riunione", {dueAt("2025-01-16", 0, 18, "00:00")}},
        {it, "ore 11 PM riunione", {dueAt("2025-01-15", 0, 9, "23:00")}},
        {it, "alle 13 di sera riunione", {}},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
