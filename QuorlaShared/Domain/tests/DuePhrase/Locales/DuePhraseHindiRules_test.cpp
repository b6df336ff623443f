/*
 * Checks which due days and times are read from Hindi titles. One table pairs each title with its
 * expected readings, counted from Wednesday 2025-01-15, and goes to expectParses in a single call.
 * Offsets count characters, vowel signs included, with the end exclusive, and an empty list means
 * no reading at all.
 */
#include "Domain/DuePhrase/Locales/DuePhraseHindiRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto hi = DuePhraseLocale::hi;

TEST(DuePhraseHindiRulesTest, ReadsDaysWeekdaysAndTimesOfDay) {
    // 9:45 has already passed, so it moves to the 16th, while 5 in the evening stays on the 15th.
    // An hour that does not fit its part of day, as in दोपहर 8 बजे, must not fall back to the bare
    // hour.
    const DuePhraseParseCase cases[] = {
        {hi, "आज मीटिंग", {dueAt("2025-01-15", 0, 2)}},
        // Yesterday and tomorrow share one word; only tomorrow can be due.
        {hi, "कल मीटिंग", {dueAt("2025-01-16", 0, 2)}},
        {hi, "परसों मीटिंग", {dueAt("2025-01-17", 0, 5)}},
        {hi, "सोमवार मीटिंग", {dueAt("2025-01-20", 0, 6)}},
        {hi, "सोमवार को मीटिंग", {dueAt("2025-01-20", 0, 9)}},
        {hi, "बृहस्पतिवार मीटिंग", {dueAt("2025-01-16", 0, 11)}},
        {hi, "हर सोमवार मीटिंग", {}},
        {hi, "अगले सोमवार मीटिंग", {}},
        {hi, "सोमवारों मीटिंग", {}},
        {hi, "शाम 5 बजे मीटिंग", {dueAt("2025-01-15", 0, 9, "17:00")}},
        {hi, "दोपहर 3 बजे मीटिंग", {dueAt("2025-01-15", 0, 11, "15:00")}},
        {hi, "सुबह को 7:30 योग", {dueAt("2025-01-16", 0, 12, "07:30")}},
        {hi, "9:45 योग", {dueAt("2025-01-16", 0, 4, "09:45")}},
        {hi, "रात 12 बजे मीटिंग", {}},
        {hi, "दोपहर 8 बजे मीटिंग", {}},
        {hi, "25 बजे मीटिंग", {}},
        {hi,
         "सोमवार को शाम 5 बजे मीटिंग",
         {
             dueAt("2025-01-20", 0, 19, "17:00"),
             dueAt("2025-01-20", 0, 9),
             dueAt("2025-01-15", 10, 19, "17:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
