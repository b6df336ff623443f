/*
 * Checks that the analytics context joins the client's fixed metadata with the workspace, user and
 * locale known at the moment of the call. Each row pairs its inputs with the whole expected
 * context, so a field that is dropped or swapped fails the comparison.
 */
#include "Quorla/QuorlaApp/LaunchAnalyticsContext.h"

#include <gtest/gtest.h>

namespace quorla::app {
namespace launch_analytics_context_test {

using app_logic::ClientMetadata;
using app_logic::ProductAnalyticsContext;
using app_logic::ProductAnalyticsPlatform;

// Only the platform and the OS vary between rows. The installation ID is given in upper case while
// the expected contexts hold it in lower case, so the rows also cover that change of case.
ClientMetadata metadataFor(const std::string& platform, const std::string& os) {
    const auto metadata =
        ClientMetadata::create({.appVersion = "2.4.1",
                                .buildNumber = "318",
                                .os = os,
                                .osVersion = "14.5",
                                .deviceModel = "Desktop",
                                .timezone = "UTC",
                                .deviceLanguage = "en-US",
                                .appLanguage = "en",
                                .installationId = "3F2504E0-4F89-41D3-9A0C-0305E82C3301",
                                .platform = platform});
    EXPECT_TRUE(metadata.has_value());
    return *metadata;
}

TEST(LaunchAnalyticsContextTest, CarriesTheMetadataAndTheFactsOfTheMoment) {
    struct Case {
        const char* name;
        ClientMetadata metadata;
        std::optional<std::string> workspaceID;
        std::optional<std::string> userID;
        ProductAnalyticsContext context;
    };
    // The app version fills two fields, appVersion and runtimeVersion, both "2.4.1", and the build
    // number "318" becomes buildVersion. The locale is "ja", from the AppLocale argument, although
    // the metadata's appLanguage is "en". An absent workspace or user stays absent rather than
    // becoming an empty string.
    const Case cases[] = {
        {"signed in with a ready account",
         metadataFor("macos", "macOS"),
         "w1",
         "u1",
         {.appVersion = "2.4.1",
          .buildVersion = "318",
          .firebaseUserID = "u1",
          .installationID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
          .locale = "ja",
          .platform = ProductAnalyticsPlatform::macos,
          .runtimeVersion = "2.4.1",
          .workspaceID = "w1"}},
        {"before sign-in, another platform",
         metadataFor("ios", "iOS"),
         std::nullopt,
         std::nullopt,
         {.appVersion = "2.4.1",
          .buildVersion = "318",
          .firebaseUserID = std::nullopt,
          .installationID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
          .locale = "ja",
          .platform = ProductAnalyticsPlatform::ios,
          .runtimeVersion = "2.4.1",
          .workspaceID = std::nullopt}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(
            launchAnalyticsContext(row.metadata, row.workspaceID, row.userID, l10n::AppLocale::ja),
            row.context);
    }
}

}  // namespace launch_analytics_context_test
}  // namespace quorla::app
