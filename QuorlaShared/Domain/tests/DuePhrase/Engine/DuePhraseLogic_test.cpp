#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

struct RemovalCase {
    const char* name;
    const char* title;
    std::vector<DuePhraseRange> ranges;
    const char* expected;
};

TEST(DuePhraseRemovalTest, CutsRangesAndTidiesTheSeams) {
    const RemovalCase cases[] = {
        {"middle leaves one space", "call mom tomorrow please", {{17, 9}}, "call mom please"},
        {"end loses space and comma", "buy milk, tomorrow", {{18, 10}}, "buy milk"},
        {"start loses colon and space", "tomorrow: buy milk", {{8, 0}}, "buy milk"},
        {"inner commas stay", "a, tomorrow, b", {{11, 3}}, "a, , b"},
        {"two ranges", "pay tomorrow the rent at 9am", {{12, 4}, {28, 22}}, "pay the rent"},
        {"unordered and overlapping", "a b c d", {{7, 4}, {5, 2}}, "a"},
        {"seam whitespace collapses", "a \t tomorrow \n b", {{12, 4}}, "a b"},
        {"other whitespace stays", "a  b tomorrow", {{13, 5}}, "a  b"},
        {"past the end is clipped", "0123456789", {{100, 5}}, "01234"},
        {"negative start is clipped", "0123456789", {{2, -3}}, "23456789"},
        {"everything removed", "tomorrow", {{8, 0}}, ""},
        {"emoji counts two units", "👍 tomorrow", {{11, 3}}, "👍"},
        {"no ranges trims only the ends", " ，buy, milk。 ", {}, "buy, milk"},
        {"inner full stop stays", "tomorrow. buy milk", {{8, 0}}, ". buy milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DuePhraseLogic::removeDuePhrase(c.title, c.ranges), c.expected);
    }
}

TEST(DuePhraseRemovalTest, CandidateOverloadUsesItsRanges) {
    const DuePhraseCandidate candidate{"2025-01-16", 24, {{24, 9}}, 9, "09:00"};

    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("pay rent tomorrow at 9am", candidate), "pay rent");
}

}  // namespace
}  // namespace quorla::domain

namespace quorla::domain {
namespace {

const DuePhraseToday kTodayWednesday{15, 3, 1, 2025};

std::vector<DuePhraseCandidate> parseEnglish(const char* text, std::int64_t nowMinutes = 600) {
    return DuePhraseLogic::parseDuePhrases(
        {DuePhraseLocale::en, nowMinutes, text, kTodayWednesday});
}

TEST(DuePhraseParseTest, RanksDateWithTimeThenDateThenTime) {
    const auto candidates = parseEnglish("pay rent tomorrow at 9am");

    EXPECT_EQ(candidates, (std::vector<DuePhraseCandidate>{
                              {"2025-01-16", 24, {{24, 9}}, 9, "09:00"},
                              {"2025-01-16", 17, {{17, 9}}, 9, std::nullopt},
                              {"2025-01-16", 24, {{24, 18}}, 18, "09:00"},
                          }));
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("pay rent tomorrow at 9am", candidates.front()),
              "pay rent");
}

TEST(DuePhraseParseTest, TitleWithoutOtherContentYieldsNothing) {
    for (const char* title : {"", "buy milk", "tomorrow", " tomorrow, at 9am! ", "on sat"}) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(parseEnglish(title).empty());
    }
}

TEST(DuePhraseParseTest, PositionsAreUtf16OffsetsOfTheTypedTitle) {
    EXPECT_EQ(parseEnglish("👍 tomorrow"),
              (std::vector<DuePhraseCandidate>{{"2025-01-16", 11, {{11, 3}}, 3, std::nullopt}}));
    // Fullwidth text normalises to ASCII but keeps its own offsets.
    EXPECT_EQ(parseEnglish("買う ＴＯＭＯＲＲＯＷ").front().ranges,
              (std::vector<DuePhraseRange>{{11, 3}}));
}

TEST(DuePhraseParseTest, TimeAloneFallsTomorrowUnlessLaterThanNow) {
    EXPECT_EQ(parseEnglish("call at 10:00"),
              (std::vector<DuePhraseCandidate>{{"2025-01-16", 13, {{13, 5}}, 5, "10:00"}}));
    EXPECT_EQ(parseEnglish("call at 10:01"),
              (std::vector<DuePhraseCandidate>{{"2025-01-15", 13, {{13, 5}}, 5, "10:01"}}));
}

TEST(DuePhraseParseTest, DateAndTimeApartGiveTwoRangesFirst) {
    EXPECT_EQ(parseEnglish("tomorrow pay rent at 9am"),
              (std::vector<DuePhraseCandidate>{
                  {"2025-01-16", 24, {{8, 0}, {24, 18}}, 0, "09:00"},
                  {"2025-01-16", 8, {{8, 0}}, 0, std::nullopt},
                  {"2025-01-16", 24, {{24, 18}}, 18, "09:00"},
              }));
    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("tomorrow pay rent at 9am",
                                              parseEnglish("tomorrow pay rent at 9am").front()),
              "pay rent");
}

TEST(DuePhraseParseTest, WeakWeekdayCountsOnlyRightBesideATime) {
    EXPECT_EQ(parseEnglish("call sat, 9am"), (std::vector<DuePhraseCandidate>{
                                                 {"2025-01-18", 13, {{13, 5}}, 5, "09:00"},
                                                 {"2025-01-16", 13, {{13, 10}}, 10, "09:00"},
                                             }));
    EXPECT_EQ(parseEnglish("sat call at 9am"),
              (std::vector<DuePhraseCandidate>{{"2025-01-16", 15, {{15, 9}}, 9, "09:00"}}));
}

TEST(DuePhraseParseTest, PairsEveryDateWithEveryTimeTightestFirst) {
    const auto candidates = parseEnglish("tomorrow 9am call mom monday 5pm");

    std::vector<std::pair<std::string, std::optional<std::string>>> readings;
    for (const auto& candidate : candidates) {
        readings.emplace_back(candidate.date, candidate.time);
    }
    EXPECT_EQ(readings, (std::vector<std::pair<std::string, std::optional<std::string>>>{
                            {"2025-01-16", "09:00"},
                            {"2025-01-20", "17:00"},
                            {"2025-01-20", "09:00"},
                            {"2025-01-16", "17:00"},
                            {"2025-01-16", std::nullopt},
                            {"2025-01-20", std::nullopt},
                            {"2025-01-16", "09:00"},
                            {"2025-01-15", "17:00"},
                        }));
    EXPECT_EQ(candidates[2].ranges, (std::vector<DuePhraseRange>{{12, 9}, {28, 22}}));
}

}  // namespace
}  // namespace quorla::domain
