#include "Domain/DuePhrase/Locales/DuePhraseEnglishRules.h"

#include <gtest/gtest.h>

#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"

namespace quorla::domain {
namespace {

std::vector<DuePhraseMatch> matchesIn(const char* title) {
    return DuePhraseRuleSearch::search(normalizeDuePhraseText(title, DuePhraseLocale::en).text,
                                       DuePhraseEnglishRules::table());
}

DuePhraseValue weekday(std::int64_t isoWeekday, bool weak = false) {
    return DuePhraseDate{DuePhraseWeekday{isoWeekday}, weak};
}

DuePhraseValue offset(std::int64_t days) {
    return DuePhraseDate{DuePhraseOffset{days}, false};
}

TEST(DuePhraseEnglishRulesTest, ReadsDaysWeekdaysAndTimes) {
    struct Case {
        const char* title;
        std::vector<DuePhraseMatch> expected;
    };
    const Case cases[] = {
        {"Tomorrow", {{{8, 0}, offset(1)}}},
        {"the day after tomorrow", {{{22, 0}, offset(2)}}},
        {"x day  after\ttomorrow", {{{21, 2}, offset(2)}}},
        {"today", {{{5, 0}, offset(0)}}},
        {"every monday", {}},
        {"next friday", {}},
        {"this thu", {}},
        {"monday", {{{6, 0}, weekday(1)}}},
        {"on Monday", {{{9, 0}, weekday(1)}}},
        {"thursday", {{{8, 0}, weekday(4)}}},
        {"sat", {{{3, 0}, weekday(6, true)}}},
        {"on sat", {{{6, 0}, weekday(6)}}},
        {"wednesday", {{{9, 0}, weekday(3)}}},
        {"month lemon", {}},
        {"3pm", {{{3, 0}, DuePhraseTime{15, 0}}}},
        {"3 p.m.", {{{6, 0}, DuePhraseTime{15, 0}}}},
        {"at 3pm", {{{6, 0}, DuePhraseTime{15, 0}}}},
        {"at 3:30 pm", {{{10, 0}, DuePhraseTime{15, 30}}}},
        {"at 10:30", {{{8, 0}, DuePhraseTime{10, 30}}}},
        {"12am", {{{4, 0}, DuePhraseTime{0, 0}}}},
        {"13pm", {}},
        {"at 13pm tomorrow", {{{16, 8}, offset(1)}}},
        {"at 25", {}},
        {"at 9", {{{4, 0}, DuePhraseTime{9, 0}}}},
        {"at 21:15", {{{8, 0}, DuePhraseTime{21, 15}}}},
        {"version 1.5pm", {}},
        {"ＡＴ ９ＰＭ", {{{6, 0}, DuePhraseTime{21, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(matchesIn(c.title), c.expected);
    }
}

}  // namespace
}  // namespace quorla::domain
