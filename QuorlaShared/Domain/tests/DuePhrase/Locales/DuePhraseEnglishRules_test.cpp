/*
 * Runs the English rule table over short titles and compares the matches found, each a range
 * paired with a day or a time. Titles are normalised before the search, so the ranges count
 * positions in the normalised text. No current date enters here, which is why days stay as offsets
 * or ISO weekday numbers.
 */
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

// Weak tells a bare short form from a confirmed one: "sat" alone is weak, while "on sat" is not.
DuePhraseValue weekday(std::int64_t isoWeekday, bool weak = false) {
    return DuePhraseDate{DuePhraseWeekday{isoWeekday}, weak};
}

DuePhraseValue offset(std::int64_t days) {
    return DuePhraseDate{DuePhraseOffset{days}, false};
}

TEST(DuePhraseEnglishRulesTest, ReadsDaysWeekdaysAndTimes) {
    struct Case {
        const char* title;
        // An empty list demands no match at all. In "at 13pm tomorrow" the impossible hour is
        // dropped, yet the day at 8 to 16 still counts.
        std::vector<DuePhraseMatch> expected;
    };
    // The fullwidth title at the end must match up to 6, the length of "at 9pm", although its
    // UTF-8 input takes 16 bytes.
    const Case cases[] = {
        {"Tomorrow", {{{.end = 8, .start = 0}, offset(1)}}},
        {"the day after tomorrow", {{{.end = 22, .start = 0}, offset(2)}}},
        {"x day  after\ttomorrow", {{{.end = 21, .start = 2}, offset(2)}}},
        {"today", {{{.end = 5, .start = 0}, offset(0)}}},
        {"every monday", {}},
        {"next friday", {}},
        {"this thu", {}},
        {"monday", {{{.end = 6, .start = 0}, weekday(1)}}},
        {"on Monday", {{{.end = 9, .start = 0}, weekday(1)}}},
        {"thursday", {{{.end = 8, .start = 0}, weekday(4)}}},
        {"sat", {{{.end = 3, .start = 0}, weekday(6, true)}}},
        {"on sat", {{{.end = 6, .start = 0}, weekday(6)}}},
        {"wednesday", {{{.end = 9, .start = 0}, weekday(3)}}},
        {"month lemon", {}},
        {"3pm", {{{.end = 3, .start = 0}, DuePhraseTime{15, 0}}}},
        {"3 p.m.", {{{.end = 6, .start = 0}, DuePhraseTime{15, 0}}}},
        {"at 3pm", {{{.end = 6, .start = 0}, DuePhraseTime{15, 0}}}},
        {"at 3:30 pm", {{{.end = 10, .start = 0}, DuePhraseTime{15, 30}}}},
        {"at 10:30", {{{.end = 8, .start = 0}, DuePhraseTime{10, 30}}}},
        {"12am", {{{.end = 4, .start = 0}, DuePhraseTime{0, 0}}}},
        {"13pm", {}},
        {"at 13pm tomorrow", {{{.end = 16, .start = 8}, offset(1)}}},
        {"at 25", {}},
        {"at 9", {{{.end = 4, .start = 0}, DuePhraseTime{9, 0}}}},
        {"at 21:15", {{{.end = 8, .start = 0}, DuePhraseTime{21, 15}}}},
        {"version 1.5pm", {}},
        {"ＡＴ ９ＰＭ", {{{.end = 6, .start = 0}, DuePhraseTime{21, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(matchesIn(c.title), c.expected);
    }
}

}  // namespace
}  // namespace quorla::domain
