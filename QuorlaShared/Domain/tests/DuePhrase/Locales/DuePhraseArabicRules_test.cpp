/*
 * Runs short Arabic texts through the parser and compares each with the due dates expected from
 * it, given as a date, start and end offsets with the end exclusive, and a time where one is read.
 */
#include "Domain/DuePhrase/Locales/DuePhraseArabicRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto ar = DuePhraseLocale::ar;

TEST(DuePhraseArabicRulesTest, ReadsDaysWeekdaysAndTimesOfDay) {
    // The first row fixes today as 2025-01-15. A bare hour counts as morning and moves on a day
    // once it has passed: الساعة 5 gives 05:00 on the 16th, while مساء turns the same hour into
    // 17:00, still ahead on the 15th.
    const DuePhraseParseCase cases[] = {
        {ar, "اليوم اجتماع", {dueAt("2025-01-15", 0, 5)}},
        {ar, "غدا اجتماع", {dueAt("2025-01-16", 0, 3)}},
        // The tanween is dropped before matching but stays inside the phrase's range.
        {ar, "غداً اجتماع", {dueAt("2025-01-16", 0, 4)}},
        {ar, "بعد غد اجتماع", {dueAt("2025-01-17", 0, 6)}},
        {ar, "بعد الغد اجتماع", {dueAt("2025-01-17", 0, 8)}},
        {ar, "بعد غدا اجتماع", {dueAt("2025-01-17", 0, 7)}},
        {ar, "غد اجتماع", {}},
        {ar, "يوم الجمعة اجتماع", {dueAt("2025-01-17", 0, 10)}},
        {ar, "الأحد اجتماع", {dueAt("2025-01-19", 0, 5)}},
        {ar, "كل الاثنين اجتماع", {}},
        {ar, "الساعة 5 مساء اجتماع", {dueAt("2025-01-15", 0, 13, "17:00")}},
        {ar, "في الساعة 5 اجتماع", {dueAt("2025-01-16", 0, 11, "05:00")}},
        {ar, "9 ليلا اجتماع", {dueAt("2025-01-15", 0, 6, "21:00")}},
        {ar, "11 ظهرا اجتماع", {dueAt("2025-01-15", 0, 7, "11:00")}},
        {ar, "12 ليلا اجتماع", {}},
        {ar, "14:30 اجتماع", {dueAt("2025-01-15", 0, 5, "14:30")}},
        {ar, "الساعة 25 اجتماع", {}},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
