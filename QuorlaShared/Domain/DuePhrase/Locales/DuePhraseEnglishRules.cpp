/*
 * Builds the English grammar as plain data: regex rules, each paired with a reader that turns its
 * named groups into a day offset, a weekday or a clock time. The word tables are handed to those
 * readers, so pattern and table must agree.
 */
#include "Domain/DuePhrase/Locales/DuePhraseEnglishRules.h"

#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseEnglishRules {

DuePhraseGrammar table() {
    using namespace DuePhraseReaders;
    // Monday is 1 and Sunday 7. Each spelling the weekday pattern admits has its entry here, so a
    // new abbreviation belongs in both.
    const WordValues weekdayNames{
        {"monday", 1}, {"mon", 1},      {"tuesday", 2}, {"tues", 2},   {"tue", 2}, {"wednesday", 3},
        {"wed", 3},    {"thursday", 4}, {"thurs", 4},   {"thur", 4},   {"thu", 4}, {"friday", 5},
        {"fri", 5},    {"saturday", 6}, {"sat", 6},     {"sunday", 7}, {"sun", 7}};
    // Only the weekday rule receives these; the clock rules take acceptAll().
    const std::vector<std::string> vetoWords{"every", "each", "next", "last", "this"};
    // Also ordinary words: alone they count only beside a time.
    const std::vector<std::string> weakWeekdayNames{"sat", "sun", "wed"};
    const MeridiemWords meridiems{{"am", DuePhraseMeridiem::am}, {"pm", DuePhraseMeridiem::pm}};

    // A lone number is no time: 5 needs "at", minutes (5:30) or am/pm.
    std::vector<DuePhraseRule> rules{
        {"today", offsetReader(0)},
        {"tomorrow", offsetReader(1)},
        {R"((?:the\s+)?day\s+after\s+tomorrow)", offsetReader(2)},
        // Long forms come before their abbreviations, so the longest name wins at a start.
        {R"((?:(?<preposition>on)\s+)?(?<weekday>monday|mon|tuesday|tues|tue|wednesday|wed|)"
         R"(thursday|thurs|thur|thu|friday|fri|saturday|sat|sunday|sun))",
         weekdayReader(weekdayNames, vetoWords, acceptAll(), weakWeekdayNames)},
        {R"((?:at\s+)?(?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s*(?<meridiem>a\.?m\.?|p\.?m\.?))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"(at\s+(?<hour>\d{1,2})(?::(?<minute>\d{2}))?)", timeReader(acceptAll(), noNumber, {})},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", timeReader(acceptAll(), noNumber, {})},
    };
    // The patterns hold no boundaries themselves; wordBoundary keeps "mon" from matching inside
    // "month".
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseEnglishRules
