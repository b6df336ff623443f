#include "AppLogic/Config/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

RuntimeConfigInput validConfigInput() {
    return {
        .serverBaseURL = "https://api.example.com",
        .publicAssetsBaseURL = "https://assets.example.com",
        .attachmentDeliveryBaseURL = "https://files.example.com",
        .legacyMigrationUniversalLinkOrigin = "https://legacy.example.com",
        .invitationWebOrigin = "https://invite.example.com",
    };
}

TEST(RuntimeConfigTest, KeepsCanonicalOrigins) {
    EXPECT_EQ(RuntimeConfig::create(validConfigInput()),
              (RuntimeConfig{
                  .serverBaseURL = "https://api.example.com",
                  .publicAssetsBaseURL = "https://assets.example.com",
                  .attachmentDeliveryBaseURL = "https://files.example.com",
                  .legacyMigrationUniversalLinkOrigin = "https://legacy.example.com",
                  .invitationWebOrigin = "https://invite.example.com",
              }));
}

TEST(RuntimeConfigTest, TheServerBaseURLMustBeWrittenExactlyAsItsOrigin) {
    for (const auto& server :
         {std::optional<std::string>(), std::optional<std::string>("https://example.com/"),
          std::optional<std::string>("http://example.com"),
          std::optional<std::string>("HTTPS://example.com"),
          std::optional<std::string>("https://Example.com"),
          std::optional<std::string>("https://example.com:443"),
          std::optional<std::string>("https://example.com/api"),
          std::optional<std::string>(" https://example.com")}) {
        SCOPED_TRACE(server.value_or("absent"));
        auto input = validConfigInput();
        input.serverBaseURL = server;
        input.invitationWebOrigin = "https://invite.example.com/join";
        EXPECT_EQ(RuntimeConfig::create(input).error(), RuntimeConfigError::invalidServerBaseURL);
    }
    auto input = validConfigInput();
    input.serverBaseURL = "https://example.com:8443";
    EXPECT_EQ(RuntimeConfig::create(input)->serverBaseURL, "https://example.com:8443");
}

TEST(RuntimeConfigTest, ABadInvitationOriginFailsButOtherBadValuesAreLeftOut) {
    auto input = validConfigInput();
    input.invitationWebOrigin = "https://invite.example.com/join";
    EXPECT_EQ(RuntimeConfig::create(input).error(), RuntimeConfigError::invalidInvitationWebOrigin);

    input = validConfigInput();
    input.publicAssetsBaseURL = "https://assets.example.com/";
    input.legacyMigrationUniversalLinkOrigin = "ftp://legacy.example.com";
    input.attachmentDeliveryBaseURL.reset();
    const auto config = RuntimeConfig::create(input);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->publicAssetsBaseURL, std::nullopt);
    EXPECT_EQ(config->legacyMigrationUniversalLinkOrigin, std::nullopt);
    EXPECT_EQ(config->attachmentDeliveryBaseURL, std::nullopt);
}

TEST(RuntimeConfigTest, TheAttachmentOriginDropsOutWhenItIsThePublicAssetsOrigin) {
    struct Case {
        std::optional<std::string> publicAssets;
        bool attachmentKept;
    };
    const std::vector<Case> cases = {
        {"https://files.example.com", false},
        {"https://files.example.com/assets/", false},
        {"blob:https://files.example.com", false},
        {" BLOB:https://files.example.com/x", false},
        {"blob:ftp://files.example.com", true},
        {"https://assets.example.com", true},
        {std::nullopt, true},
    };
    for (const auto& [publicAssets, attachmentKept] : cases) {
        SCOPED_TRACE(publicAssets.value_or("absent"));
        auto input = validConfigInput();
        input.publicAssetsBaseURL = publicAssets;
        EXPECT_EQ(RuntimeConfig::create(input)->attachmentDeliveryBaseURL.has_value(),
                  attachmentKept);
    }
}

TEST(RuntimeConfigTest, HttpsOriginAcceptsOnlyCanonicalOrigins) {
    EXPECT_EQ(RuntimeConfig::httpsOrigin("https://[::1]:8443"), "https://[::1]:8443");
    EXPECT_EQ(RuntimeConfig::httpsOrigin("https://[::0:1]"), std::nullopt);
    EXPECT_EQ(RuntimeConfig::httpsOrigin("https://0x7f.1"), std::nullopt);
    EXPECT_EQ(RuntimeConfig::httpsOrigin(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
