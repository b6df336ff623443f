/*
 * Decodes an attribution response body into a payload and turns that payload into an install
 * attribution. Decoding is strict about the body and its truth value but lenient about
 * identifiers, which become absent when unusable. The second step then decides which identifiers
 * survive. The tests cover the two steps separately, so the second one starts from payloads built
 * by hand.
 */
#include "AppLogic/Advertising/AppleAdsInstallAttributionLogic.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace apple_ads_install_attribution_logic_test {

using AppleAdsInstallAttributionLogic::decodePayload;
using AppleAdsInstallAttributionLogic::installAttribution;
using AppleAdsInstallAttributionLogic::Payload;

// The campaign decoded from a body whose "campaignId" holds `value` as JSON.
std::optional<std::string> campaignOf(const std::string& value) {
    // The value is pasted into the body as it stands, so a case for a JSON string brings its own
    // quotes. The payload must decode even when the identifier is unusable.
    const auto payload = decodePayload(R"({"attribution":true,"campaignId":)" + value + "}");
    EXPECT_TRUE(payload.has_value()) << value;
    return payload ? payload->campaignId : std::nullopt;
}

TEST(AppleAdsInstallAttributionLogicTest, IdentifiersAreSigned64BitIntegersAsDecimalText) {
    struct Case {
        const char* json;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"1234567890", "1234567890"},
        {"-7", "-7"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {R"("42")", "42"},
        {R"("+0042")", "42"},
        {R"("-0042")", "-42"},
        {R"("-0")", "0"},
        {R"("-9223372036854775808")", "-9223372036854775808"},
        {R"("9223372036854775808")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("12a")", std::nullopt},
        {R"("+")", std::nullopt},
        {R"("-")", std::nullopt},
        {R"("+-5")", std::nullopt},
        {R"("--5")", std::nullopt},
        {R"(" 5")", std::nullopt},
        {R"("5 ")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {R"("\u0665")", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"[1]", std::nullopt},
        {R"({"id":1})", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(campaignOf(json), expected);
    }
}

TEST(AppleAdsInstallAttributionLogicTest, APayloadNeedsAnObjectWithATruthValuedAttribution) {
    // The attribution must be a JSON boolean, so 1 and "true" are refused. One body lacks its
    // closing brace. The last holds a byte that is not valid UTF-8 and refuses the whole body, not
    // just the identifier.
    const char* const refused[] = {
        "",
        "not json",
        "[]",
        "null",
        "true",
        "{}",
        R"({"attribution":null})",
        R"({"attribution":"true"})",
        R"({"attribution":1})",
        R"({"attribution":true)",
        "{\"attribution\":true,\"campaignId\":\"\xff\"}",
    };
    for (const char* body : refused) {
        SCOPED_TRACE(body);
        EXPECT_EQ(decodePayload(body), std::nullopt);
    }

    // False is a valid answer, not a decoding failure. The unusable campaign "x" is dropped alone,
    // the ad group 7 survives as text, and the unknown member is ignored.
    EXPECT_EQ(decodePayload(R"({"attribution":false,"orgId":1,"campaignId":"x","adGroupId":7})"),
              (Payload{.attribution = false, .adGroupId = "7"}));
    // A null keyword reads the same as a missing one.
    EXPECT_EQ(decodePayload(R"({"attribution":true,"campaignId":1234567890,"adGroupId":"42",)"
                            R"("keywordId":null})"),
              (Payload{.attribution = true, .campaignId = "1234567890", .adGroupId = "42"}));
}

TEST(AppleAdsInstallAttributionLogicTest, AnAttributionCarriesItsIdentifiersOnlyWithACampaign) {
    struct Case {
        const char* name;
        Payload payload;
        std::optional<ProductInstallAttribution> expected;
    };
    // Without a campaign the attribution still exists and names its media source, but ad group 7
    // and keyword 8 are dropped. When the payload is not attributed there is no attribution at
    // all, whatever identifiers it holds.
    const Case cases[] = {
        {"not attributed, identifiers dropped",
         {.attribution = false, .campaignId = "1", .adGroupId = "2", .keywordId = "3"},
         std::nullopt},
        {"attributed with a campaign",
         {.attribution = true, .campaignId = "1", .adGroupId = "2", .keywordId = "3"},
         ProductInstallAttribution{ProductAdMediaSource::appleAds, "1", "2", "3"}},
        {"attributed with a campaign alone",
         {.attribution = true, .campaignId = "1"},
         ProductInstallAttribution{ProductAdMediaSource::appleAds, "1", std::nullopt,
                                   std::nullopt}},
        {"attributed without a campaign drops the ad group and keyword",
         {.attribution = true, .adGroupId = "7", .keywordId = "8"},
         ProductInstallAttribution{ProductAdMediaSource::appleAds, std::nullopt, std::nullopt,
                                   std::nullopt}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(installAttribution(row.payload), row.expected);
    }
}

}  // namespace apple_ads_install_attribution_logic_test
}  // namespace quorla::app_logic
