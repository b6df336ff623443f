/*
 * Checks how a guide image is chosen from a list of assets and how such an asset is written to and
 * read from JSON. Resolution narrows the assets by key, version, platform and acceptable URL, then
 * tries the full locale, its language and finally English. Results are compared with a position in
 * the input list, which shows both the fallback order and the preference for earlier assets. The
 * JSON tests take a valid asset through encoding and decoding, then alter one key at a time to
 * show what decoding refuses.
 */
#include "AppLogic/OnboardingGuide/OnboardingGuideLogic.h"
#include "Domain/Core/Json.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

const domain::OnboardingGuideReference kGuide{.key = domain::CanonicalText{"welcome"},
                                              .version = 1};

// Defaults match kGuide and the iOS platform used by the resolve tests, so a case states just the
// property that it varies. An empty url selects the default HTTPS address.
PublicOnboardingGuideAsset asset(const std::string& locale, const std::string& url = "",
                                 double version = 1,
                                 OnboardingGuidePlatform platform = OnboardingGuidePlatform::ios) {
    return PublicOnboardingGuideAsset{
        .key = "welcome",
        .version = version,
        .platform = platform,
        .locale = locale,
        .publicURL = url.empty() ? "https://cdn.example/guide.png" : url};
}

struct ResolveCase {
    std::string name;
    std::string locale;
    std::vector<PublicOnboardingGuideAsset> assets;
    // The position of the chosen asset, or none.
    std::optional<std::size_t> chosen;
};

TEST(OnboardingGuideLogicTest, ResolveFallsBackFromLocaleToLanguageToEnglish) {
    // The locale rank outweighs list order: for "pt-BR" with assets "pt" and "pt-br", position 1
    // wins because the full locale is tried first. Order decides only between assets of equal
    // rank. Matching ignores case and treats "zh_Hant" and "zh-hant" as the same. An asset with a
    // refused URL is passed over as if absent, so "zh-hant" with "?q" gives way to the plain "zh"
    // asset at position 1.
    const std::vector<ResolveCase> cases = {
        {"full locale", "zh_Hant", {asset("en"), asset("zh-hant")}, 1},
        {"language", "zh_Hant", {asset("zh"), asset("en")}, 0},
        {"english", "zh_Hant", {asset("en")}, 0},
        {"nothing", "zh_Hant", {asset("ja")}, std::nullopt},
        {"asset locale trimmed and folded", "ja", {asset(" EN ")}, 0},
        {"trimmed ideographic space and BOM", "\u3000ja\ufeff", {asset("\u00a0JA\u2028")}, 0},
        {"U+0085 is not trimmed", "ja", {asset("\u0085ja")}, std::nullopt},
        {"empty locale tries english alone", "", {asset("ja"), asset("en")}, 1},
        {"other version", "en", {asset("en", "", 2)}, std::nullopt},
        {"other platform",
         "en",
         {asset("en", "", 1, OnboardingGuidePlatform::android)},
         std::nullopt},
        {"earlier asset wins", "en", {asset("en", "https://a/1"), asset("en", "https://a/2")}, 0},
        {"full locale beats earlier language", "pt-BR", {asset("pt"), asset("pt-br")}, 1},
        {"query skipped", "en", {asset("en", "https://a/i?x=1"), asset("en", "https://a/j")}, 1},
        {"http skipped", "en", {asset("en", "http://a/i"), asset("en", "https://a/j")}, 1},
        {"fragment skipped", "en", {asset("en", "https://a/i#f")}, std::nullopt},
        {"user skipped", "en", {asset("en", "https://u:p@a/i")}, std::nullopt},
        {"empty query allowed", "en", {asset("en", "https://a/i?")}, 0},
        {"skipped full locale falls back",
         "zh-Hant",
         {asset("zh-hant", "https://a/i?q"), asset("zh")},
         1},
    };
    for (const auto& [name, locale, assets, chosen] : cases) {
        SCOPED_TRACE(name);
        const auto resolved =
            OnboardingGuideLogic::resolve(assets, kGuide, locale, OnboardingGuidePlatform::ios);
        // Stops the test on a mismatch, because the checks below dereference the result whenever a
        // position is expected.
        ASSERT_EQ(resolved.has_value(), chosen.has_value());
        if (chosen) {
            // The URL tells apart assets that share a locale, as in the "earlier asset wins" row.
            EXPECT_EQ(resolved->publicURL, assets[*chosen].publicURL);
            EXPECT_EQ(resolved->locale, assets[*chosen].locale);
        }
    }
}

TEST(OnboardingGuideLogicTest, KeyIsComparedByItsBytes) {
    // This key spells the last letter as "e" plus a combining accent, bytes 65 CC 81 in UTF-8,
    // while the asset below uses the single code point, bytes C3 A9. They look alike but must not
    // match, so no Unicode normalization may happen during the comparison.
    const domain::OnboardingGuideReference decomposed{
        .key = domain::CanonicalText{"caf\u0065\u0301"}, .version = 1};
    auto composed = asset("en");
    composed.key = "caf\u00e9";

    EXPECT_EQ(
        OnboardingGuideLogic::resolve({composed}, decomposed, "en", OnboardingGuidePlatform::ios),
        std::nullopt);
}

TEST(OnboardingGuideLogicTest, ResolvePlatformTakesOnlyTheExactRawValues) {
    EXPECT_EQ(OnboardingGuideLogic::resolvePlatform("ios"), OnboardingGuidePlatform::ios);
    EXPECT_EQ(OnboardingGuideLogic::resolvePlatform("android"), OnboardingGuidePlatform::android);
    // Unlike locales, platform names are neither trimmed nor case-folded, and an absent value
    // gives no platform instead of a default.
    for (const auto& text : {std::optional<std::string>("iOS"), std::optional<std::string>(" ios"),
                             std::optional<std::string>(""), std::optional<std::string>()}) {
        EXPECT_EQ(OnboardingGuideLogic::resolvePlatform(text), std::nullopt);
    }
}

TEST(PublicOnboardingGuideAssetTest, CodesItsKeysAndLeavesDeliveryOutOfEquality) {
    const auto original = asset("ja", "https://a/i", 2.5, OnboardingGuidePlatform::android);
    const nlohmann::json json = original;

    // Pins the stored key names, including "publicUrl" for the publicURL member, and the constant
    // "delivery" entry, for which the builder above sets no member. The version 2.5 shows that
    // fractions survive.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"delivery":"PUBLIC_R2","key":"welcome","version":2.5,
        "platform":"android","locale":"ja","publicUrl":"https://a/i"})"));
    EXPECT_EQ(json.get<PublicOnboardingGuideAsset>(), original);
    // Changing only the URL must make the assets unequal, so the round trip above does prove that
    // the URL was decoded.
    auto otherUrl = original;
    otherUrl.publicURL = "https://a/j";
    EXPECT_NE(otherUrl, original);
}

TEST(PublicOnboardingGuideAssetTest, DecodingRefusesUnknownRawValuesAndMissingKeys) {
    // Each variant is a separate copy of the same valid JSON, so a refusal can come only from the
    // one key that was changed.
    const auto valid = nlohmann::json(asset("ja"));
    auto unknownDelivery = valid;
    unknownDelivery["delivery"] = "PUBLIC_S3";
    auto unknownPlatform = valid;
    unknownPlatform["platform"] = "iOS";
    auto missingLocale = valid;
    missingLocale.erase("locale");
    auto withExtra = valid;
    withExtra["extra"] = 1;

    // Unknown raw values and missing keys raise different exception types. Code that catches them
    // must handle both, for instance through their common base nlohmann::json::exception.
    EXPECT_THROW(static_cast<void>(unknownDelivery.get<PublicOnboardingGuideAsset>()),
                 nlohmann::json::other_error);
    EXPECT_THROW(static_cast<void>(unknownPlatform.get<PublicOnboardingGuideAsset>()),
                 nlohmann::json::other_error);
    EXPECT_THROW(static_cast<void>(missingLocale.get<PublicOnboardingGuideAsset>()),
                 nlohmann::json::out_of_range);
    // Extra keys are ignored, so JSON that gains a field still decodes to the same asset.
    EXPECT_EQ(withExtra.get<PublicOnboardingGuideAsset>(), asset("ja"));
}

}  // namespace
}  // namespace quorla::app_logic
