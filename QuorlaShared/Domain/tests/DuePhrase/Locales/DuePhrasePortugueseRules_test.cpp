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

}  // namespace
}  // namespace quorla::domain
