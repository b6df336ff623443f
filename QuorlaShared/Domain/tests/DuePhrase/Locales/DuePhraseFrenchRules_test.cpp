/*
 * Checks French day, weekday and clock phrases once they are resolved to calendar dates. Each row
 * holds a locale, a title and the expected results, where a result has a date, a start, an end
 * just past the phrase and, for clock phrases, a time. The rows share one reference moment and go
 * together to expectParses. Many expect nothing, because wording that suggests a habit, a duration
 * or the past must not produce a due date.
 */
#include "Domain/DuePhrase/Locales/DuePhraseFrenchRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto fr = DuePhraseLocale::fr;

// A refusal covers the whole phrase, not just the word that caused it: "chaque lundi à 15h" gives
// neither a Monday nor 15:00. The article matters too, since "le lundi" means Mondays in general,
// while "le lundi prochain" names one day and its range takes in the article.
TEST(DuePhraseFrenchRulesTest, ReadsDaysWeekdaysAndTimes) {
    // The expected dates rest on a current moment of Wednesday 2025-01-15, no earlier than 09:30
    // and before 11:45. A clock time already past moves to the next day, so "à 3h" lands on the
    // 16th but "15h" stays on the 15th. Subtraction can wrap around midnight: "à 0h moins le
    // quart" becomes 23:45, still ahead on the 15th.
    const DuePhraseParseCase cases[] = {
        {fr, "aujourd’hui réunion", {dueAt("2025-01-15", 0, 11)}},
        {fr, "demain réunion", {dueAt("2025-01-16", 0, 6)}},
        // The future, a noun.
        {fr, "le demain incertain", {}},
        {fr, "espoir du demain", {}},
        {fr, "un demain meilleur", {}},
        {fr, "à partir de demain réunion", {dueAt("2025-01-16", 12, 18)}},
        {fr, "à compter de demain réunion", {dueAt("2025-01-16", 13, 19)}},
        {fr, "après-demain réunion", {dueAt("2025-01-17", 0, 12)}},
        {fr, "après demain réunion", {dueAt("2025-01-17", 0, 12)}},
        {fr, "apres - demain réunion", {dueAt("2025-01-17", 0, 14)}},
        {fr, "le après-demain réunion", {}},

        {fr, "lundi réunion", {dueAt("2025-01-20", 0, 5)}},
        {fr, "lundi prochain réunion", {dueAt("2025-01-20", 0, 14)}},
        {fr, "le lundi prochain réunion", {dueAt("2025-01-20", 0, 17)}},
        {fr, "le lundi réunion", {}},
        {fr, "chaque lundi réunion", {}},
        {fr, "tous les lundis réunion", {}},
        {fr, "lundi dernier réunion", {}},
        {fr, "lundis réunion", {}},

        {fr, "15h réunion", {dueAt("2025-01-15", 0, 3, "15:00")}},
        {fr, "15h30 réunion", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {fr, "15 h 30 min réunion", {dueAt("2025-01-15", 0, 11, "15:30")}},
        // A bare 3h may be a duration or a count.
        {fr, "3h réunion", {}},
        {fr, "à 3h réunion", {dueAt("2025-01-16", 0, 4, "03:00")}},
        {fr, "vers 3h réunion", {dueAt("2025-01-16", 0, 7, "03:00")}},
        {fr, "3h du matin réunion", {dueAt("2025-01-16", 0, 11, "03:00")}},
        {fr, "3h de l'après-midi réunion", {dueAt("2025-01-15", 0, 18, "15:00")}},
        {fr, "10h du soir réunion", {dueAt("2025-01-15", 0, 11, "22:00")}},
        {fr, "3h de la nuit réunion", {dueAt("2025-01-16", 0, 13, "03:00")}},
        {fr, "11h de la nuit réunion", {dueAt("2025-01-15", 0, 14, "23:00")}},
        {fr, "réunion dans 3h", {}},
        {fr, "réunion pendant 15h", {}},
        {fr, "15h de travail", {}},
        {fr, "15h par jour", {}},
        {fr, "15h d'attente", {}},

        {fr, "dix-sept heures réunion", {dueAt("2025-01-15", 0, 15, "17:00")}},
        {fr, "dix sept heures réunion", {dueAt("2025-01-15", 0, 15, "17:00")}},
        {fr, "dix‐sept heures réunion", {dueAt("2025-01-15", 0, 15, "17:00")}},
        {fr, "vingt et une heures réunion", {dueAt("2025-01-15", 0, 19, "21:00")}},
        {fr, "sept heures réunion", {}},
        {fr, "à sept heures réunion", {dueAt("2025-01-16", 0, 13, "07:00")}},
        // The duration word refuses the whole hour; its last word alone is no time either.
        {fr, "réunion dans vingt-deux heures et quart", {}},
        {fr, "réunion dans vingt deux heures et quart", {}},

        {fr, "à 9h et quart réunion", {dueAt("2025-01-16", 0, 13, "09:15")}},
        {fr, "à 9h et demie réunion", {dueAt("2025-01-16", 0, 13, "09:30")}},
        {fr, "à 9h moins le quart réunion", {dueAt("2025-01-16", 0, 19, "08:45")}},
        {fr, "à 0h moins le quart réunion", {dueAt("2025-01-15", 0, 19, "23:45")}},
        {fr, "midi réunion", {dueAt("2025-01-15", 0, 4, "12:00")}},
        {fr, "minuit et demi réunion", {dueAt("2025-01-16", 0, 14, "00:30")}},
        {fr, "midi moins le quart réunion", {dueAt("2025-01-15", 0, 19, "11:45")}},
        {fr, "réunion cet après-midi", {}},

        {fr, "15:30 réunion", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {fr, "25:00 réunion", {}},
        {fr, "13:00 du matin réunion", {}},
        {fr, "3 pm réunion", {dueAt("2025-01-15", 0, 4, "15:00")}},
        {fr, "13 pm réunion", {}},
        {fr, "chaque lundi à 15h réunion", {}},
        {fr, "le lundi à 15h réunion", {}},
        {fr,
         "demain à 15h réunion",
         {
             dueAt("2025-01-16", 0, 12, "15:00"),
             dueAt("2025-01-16", 0, 6),
             dueAt("2025-01-15", 7, 12, "15:00"),
         }},
    };
    // The last row expects three readings of "demain à 15h": the pair at 0 to 12, the day alone at
    // 0 to 6, and the time alone at 7 to 12, which falls on the 15th because 15:00 is still to
    // come.
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
