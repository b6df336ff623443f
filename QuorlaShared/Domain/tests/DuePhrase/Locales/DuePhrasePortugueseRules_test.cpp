#include "Domain/DuePhrase/Locales/DuePhrasePortugueseRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto ptBR = DuePhraseLocale::ptBR;

TEST(DuePhrasePortugueseRulesTest, ReadsDaysWeekdaysAndTimes) {
    const DuePhraseParseCase cases[] = {
        {ptBR, "hoje reuniao", {dueAt("2025-01-15", 0, 4)}},
        {ptBR, "ate hoje reuniao", {dueAt("2025-01-15", 0, 8)}},
        {ptBR, "amanhã reuniao", {dueAt("2025-01-16", 0, 6)}},
        {ptBR, "depois de amanha reuniao", {dueAt("2025-01-17", 0, 16)}},
        // Nouns, not days.
        {ptBR, "reuniao de hoje", {}},
        {ptBR, "o amanha incerto", {}},
        {ptBR, "meu amanha incerto", {}},

        {ptBR, "segunda reuniao", {dueAt("2025-01-20", 0, 7)}},
        {ptBR, "segunda-feira reuniao", {dueAt("2025-01-20", 0, 13)}},
        {ptBR, "na segunda feira reuniao", {dueAt("2025-01-20", 0, 16)}},
        {ptBR, "próxima segunda reuniao", {dueAt("2025-01-20", 0, 15)}},
        {ptBR, "segundas-feiras reuniao", {}},
        {ptBR, "segunda-feiras reuniao", {}},
        {ptBR, "toda segunda reuniao", {}},
        {ptBR, "as segundas reuniao", {}},
        {ptBR, "pelas quartas reuniao", {}},
        {ptBR, "segunda passada reuniao", {}},
        // Ordinals, not weekdays.
        {ptBR, "segunda via do boleto", {}},
        {ptBR, "aluno da quinta serie", {}},
        {ptBR, "visitar a segunda feira-livre", {}},

        {ptBR, "proxima semana reuniao", {dueAt("2025-01-20", 0, 14)}},
        {ptBR, "na proxima semana reuniao", {dueAt("2025-01-20", 0, 17)}},
        {ptBR, "semana que vem reuniao", {dueAt("2025-01-20", 0, 14)}},

        {ptBR, "as 15h reuniao", {dueAt("2025-01-15", 0, 6, "15:00")}},
        {ptBR, "15h30 reuniao", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {ptBR, "15h reuniao", {dueAt("2025-01-15", 0, 3, "15:00")}},
        // A bare 3h or 3 horas may be a duration or a count.
        {ptBR, "3h reuniao", {}},
        {ptBR, "3 horas reuniao", {}},
        {ptBR, "as 3h reuniao", {dueAt("2025-01-16", 0, 5, "03:00")}},
        {ptBR, "as 3 horas reuniao", {dueAt("2025-01-16", 0, 10, "03:00")}},
        {ptBR, "reuniao por 15h", {}},
        {ptBR, "reuniao leva 15h30", {}},
        {ptBR, "jantar as 3 pessoas", {}},

        {ptBR, "às três e meia da tarde reuniao", {dueAt("2025-01-15", 0, 23, "15:30")}},
        {ptBR, "as 8 da noite reuniao", {dueAt("2025-01-15", 0, 13, "20:00")}},
        {ptBR, "2 da noite reuniao", {dueAt("2025-01-16", 0, 10, "02:00")}},
        {ptBR, "12 da noite reuniao", {dueAt("2025-01-16", 0, 11, "00:00")}},
        {ptBR, "as 5 da madrugada reuniao", {dueAt("2025-01-16", 0, 17, "05:00")}},
        {ptBR, "as 9 e um quarto reuniao", {dueAt("2025-01-16", 0, 16, "09:15")}},
        {ptBR, "as 9 e tres quartos reuniao", {dueAt("2025-01-16", 0, 19, "09:45")}},
        {ptBR, "vinte e uma horas reuniao", {dueAt("2025-01-15", 0, 17, "21:00")}},
        {ptBR, "as 13 da manha reuniao", {}},
        {ptBR, "ao meio-dia reuniao", {dueAt("2025-01-15", 0, 11, "12:00")}},
        {ptBR, "meio dia reuniao", {dueAt("2025-01-15", 0, 8, "12:00")}},
        {ptBR, "meia-noite e meia reuniao", {dueAt("2025-01-16", 0, 17, "00:30")}},
        {ptBR, "15:30 reuniao", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {ptBR, "25:00 reuniao", {}},
        // The weekday is refused and the time after it claimed: no shorter time survives.
        {ptBR, "toda segunda as 9h reuniao", {}},
        {ptBR, "toda segunda as 15h reuniao", {}},
        {ptBR,
         "amanha as 15h reuniao",
         {
             dueAt("2025-01-16", 0, 13, "15:00"),
             dueAt("2025-01-16", 0, 6),
             dueAt("2025-01-15", 7, 13, "15:00"),
         }},
    };
    expectParses(cases);
}

// Titles at the edges of the time rules, where a shortcut that skips a rule or a start would show:
// a meridiem glued, spaced, dotted or folded from full width; one that blocks every shorter time;
// digits and hour words inside other words; accents and capitals folded away.
TEST(DuePhrasePortugueseRulesTest, ReadsTimesAtTheEdgesOfTheirRules) {
    const DuePhraseParseCase cases[] = {
        {ptBR, "reuniao as 3pm", {dueAt("2025-01-15", 8, 14, "15:00")}},
        {ptBR, "reuniao 3:30 p. m.", {dueAt("2025-01-15", 8, 18, "15:30")}},
        {ptBR, "3 a.m reuniao", {dueAt("2025-01-16", 0, 5, "03:00")}},
        {ptBR, "as 3 ａｍ reuniao", {dueAt("2025-01-16", 0, 7, "03:00")}},
        {ptBR, "uma pm reuniao", {dueAt("2025-01-15", 0, 6, "13:00")}},
        {ptBR, "as 12 am reuniao", {dueAt("2025-01-16", 0, 8, "00:00")}},
        {ptBR, "as 12 pm reuniao", {dueAt("2025-01-15", 0, 8, "12:00")}},
        {ptBR, "jantar 7pm", {dueAt("2025-01-15", 7, 10, "19:00")}},
        {ptBR, "as 9h am reuniao", {dueAt("2025-01-16", 0, 5, "09:00")}},
        // A meridiem the hour cannot take blocks the time without it as well.
        {ptBR, "as 15 pm reuniao", {}},
        {ptBR, "as 13 am reuniao", {}},
        {ptBR, "as 9:60 pm reuniao", {}},
        // A meridiem run into a word is none: the lead and hour alone may still be a time.
        {ptBR, "jantar 7pmx", {}},
        {ptBR, "reuniao as 3 pmx", {dueAt("2025-01-16", 8, 12, "03:00")}},
        {ptBR, "as 3 amor", {dueAt("2025-01-16", 0, 4, "03:00")}},
        {ptBR, "pagar 3 amigos", {}},

        {ptBR, "mp3 as 15h", {dueAt("2025-01-15", 4, 10, "15:00")}},
        {ptBR, "item2 15h30", {dueAt("2025-01-15", 6, 11, "15:30")}},
        {ptBR, "3,15h reuniao", {dueAt("2025-01-15", 2, 5, "15:00")}},
        {ptBR, "v15h reuniao", {}},
        {ptBR, "a15h reuniao", {}},
        {ptBR, "15hrs reuniao", {}},
        {ptBR, "15horas reuniao", {}},
        {ptBR, "abc15:30 reuniao", {}},
        {ptBR, "1.15h reuniao", {}},
        {ptBR, "15:305 reuniao", {}},
        {ptBR, "dezembro reuniao", {}},
        {ptBR, "as dezembro", {}},
        {ptBR, "as umas coisas", {}},
        {ptBR, "as tresmarias", {}},
        {ptBR, "seiscentos reais", {}},

        {ptBR, "ÀS 15H REUNIAO", {dueAt("2025-01-15", 0, 6, "15:00")}},
        {ptBR, "às TRÊS horas reuniao", {dueAt("2025-01-16", 0, 13, "03:00")}},
        {ptBR, "１５:３０ reuniao", {dueAt("2025-01-15", 0, 5, "15:30")}},
        {ptBR, "às 3 e meia da manhã reuniao", {dueAt("2025-01-16", 0, 20, "03:30")}},
        {ptBR, "cerca das 10 horas reuniao", {dueAt("2025-01-16", 0, 18, "10:00")}},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
