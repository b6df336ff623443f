/*
 * Builds the Arabic grammar as a list of regex patterns, each paired with the reader that turns
 * its match into a day or a time. The named groups weekday, hour, minute and meridiem are the link
 * between the two, and the word tables translate what the groups caught.
 */
#include "Domain/DuePhrase/Locales/DuePhraseArabicRules.h"

#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseArabicRules {

DuePhraseGrammar table() {
    using namespace DuePhraseReaders;
    // The keys must stay the same words as in the weekday pattern below; the numbers are ISO
    // weekdays, Monday 1 to Sunday 7.
    const WordValues weekdayNames{{"الاثنين", 1}, {"الثلاثاء", 2}, {"الاربعاء", 3}, {"الخميس", 4},
                                  {"الجمعة", 5},  {"السبت", 6},    {"الاحد", 7}};
    // every
    const std::vector<std::string> vetoWords{"كل"};
    // These words are repeated in the two patterns with a meridiem group, where مساءا stands
    // before its prefix مساء so that the longer spelling is tried first.
    const MeridiemWords meridiems{{"صباحا", DuePhraseMeridiem::am},
                                  {"ظهرا", DuePhraseMeridiem::noon},
                                  {"مساء", DuePhraseMeridiem::evening},
                                  {"مساءا", DuePhraseMeridiem::evening},
                                  {"ليلا", DuePhraseMeridiem::night}};

    // A lone number is no time here: it needs الساعة before it, a time-of-day word after it, or
    // minutes as in 5:30.
    std::vector<DuePhraseRule> rules{
        {"اليوم", offsetReader(0)},
        // Tomorrow is غدا; a bare غد only occurs after بعد.
        {"غدا", offsetReader(1)},
        {R"(بعد\s+(?:الغد|غدا?))", offsetReader(2)},
        {R"((?:يوم\s+)?(?<weekday>الاثنين|الثلاثاء|الاربعاء|الخميس|الجمعة|السبت|الاحد))",
         weekdayReader(weekdayNames, vetoWords, acceptAll(), {})},
        {R"((?:في\s+)?الساعة\s*(?<hour>\d{1,2})(?::(?<minute>\d{2}))?)"
         R"((?:\s*(?<meridiem>صباحا|مساءا|مساء|ظهرا|ليلا))?)",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s*(?<meridiem>صباحا|مساءا|مساء|ظهرا|ليلا))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", timeReader(acceptAll(), noNumber, {})},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseArabicRules
