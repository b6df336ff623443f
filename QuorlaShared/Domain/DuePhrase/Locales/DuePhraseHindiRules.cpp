/*
 * Builds the grammar for Hindi due phrases, pairing each regular expression with a reader that
 * turns a match into a day offset, a weekday or a clock time. The named groups weekday, meridiem,
 * hour and minute carry the matched words to the readers. The word tables in table() then give
 * those words their values.
 */
#include "Domain/DuePhrase/Locales/DuePhraseHindiRules.h"

#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseHindiRules {

DuePhraseGrammar table() {
    using namespace DuePhraseReaders;
    // Each name is also an alternative in the weekday rule below, so a new one goes in both
    // places. Thursday has two names, hence 4 twice.
    const WordValues weekdayNames{{"सोमवार", 1},    {"मंगलवार", 2}, {"बुधवार", 3},  {"गुरुवार", 4},
                                  {"बृहस्पतिवार", 4}, {"शुक्रवार", 5}, {"शनिवार", 6}, {"रविवार", 7}};
    // every, next, last, this
    const std::vector<std::string> vetoWords{"हर", "अगले", "पिछले", "इस"};
    const MeridiemWords meridiems{{"सुबह", DuePhraseMeridiem::am},
                                  {"दोपहर", DuePhraseMeridiem::noon},
                                  {"शाम", DuePhraseMeridiem::evening},
                                  {"रात", DuePhraseMeridiem::night}};

    // A lone number such as 5 matches neither clock rule: it needs बजे after it, or a colon and
    // two minute digits.
    std::vector<DuePhraseRule> rules{
        {"आज", offsetReader(0)},
        // कल is both yesterday and tomorrow; a due date can only mean tomorrow.
        {"कल", offsetReader(1)},
        {"परसों", offsetReader(2)},
        {"(?<weekday>सोमवार|मंगलवार|बुधवार|गुरुवार|बृहस्पतिवार|शुक्रवार|शनिवार|रविवार)",
         weekdayReader(weekdayNames, vetoWords, acceptAll(), {})},
        {R"((?:(?<meridiem>सुबह|दोपहर|शाम|रात)\s*(?:को\s*)?)?(?<hour>\d{1,2}))"
         R"((?::(?<minute>\d{2}))?\s*बजे)",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?:(?<meridiem>सुबह|दोपहर|शाम|रात)\s*(?:को\s*)?)?(?<hour>\d{1,2}):(?<minute>\d{2}))",
         timeReader(acceptAll(), noNumber, meridiems)},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = concat({R"((?:\s*को)", kWordEnd, ")?"}),
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseHindiRules
