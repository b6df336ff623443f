/*
 * Checks the set of opt-in region codes and the test for anything but capital letters.
 */
#include "AppLogic/Analytics/AnalyticsConsentRegions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

TEST(AnalyticsConsentRegionsTest, HoldsTheOptInRegionsOnly) {
    for (const auto* code : {"DE", "GB", "UK", "CH", "IS", "LI", "NO", "AT", "SE"}) {
        EXPECT_TRUE(optInRegionCodes().contains(code)) << code;
    }
    // The lookup is exact, so a caller must trim and upper-case first.
    for (const auto* code : {"US", "JP", "EU", "de", "DE "}) {
        EXPECT_FALSE(optInRegionCodes().contains(code)) << code;
    }
    // Adding or dropping a code has to change this number too.
    EXPECT_EQ(optInRegionCodes().size(), 33u);
}

TEST(AnalyticsConsentRegionsTest, ContainsNonCapitalLetterLooksAtEveryByte) {
    // "@" and "[" border A to Z in ASCII. Empty text gives false, so length needs its own check.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"de", true}, {"D1", true},  {"\u00c4", true}, {"D E", true},
        {"@[", true}, {"DE", false}, {"", false},      {"AZ", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(containsNonCapitalLetter(text), expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
