#include "Domain/DuePhrase/Engine/DuePhraseAlternationGuard.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorla::domain {
namespace {

struct GuardCase {
    std::string_view pattern;
    std::string_view guarded;
};

TEST(DuePhraseAlternationGuardTest, GuardsGroupsOfManyBranchesByTheirFirstScalars) {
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
        EXPECT_EQ(DuePhraseAlternationGuard::guarded(pattern), guarded) << pattern;
    }
}

TEST(DuePhraseAlternationGuardTest, LeavesWhatItCannotGuardAsWritten) {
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
        EXPECT_EQ(DuePhraseAlternationGuard::guarded(pattern), pattern);
    }
}

}  // namespace
}  // namespace quorla::domain
