/*
 * Holds the hand-written gap scan to the regular expression it stands for. A few fixed gaps show
 * the rule, then two broad sweeps compare both judgements through expectAsThePattern, so a change
 * to the scan or to the pattern has to be made in both.
 */
#include "Domain/DuePhrase/Engine/DuePhraseGap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

// The pattern the direct scan stands for.
constexpr std::string_view kTightGapPattern = R"(^[\s,、，،]*(?:の)?\s*$)";

void expectAsThePattern(std::u16string_view gap) {
    // The unit count is printed because many gaps are invisible whitespace. A mismatch leaves only
    // this helper, so the sweep goes on.
    ASSERT_EQ(DuePhraseGap::isTight(gap), DuePhrasePattern::test(kTightGapPattern, gap))
        << fromUtf16(gap) << " (" << gap.size() << " units)";
}

TEST(DuePhraseGapTest, ReadsLikeSeparatorsThenNoThenWhitespace) {
    EXPECT_TRUE(DuePhraseGap::isTight(u""));
    EXPECT_TRUE(DuePhraseGap::isTight(u" ,\u3000、 の "));
    // After の only whitespace may follow, so the comma fails here though it passes before の.
    EXPECT_FALSE(DuePhraseGap::isTight(u" の,"));
    EXPECT_FALSE(DuePhraseGap::isTight(u"のの"));
    EXPECT_FALSE(DuePhraseGap::isTight(u" at "));
}

TEST(DuePhraseGapTest, EveryUnitAloneAndBesideNoIsJudgedAsThePatternDoes) {
    // The counter is wider than a UTF-16 unit, as a char16_t would wrap from 0xFFFF to 0 and never
    // end the loop.
    for (char32_t value = 0; value <= 0xFFFF; ++value) {
        const auto unit = static_cast<char16_t>(value);
        for (const std::u16string& gap :
             {std::u16string{unit}, std::u16string{u'の', unit}, std::u16string{unit, u'の'},
              std::u16string{u'、', unit, u' '}}) {
            expectAsThePattern(gap);
        }
    }
}

// Every gap of up to three units, and longer random ones, from the units the pattern names, the
// whitespace it leaves out, and text that never belongs in a gap.
TEST(DuePhraseGapTest, GeneratedGapsAreJudgedAsThePatternDoes) {
    const std::u16string alphabet =
        u"\t\n\v\f\r \u00A0\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF"
        u",、，،の"
        u"\u0085\u200B\u180E:。.a9\u30CE\U0001F44D\xD83D\xDC4D";
    std::vector<std::u16string> gaps{u""};
    for (std::size_t from = 0, length = 1; length <= 3; ++length) {
        // The end is fixed before the loop appends, so each round extends just the gaps of the
        // previous length.
        const std::size_t to = gaps.size();
        for (std::size_t index = from; index < to; ++index) {
            for (const char16_t unit : alphabet) {
                gaps.push_back(gaps[index] + unit);
            }
        }
        from = to;
    }
    for (const auto& gap : gaps) {
        expectAsThePattern(gap);
    }
    // The fixed seed repeats the same gaps in every run, here of 4 to 11 units.
    std::mt19937_64 random(5603);
    for (int round = 0; round < 20'000; ++round) {
        std::u16string gap;
        for (std::size_t length = 4 + random() % 8; length > 0; --length) {
            gap += alphabet[random() % alphabet.size()];
        }
        expectAsThePattern(gap);
    }
}

}  // namespace
}  // namespace quorla::domain
