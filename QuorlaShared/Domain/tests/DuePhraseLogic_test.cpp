#include "Domain/DuePhrase/DuePhraseLogic.h"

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
