/*
 * Checks the days and clock times read from Spanish titles, in one table handed to expectParses.
 * Today is Wednesday 2025-01-15, so miércoles means the 22nd, a week later. Accents are optional,
 * and a letter with an accent still counts as one character in the offsets.
 */
#include "Domain/DuePhrase/Locales/DuePhraseSpanishRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto es = DuePhraseLocale::es;

TEST(DuePhraseSpanishRulesTest, ReadsDaysWeekdaysAndTimesOfDay) {
    // "El lunes" is one Monday, "los lunes" is every Monday and gives nothing. "Pasado manana"
    // must win as a whole, or its second word would be read as the 16th. A las 25 is refused
    // without shrinking to a las 2. In the last case the time alone stays on the 15th, as 10:30
    // has not passed yet.
    const DuePhraseParseCase cases[] = {
        {es, "hoy cita", {dueAt("2025-01-15", 0, 3)}},
        {es, "mañana cita", {dueAt("2025-01-16", 0, 6)}},
        // The morning, not tomorrow.
        {es, "esta mañana cita", {}},
        {es, "toda la manana cita", {}},
        {es, "pasado manana cita", {dueAt("2025-01-17", 0, 13)}},
        {es, "el lunes cita", {dueAt("2025-01-20", 0, 8)}},
        {es, "miércoles cita", {dueAt("2025-01-22", 0, 9)}},
        {es, "cada lunes cita", {}},
        {es, "los lunes cita", {}},
        {es, "el proximo lunes cita", {}},
        {es, "el pasado lunes cita", {}},
        {es, "a las 9 de la mañana cita", {dueAt("2025-01-16", 0, 20, "09:00")}},
        {es, "8 de la tarde cita", {dueAt("2025-01-15", 0, 13, "20:00")}},
        {es, "3 de la madrugada cita", {dueAt("2025-01-16", 0, 17, "03:00")}},
        // Blocked, so "a las 12" alone is not read either.
        {es, "a las 12 de la noche cita", {}},
        {es, "a las 7 cita", {dueAt("2025-01-16", 0, 7, "07:00")}},
        {es, "7 p. m. cita", {dueAt("2025-01-15", 0, 7, "19:00")}},
        {es, "a las 25 cita", {}},
        {es, "cita 13:05", {dueAt("2025-01-15", 5, 10, "13:05")}},
        {es,
         "sábado a las 10:30 cita",
         {
             dueAt("2025-01-18", 0, 18, "10:30"),
             dueAt("2025-01-18", 0, 6),
             dueAt("2025-01-15", 7, 18, "10:30"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
