#include "Domain/DuePhrase/Engine/DuePhraseAlternations.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorla::domain {
namespace {

struct GuardCase {
    std::string_view pattern;
    std::string_view guarded;
};

TEST(DuePhraseAlternationsTest, GuardsGroupsOfManyBranchesByTheirFirstScalars) {
    const GuardCase cases[] = {
        {R"((?:ab|cd|ef|gh)x)", R"((?:(?=[\x{61}\x{63}\x{65}\x{67}])(?:ab|cd|ef|gh))x)"},
        {R"((?<hour>[0-9]{1,2}|one|two|six)?)",
         R"((?<hour>(?=[\x{30}-\x{39}\x{6F}\x{73}-\x{74}])(?:[0-9]{1,2}|one|two|six))?)"},
        {R"((aa|b|c|d+))", R"(((?=[\x{61}-\x{64}])(?:aa|b|c|d+)))"},
        {R"((?:x(?:a|b|c|d)|y|z|w))",
         R"((?:(?=[\x{77}-\x{7A}])(?:x(?:(?=[\x{61}-\x{64}])(?:a|b|c|d))|y|z|w)))"},
        // A look-around inside a branch passes, so its first scalars are the branch's own.
        {R"((?:(?!ab)a|b|c|d))", R"((?:(?=[\x{61}-\x{64}])(?:(?!ab)a|b|c|d)))"},
    };
    for (const auto& [pattern, guarded] : cases) {
        EXPECT_EQ(DuePhraseAlternations::forEngine(pattern), guarded) << pattern;
    }
}

TEST(DuePhraseAlternationsTest, RegroupsBranchesByTheLiteralScalarTheyStartWith) {
    const GuardCase cases[] = {
        {R"(ab|ac|d)", R"(a(?:b|c)|d)"},
        // Across first scalars the order changes; under one it is kept.
        {R"((?:ab|cd|ae)x)", R"((?:a(?:b|e)|cd)x)"},
        {R"((?:amx|amy|b))", R"((?:a(?:m(?:x|y))|b))"},
        {R"((?:über|übel|x))", R"((?:ü(?:b(?:e(?:r|l)))|x))"},
        // A "|" in a class or escaped splits nothing.
        {R"(a[b|c]|a\|b)", R"(a(?:[b|c]|\|b))"},
        {R"((?:a|ab|c))", R"((?:a(?:|b)|c))"},
        {R"((?<word>ab|ac))", R"((?<word>a(?:b|c)))"},
        {R"((?=ab|ac)a)", R"((?=a(?:b|c))a)"},
        // A branch that does not start with one literal scalar keeps its place between runs.
        {R"((?:ab|[a]c|ad|ae))", R"((?:ab|[a]c|a(?:d|e)))"},
        {R"((?:a?b|ac|\.d))", R"((?:a?b|ac|\.d))"},
        // Regrouped bodies are then guarded like any other.
        {R"((?:ab|cd|ae|fg|hi))", R"((?:(?=[\x{61}\x{63}\x{66}\x{68}])(?:a(?:b|e)|cd|fg|hi)))"},
    };
    for (const auto& [pattern, engineForm] : cases) {
        EXPECT_EQ(DuePhraseAlternations::forEngine(pattern), engineForm) << pattern;
    }
}

TEST(DuePhraseAlternationsTest, LeavesWhatItMustNotRegroup) {
    const std::string_view patterns[] = {
        R"((a)(?:ab|ac)\1)",  // a back-reference, whose group regrouping could renumber
        R"((?<=ab|ac)x)",     // a look-behind
        R"((?i:ab|ac))",      // inline options
    };
    for (const auto pattern : patterns) {
        EXPECT_EQ(DuePhraseAlternations::forEngine(pattern), pattern);
    }
}

TEST(DuePhraseAlternationsTest, LeavesWhatItCannotGuardAsWritten) {
    const std::string_view patterns[] = {
        R"((?:a|b|c))",          // too few branches to gain
        R"((?:a|b|c|d?))",       // a branch may match nothing
        R"((?:^|a|b|c))",        // an anchor matches nothing
        R"((?:.|a|b|c))",        // any scalar may start it
        R"(a|b|c|d)",            // no group
        R"((?=(?:a|b|c|d))x)",   // inside a look-ahead
        R"((?<!(?:a|b|c|d))x)",  // inside a look-behind
        R"((?>a|b|c|d))",        // atomic
        R"(\(a\|b\|c\|d\))",     // escaped
        R"([(|]a[|)]b)",         // inside classes
        R"((?:a|b|c|\1))",       // a back-reference the automaton does not follow
    };
    for (const auto pattern : patterns) {
        EXPECT_EQ(DuePhraseAlternations::forEngine(pattern), pattern);
    }
}

}  // namespace
}  // namespace quorla::domain
