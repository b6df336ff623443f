/*
 * Checks how an install attribution turns into analytics user properties and how its media source
 * is coded in JSON. A table pairs each attribution with the full property map it must give,
 * covering absent, empty, over-long and multi-byte identifiers. A second test fixes the raw values
 * of the media source in both directions.
 */
#include "AppLogic/Analytics/ProductInstallAttribution.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_install_attribution_test {

using Properties = std::map<std::string, std::string>;

TEST(ProductInstallAttributionTest, OnlyPresentIdentifiersWithinTheLimitBecomeProperties) {
    // This text is 36 characters but 72 bytes in UTF-8, so its case passes only while the limit of
    // 36 counts characters and not bytes.
    const std::string accented36 = [] {
        std::string text;
        for (int i = 0; i < 36; ++i) {
            text += "\u00e9";
        }
        return text;
    }();
    struct Case {
        const char* name;
        ProductInstallAttribution attribution;
        Properties expected;
    };
    const std::vector<Case> cases = {
        {"no identifiers",
         {ProductAdMediaSource::appleAds, std::nullopt, std::nullopt, std::nullopt},
         {{"ad_media_source", "apple_ads"}}},
        {"every identifier",
         {ProductAdMediaSource::googleAds, "c", "g", "k"},
         {{"ad_media_source", "google_ads"},
          {"ad_campaign", "c"},
          {"ad_group_id", "g"},
          {"ad_keyword_id", "k"}}},
        {"a campaign of 37 characters is dropped, the others are sent",
         {ProductAdMediaSource::appleAds, std::string(37, 'c'), "g", std::nullopt},
         {{"ad_media_source", "apple_ads"}, {"ad_group_id", "g"}}},
        {"36 characters and 36 two-byte scalars are sent",
         {ProductAdMediaSource::appleAds, std::string(36, 'c'), accented36, std::nullopt},
         {{"ad_media_source", "apple_ads"},
          {"ad_campaign", std::string(36, 'c')},
          {"ad_group_id", accented36}}},
        {"empty identifiers are dropped, a keyword of one space is sent untrimmed",
         {ProductAdMediaSource::appleAds, "", std::nullopt, " "},
         {{"ad_media_source", "apple_ads"}, {"ad_keyword_id", " "}}},
        {"an empty keyword is dropped",
         {ProductAdMediaSource::googleAds, "c", std::nullopt, ""},
         {{"ad_media_source", "google_ads"}, {"ad_campaign", "c"}}},
    };
    for (const auto& [name, attribution, expected] : cases) {
        SCOPED_TRACE(name);
        // The whole map is compared, so a property that should have been left out fails the case
        // just as a missing one does.
        EXPECT_EQ(attribution.userProperties(), expected);
    }
}

TEST(ProductInstallAttributionTest, TheMediaSourceCodesAsItsExactRawValue) {
    EXPECT_EQ(nlohmann::json("google_ads").get<ProductAdMediaSource>(),
              ProductAdMediaSource::googleAds);
    EXPECT_EQ(nlohmann::json(ProductAdMediaSource::appleAds), "apple_ads");
    // The raw value is matched with its case. Decoding an unknown spelling has to throw and must
    // not fall back to some default source.
    EXPECT_THROW((void)nlohmann::json("GOOGLE_ADS").get<ProductAdMediaSource>(),
                 nlohmann::json::exception);
}

}  // namespace product_install_attribution_test
}  // namespace quorla::app_logic
