/*
 * Tests how RuntimeConfig::create judges its five input values and how webOrigin decides what a
 * canonical origin is. The server and the invitation origin are required and end in an error when
 * bad, with the server judged first. The other three are optional and merely drop out. The
 * attachment origin also drops out when it equals the origin of the public assets.
 */
#include "AppLogic/Config/RuntimeConfig.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

// The five hosts all differ, so a value landing in the wrong member is noticed, and the attachment
// origin is not dropped for matching the public assets. Tests change one or two members of this
// base.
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
    // Nothing is normalised on the caller's behalf: an upper-case letter, a trailing slash, the
    // default port 443 or a leading space is enough for refusal, although a URL parser would
    // accept such a text.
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
        // Bad as well, so that the expected server error also proves which of the two is judged
        // first.
        input.invitationWebOrigin = "https://invite.example.com/join";
        EXPECT_EQ(RuntimeConfig::create(input).error(), RuntimeConfigError::invalidServerBaseURL);
    }
    auto input = validConfigInput();
    // A port other than the scheme's default belongs to the origin and is kept.
    input.serverBaseURL = "https://example.com:8443";
    EXPECT_EQ(RuntimeConfig::create(input)->serverBaseURL, "https://example.com:8443");
}

TEST(RuntimeConfigTest, ABadInvitationOriginFailsButOtherBadValuesAreLeftOut) {
    auto input = validConfigInput();
    input.invitationWebOrigin = "https://invite.example.com/join";
    EXPECT_EQ(RuntimeConfig::create(input).error(), RuntimeConfigError::invalidInvitationWebOrigin);

    input = validConfigInput();
    // A trailing slash suffices to lose an optional value, and the configuration as a whole still
    // succeeds.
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
    // The comparison is looser than the check for a canonical origin. An address with the path
    // "/assets/" is no valid public assets value, yet its origin still equals the attachment
    // origin and removes it. A blob address takes the origin of the http or https address inside
    // it, with letter case and leading space ignored, while one around ftp has no origin that
    // could match.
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

TEST(RuntimeConfigTest, WebOriginAcceptsOnlyCanonicalOrigins) {
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {"https://[::1]:8443", "https://[::1]:8443"},
        {"https://[::0:1]", std::nullopt},
        {"https://0x7f.1", std::nullopt},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://localhost:80", std::nullopt},
        {"http://localhost/", std::nullopt},
        {"HTTP://localhost", std::nullopt},
        {"http://example.com", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, origin] : cases) {
        SCOPED_TRACE(text.value_or("absent"));
        EXPECT_EQ(RuntimeConfig::webOrigin(text), origin);
    }
}

TEST(RuntimeConfigTest, EveryValueMayBePlainHttpToALoopbackHost) {
    const RuntimeConfigInput input{
        .serverBaseURL = "http://127.0.0.1:8080",
        .publicAssetsBaseURL = "http://localhost:9001",
        .attachmentDeliveryBaseURL = "http://localhost:9002",
        .legacyMigrationUniversalLinkOrigin = "http://[::1]:9003",
        .invitationWebOrigin = "http://127.0.0.1:9000",
    };

    const auto config = RuntimeConfig::create(input);

    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->serverBaseURL, "http://127.0.0.1:8080");
    EXPECT_EQ(config->publicAssetsBaseURL, "http://localhost:9001");
    EXPECT_EQ(config->attachmentDeliveryBaseURL, "http://localhost:9002");
    EXPECT_EQ(config->legacyMigrationUniversalLinkOrigin, "http://[::1]:9003");
    EXPECT_EQ(config->invitationWebOrigin, "http://127.0.0.1:9000");

    auto publicAssets = input;
    publicAssets.publicAssetsBaseURL = "blob:http://localhost:9002/x";
    EXPECT_EQ(RuntimeConfig::create(publicAssets)->attachmentDeliveryBaseURL, std::nullopt);
    auto invitation = input;
    // Plain http is allowed because of the loopback host, so with another host the same scheme is
    // refused.
    invitation.invitationWebOrigin = "http://invite.example.com";
    EXPECT_EQ(RuntimeConfig::create(invitation).error(),
              RuntimeConfigError::invalidInvitationWebOrigin);
}

}  // namespace
}  // namespace quorla::app_logic
