/*
 * Checks how a region code and an optional stored choice become a resolved consent, when the user
 * is asked, and how the values are written to and read from JSON. The region sets the mode, while
 * a choice overrides only whether analytics are enabled and what the source is. A region that
 * cannot be used falls to the stricter opt-in side.
 */
#include "AppLogic/Analytics/AnalyticsConsentPolicy.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace analytics_consent_policy_test {

using enum AnalyticsConsentMode;
using enum AnalyticsConsentSource;

const ResolvedAnalyticsConsent kOptInDefault{
    .enabled = false, .mode = optIn, .source = regionDefault};
const ResolvedAnalyticsConsent kOptOutDefault{
    .enabled = true, .mode = optOut, .source = regionDefault};

TEST(AnalyticsConsentPolicyTest, TheRegionDecidesTheDefaultAndAnUnusableCodeCountsAsOptIn) {
    struct Case {
        std::optional<std::string> region;
        ResolvedAnalyticsConsent expected;
    };
    // Codes are trimmed and upper-cased before the lookup, so " de\n" counts as DE. A usable code
    // outside the opt-in set, such as TR, gives opt-out. "USA" gives opt-in although "US" does
    // not, because three letters are not a usable code. The sharp s becomes SS, which is two
    // capital letters and not an opt-in code.
    const std::vector<Case> cases = {
        {"DE", kOptInDefault},
        {"de", kOptInDefault},
        {" de\n", kOptInDefault},
        {"GB", kOptInDefault},
        {"UK", kOptInDefault},
        {"CH", kOptInDefault},
        {"NO", kOptInDefault},
        {"IS", kOptInDefault},
        {"LI", kOptInDefault},
        {"\u3000GB\uFEFF", kOptInDefault},
        {"\t\v\f\r\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205FFR\u2005", kOptInDefault},
        {"US", kOptOutDefault},
        {"us ", kOptOutDefault},
        {"TR", kOptOutDefault},
        {"jp", kOptOutDefault},
        // The full upper-case mapping turns one letter into two.
        {"\u00DF", kOptOutDefault},
        {std::nullopt, kOptInDefault},
        {"", kOptInDefault},
        {"   ", kOptInDefault},
        {"USA", kOptInDefault},
        {"U1", kOptInDefault},
        {"D-", kOptInDefault},
        {"\u00C9S", kOptInDefault},
        {"419", kOptInDefault},
        {"D E", kOptInDefault},
        // A blank outside the 25 is not trimmed.
        {"\u200BUS", kOptInDefault},
        {"U\xff", kOptInDefault},
    };
    for (const auto& [region, expected] : cases) {
        SCOPED_TRACE(region.value_or("absent"));
        EXPECT_EQ(AnalyticsConsentPolicy::resolveInitial(region), expected);
        // With no stored choice the full resolution must agree with the initial one for every
        // region above.
        EXPECT_EQ(AnalyticsConsentPolicy::resolve(region, std::nullopt), expected);
    }
}

TEST(AnalyticsConsentPolicyTest, AChoiceDecidesEnabledUnderTheRegionsMode) {
    EXPECT_EQ(AnalyticsConsentPolicy::resolve("US", AnalyticsConsentChoice{false, 1}),
              (ResolvedAnalyticsConsent{.enabled = false, .mode = optOut, .source = userChoice}));
    EXPECT_EQ(AnalyticsConsentPolicy::resolve("FR", AnalyticsConsentChoice{true, 1}),
              (ResolvedAnalyticsConsent{.enabled = true, .mode = optIn, .source = userChoice}));
    // An absent region still gives the opt-in mode beside a choice. The version, 7 here and 1
    // above, does not affect the result.
    EXPECT_EQ(AnalyticsConsentPolicy::resolve(std::nullopt, AnalyticsConsentChoice{true, 7}),
              (ResolvedAnalyticsConsent{.enabled = true, .mode = optIn, .source = userChoice}));
}

TEST(AnalyticsConsentPolicyTest, OnlyAnOptInRegionsDefaultAsksTheUser) {
    // Runs through all eight combinations. Two of them prompt, those with opt-in and the region
    // default, and `enabled` makes no difference.
    for (const bool enabled : {false, true}) {
        for (const auto mode : {optIn, optOut}) {
            for (const auto source : {regionDefault, userChoice}) {
                const ResolvedAnalyticsConsent consent{
                    .enabled = enabled, .mode = mode, .source = source};
                EXPECT_EQ(AnalyticsConsentPolicy::shouldPrompt(consent),
                          mode == optIn && source == regionDefault)
                    << nlohmann::json(consent).dump();
            }
        }
    }
}

TEST(AnalyticsConsentPolicyTest, ValuesCodeToExactlyTheirKeys) {
    const ResolvedAnalyticsConsent consent{.enabled = true, .mode = optOut, .source = userChoice};
    EXPECT_EQ(nlohmann::json(consent),
              nlohmann::json::parse(R"({"enabled":true,"mode":"OPT_OUT","source":"USER_CHOICE"})"));
    // Comparing the dumped text also shows that there are no further members. The JSON object type
    // sorts its keys, so this order is stable.
    EXPECT_EQ(nlohmann::json(AnalyticsConsentChoice{true, 1}).dump(),
              R"({"enabled":true,"version":1})");
    domain::testing::expectEveryFieldCounts(
        consent,
        {domain::testing::vary("enabled", &ResolvedAnalyticsConsent::enabled, false),
         domain::testing::vary("mode", &ResolvedAnalyticsConsent::mode, optIn),
         domain::testing::vary("source", &ResolvedAnalyticsConsent::source, regionDefault)});
    // The version -9007199254740993 cannot be held exactly by a double, so a detour through
    // floating point would change it.
    domain::testing::expectEveryFieldCounts(
        AnalyticsConsentChoice{true, 1},
        {domain::testing::vary("enabled", &AnalyticsConsentChoice::enabled, false),
         domain::testing::vary("version", &AnalyticsConsentChoice::version,
                               std::int64_t{-9007199254740993})});
}

TEST(AnalyticsConsentPolicyTest, ReadingRefusesMissingAndMistypedMembers) {
    // Types are not converted: 1 is no boolean, and 1.0 and "1" are no version. The value
    // 9223372036854775808 is one above the signed 64-bit maximum and must be refused, not wrapped
    // round to a negative number.
    for (const char* text :
         {R"({"enabled":true})", R"({"version":1})", R"({"enabled":1,"version":1})",
          R"({"enabled":true,"version":1.0})", R"({"enabled":true,"version":"1"})",
          R"({"enabled":true,"version":9223372036854775808})", "[true,1]", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)nlohmann::json::parse(text).get<AnalyticsConsentChoice>(),
                     nlohmann::json::exception);
    }
    // The order of members does not matter, and an unknown member is ignored.
    EXPECT_EQ(nlohmann::json::parse(R"({"version":2,"enabled":false,"other":0})")
                  .get<AnalyticsConsentChoice>(),
              (AnalyticsConsentChoice{false, 2}));
    // The texts of the modes are case-sensitive, and a missing source is refused rather than given
    // a default.
    for (const char* text : {R"({"enabled":true,"mode":"opt_out","source":"USER_CHOICE"})",
                             R"({"enabled":true,"mode":"OPT_OUT"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)nlohmann::json::parse(text).get<ResolvedAnalyticsConsent>(),
                     nlohmann::json::exception);
    }
}

}  // namespace analytics_consent_policy_test
}  // namespace quorla::app_logic
