/*
 * Checks that a compiled ICU pattern has to cover the text from end to end, and that ICU flags
 * passed to it take effect.
 */
#include "Domain/Text/WholeMatchPattern.h"

#include <unicode/uregex.h>

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(WholeMatchPattern, MatchesOnlyTheWholeText) {
    const WholeMatchPattern pattern("^[a-z]{1,3}$", "a test pattern");

    EXPECT_TRUE(pattern.matchesWhole("abc"));
    EXPECT_FALSE(pattern.matchesWhole("abcd"));
    // In ICU a dollar sign also matches before a final line break, so a plain search would accept
    // this text.
    EXPECT_FALSE(pattern.matchesWhole("abc\n"));
    EXPECT_FALSE(pattern.matchesWhole(""));
}

TEST(WholeMatchPattern, TakesIcuFlags) {
    const WholeMatchPattern pattern("application/json", "a test pattern", UREGEX_CASE_INSENSITIVE);

    EXPECT_TRUE(pattern.matchesWhole("Application/JSON"));
    EXPECT_FALSE(pattern.matchesWhole("application/json5"));
}

}  // namespace
}  // namespace quorla::domain
