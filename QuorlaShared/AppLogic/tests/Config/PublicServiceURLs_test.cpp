/*
 * Checks the fixed public addresses against each other instead of against a literal host, because
 * the site's base may differ between builds. The base is cut out of the terms address, and the
 * privacy and guide pages are then expected beneath it. The guide's languages are compared with
 * the raw values of BootstrapLocale.
 */
#include "AppLogic/Config/PublicServiceURLs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic {
namespace public_service_urls_test {

// The address read back: https with a host, and none of the parts it must not have.
void expectHttpsAddress(const std::string& url) {
    SCOPED_TRACE(url);
    const auto parts = rpc_contract::parseUrlParts(url);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    ASSERT_TRUE(parts->host);
    EXPECT_FALSE(parts->host->empty());
    EXPECT_EQ(parts->fragment, std::nullopt);
}

// The public site's base, whatever the build's setting: terms without its path.
std::string publicSite() {
    const std::string& terms = PublicServiceURLs::terms();
    // Cuts by length without looking at the text, so the result is a base only if the address
    // really ends in "/terms". The first test asserts that ending.
    return terms.substr(0, terms.size() - std::string("/terms").size());
}

TEST(PublicServiceURLsTest, PagesLieOnThePublicSite) {
    ASSERT_TRUE(PublicServiceURLs::terms().ends_with("/terms"));

    expectHttpsAddress(PublicServiceURLs::terms());
    expectHttpsAddress(PublicServiceURLs::privacyPolicy());
    EXPECT_EQ(PublicServiceURLs::privacyPolicy(), publicSite() + "/privacy_policy");
}

TEST(PublicServiceURLsTest, TheReviewPageIsTheStorePageOnItsReviewView) {
    const std::string& review = PublicServiceURLs::appStoreReview();

    expectHttpsAddress(review);
    EXPECT_EQ(rpc_contract::parseUrlParts(review)->query, "action=write-review");
}

TEST(PublicServiceURLsTest, TheAIGuideHasOnePagePerLanguageAndJapaneseHasNoSegment) {
    const auto& guide = PublicServiceURLs::aiConnectionGuide();

    std::set<std::string> languages;
    // Taken from the enumeration, so a locale added there without a guide page makes the
    // comparison of the two sets fail.
    for (const auto language : domain::allRawValues<rpc_contract::BootstrapLocale>()) {
        languages.emplace(language);
    }
    std::set<std::string> keys;
    for (const auto& [language, url] : guide) {
        keys.insert(language);
        SCOPED_TRACE(language);
        expectHttpsAddress(url);
        // Japanese is the language without a segment: "pt-BR" gives the base plus "/pt-BR/ai",
        // "ja" the base plus "/ai".
        EXPECT_EQ(url, publicSite() + (language == "ja" ? "" : "/" + language) + "/ai");
    }
    EXPECT_EQ(keys, languages);
    // The sets would still agree if a language vanished from both sides; the fixed count notices
    // that.
    EXPECT_EQ(guide.size(), 16u);
    EXPECT_EQ(guide.at("pt-BR"), publicSite() + "/pt-BR/ai");
    EXPECT_EQ(guide.at("ja"), publicSite() + "/ai");
}

}  // namespace public_service_urls_test
}  // namespace quorla::app_logic
