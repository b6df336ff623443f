/*
 * Pins down how version text is parsed, ordered and compared under the semantic versioning rules.
 * Most tests go through a helper that parses text expected to be valid, while the grammar and
 * length tests call the parser directly to see refusals. Parsed numbers stay as text, which lets
 * ordering work on numbers of any size the length limit allows.
 */
#include "AppLogic/Config/AppSemanticVersion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace app_semantic_version_test {

AppSemanticVersion version(const std::string& text) {
    const auto parsed = AppSemanticVersion::parse(text);
    // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that returns
    // a value. On failure the empty version returned below lets the test go on and report the
    // text.
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(AppSemanticVersion{});
}

TEST(AppSemanticVersionTest, OrdersEveryPairByPrecedence) {
    // Ascending precedence; every earlier entry is lower than every later one.
    const std::vector<std::string> ascending{"1.0.0-0",
                                             "1.0.0-1",
                                             "1.0.0-alpha",
                                             "1.0.0-alpha.1",
                                             "1.0.0-alpha.beta",
                                             "1.0.0-beta",
                                             "1.0.0-beta.2",
                                             "1.0.0-beta.11",
                                             "1.0.0-rc.1",
                                             "1.0.0",
                                             "1.9.9",
                                             "1.10.0",
                                             "2.0.0-rc.1",
                                             "2.0.0",
                                             "10.0.0",
                                             "9999999999999999999.0.0",
                                             "99999999999999999999.0.0"};
    // Comparing all pairs in both directions also proves that swapping the operands flips the
    // sign. The list holds the traps of text order: beta.2 before beta.11, 1.9.9 before 1.10.0,
    // and a last major number too large for 64 bits.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(ascending[i] + " against " + ascending[j]);
            // compare() must return exactly -1, 0 or 1, not just a value of the right sign.
            const int expected = i < j ? -1 : (i > j ? 1 : 0);

            EXPECT_EQ(version(ascending[i]).compare(version(ascending[j])), expected);
            EXPECT_EQ(version(ascending[i]) == version(ascending[j]), i == j);
        }
    }
}

TEST(AppSemanticVersionTest, IgnoresBuildMetadata) {
    struct Case {
        const char* withBuild;
        const char* without;
    };
    // Build metadata may have leading zeros, as in +0001, though a numeric pre-release identifier
    // may not.
    for (const Case& each :
         {Case{"1.0.0+20130313144700", "1.0.0"}, Case{"1.0.0-beta+exp.sha.5114f85", "1.0.0-beta"},
          Case{"1.0.0+0001", "1.0.0"}}) {
        SCOPED_TRACE(each.withBuild);

        EXPECT_EQ(version(each.withBuild), version(each.without));
        EXPECT_EQ(version(each.withBuild).compare(version(each.without)), 0);
    }
}

TEST(AppSemanticVersionTest, KeepsTheNumbersAndPrereleaseIdentifiersAsWritten) {
    // The build part leaves no trace in the parsed value, which is why equality can ignore it.
    EXPECT_EQ(version("1.10.0-beta.1+build.5"),
              (AppSemanticVersion{.numbers = {"1", "10", "0"}, .prerelease = {"beta", "1"}}));
    EXPECT_EQ(version("0.0.0"), (AppSemanticVersion{.numbers = {"0", "0", "0"}}));
}

TEST(AppSemanticVersionTest, AcceptsExactlyTheVersionGrammar) {
    // Odd but valid: "0a" may start with zero since it is not purely numeric, and in "1.0.0--" the
    // identifier is a single hyphen.
    for (const char* text : {"1.0.0-0a", "1.0.0--", "1.0.0-a-", "1.0.0-x.7.z.92", "1.0.0-0.3.7"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(AppSemanticVersion::parse(text));
    }
    for (const char* text :
         {"", "01.0.0", "1.0", "1.0.0-", "1.0.0-01", "1.0.0-00", " 1.0.0", "1.0.0 ", "1.0.0\n",
          "v1.0.0", "1.0.0-a.", "1.0.0+", "1.0.0+a+b", "1.0.0-\xC3\xA9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AppSemanticVersion::parse(text), std::nullopt);
    }
}

TEST(AppSemanticVersionTest, RefusesMoreThan64Utf16Units) {
    // "1.0.0-" is 6 units, so 58 letters reach the limit of 64 exactly. In ASCII text one byte is
    // one UTF-16 unit.
    const std::string longest = "1.0.0-" + std::string(58, 'a');
    ASSERT_EQ(longest.size(), 64u);

    EXPECT_TRUE(AppSemanticVersion::parse(longest));
    EXPECT_EQ(AppSemanticVersion::parse(longest + "a"), std::nullopt);
    // 6 + 59 = 65: build metadata counts towards the limit even though it is ignored in
    // comparisons.
    EXPECT_EQ(AppSemanticVersion::parse("1.0.0+" + std::string(59, 'b')), std::nullopt);
}

}  // namespace app_semantic_version_test
}  // namespace quorla::app_logic
