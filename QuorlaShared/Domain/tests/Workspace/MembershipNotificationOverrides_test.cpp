/*
 * Builds overrides from lists of keys and flags and checks that each key keeps one flag, that keys
 * are ordered by code point, and that the same order carries through to JSON and back.
 */
#include "Domain/Workspace/MembershipNotificationOverrides.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

using Overrides = MembershipNotificationOverrides;

TEST(MembershipNotificationOverridesTest, LastEntryForAKeyWins) {
    const auto overrides = Overrides::fromEntries({{"A", true}, {"B", false}, {"A", false}});

    EXPECT_EQ(overrides.storage.size(), 2u);
    // An absent key gives an empty optional, which does not equal false, so a key that is off
    // stays distinct from one that was not given.
    EXPECT_EQ(overrides.find("A"), false);
    EXPECT_EQ(overrides.find("B"), false);
    EXPECT_EQ(overrides.find("C"), std::nullopt);
}

TEST(MembershipNotificationOverridesTest, KeysDifferingInCompositionStayApartInScalarOrder) {
    // U+00E9 sorts before U+FB01 and after "e" followed by anything.
    const auto overrides = Overrides::fromEntries(
        {{"\uFB01", true}, {"\u00E9", true}, {"e\u0301", false}, {"e", true}});

    EXPECT_EQ(overrides.keys(), (std::vector<std::string>{"e", "e\u0301", "\u00E9", "\uFB01"}));
    EXPECT_EQ(overrides,
              Overrides::fromEntries(
                  {{"e", true}, {"e\u0301", false}, {"\u00E9", true}, {"\uFB01", true}}));
}

TEST(MembershipNotificationOverridesTest, WritesKeysInOrderAndReadsOnlyBooleans) {
    const auto overrides =
        Overrides::fromEntries({{"TASK_CREATED", true}, {"ASSIGNEE_ADDED", false}});

    // ordered_json prints members in insertion order, so this text shows the order in which the
    // keys were written, not a sort done by the JSON type.
    EXPECT_EQ(nlohmann::ordered_json(overrides).dump(),
              R"({"ASSIGNEE_ADDED":false,"TASK_CREATED":true})");
    EXPECT_EQ(nlohmann::ordered_json(overrides).get<Overrides>(), overrides);
    EXPECT_EQ(nlohmann::ordered_json::parse("{}").get<Overrides>(), Overrides{});
    // Nothing is coerced to a flag: text, null, a number and an array in place of the object must
    // throw.
    for (const char* text : {R"({"A":"true"})", R"({"A":null})", R"({"A":1})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::ordered_json::parse(text).get<Overrides>(),
                     nlohmann::ordered_json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
