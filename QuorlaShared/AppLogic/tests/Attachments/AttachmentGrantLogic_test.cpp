/*
 * Checks how an issued grant is turned into download headers or refused, and which download URLs
 * are accepted for an origin, workspace and attachment. The fixture holds one valid grant together
 * with the metadata and workspace it was issued for; each test copies the grant and changes one
 * aspect, so a refusal can be put down to that change. The URL tests call safeDownloadURL
 * directly, without a grant.
 */
#include "AppLogic/Attachments/AttachmentGrantLogic.h"

#include <string>

#include <gtest/gtest.h>

#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"

namespace quorla::app_logic {
namespace attachment_grant_logic_test {

using Failure = AttachmentGrantFailure;
namespace Grant = AttachmentGrantLogic;

constexpr char kOrigin[] = "https://cdn.example.com";
// Milliseconds, and a whole number of seconds, so kNow / 1000 loses nothing and a grant with that
// expiry ends exactly at kNow.
constexpr std::int64_t kNow = 1'700'000'000'000;

class AttachmentGrantLogicTest : public ::testing::Test {
protected:
    AttachmentCacheMetadata metadata = testing::sampleMetadata('a', 2048);
    // The space makes percent-encoding matter: the URL has to carry it as %20.
    domain::WorkspaceId workspaceId{"w x"};
    // Built from `metadata`, which must stay declared above it because members are initialised in
    // declaration order. The expiry lies 60 seconds after kNow.
    IssuedWorkspaceAttachmentGrant grant{
        .metadata = metadata,
        .authorizationScheme = "Bearer",
        .downloadURL =
            std::string(kOrigin) + "/workspaces/w%20x/attachments/" + metadata.attachmentId.value,
        .expiresAt = {kNow / 1000 + 60, 0},
        .grantToken = "aa.bb.cc",
        .resourceToken = "r-1.r_2.r3"};

    // Compares with the fixture's own metadata and workspace, so callers vary only the grant, the
    // origin or the time.
    [[nodiscard]] std::expected<std::map<std::string, std::string>, Failure> validate(
        const IssuedWorkspaceAttachmentGrant& issued, std::optional<std::string> origin = kOrigin,
        std::int64_t now = kNow) const {
        return Grant::validate(issued, metadata, workspaceId, origin, now);
    }
};

TEST_F(AttachmentGrantLogicTest, TurnsAGoodGrantIntoTheDownloadHeaders) {
    const auto headers = validate(grant);

    ASSERT_TRUE(headers);
    EXPECT_EQ(*headers, (std::map<std::string, std::string>{
                            {"Authorization", "Bearer aa.bb.cc"},
                            {"X-Task-App-Attachment-Resource", "r-1.r_2.r3"}}));
    EXPECT_EQ(domain::toRawValue(Failure::serverMetadataMismatch), "SERVER_METADATA_MISMATCH");
}

TEST_F(AttachmentGrantLogicTest, RefusesGrantsInTheOrderOfItsChecks) {
    struct Case {
        const char* name;
        std::function<void(IssuedWorkspaceAttachmentGrant&, AttachmentCacheMetadata&)> change;
        std::optional<std::string> origin = kOrigin;
        Failure expected;
    };
    // Changes both records alike. They still agree, so a refusal comes from the size itself: 0 is
    // too small and 20971521 is one byte over 20 MiB.
    const auto sized = [](std::int64_t size) {
        return [size](IssuedWorkspaceAttachmentGrant& issued, AttachmentCacheMetadata& expected) {
            expected.byteSize = size;
            issued.metadata.byteSize = size;
        };
    };
    const auto expiringAt = [](std::int64_t seconds, std::int64_t nanoseconds) {
        return [=](IssuedWorkspaceAttachmentGrant& issued, AttachmentCacheMetadata&) {
            issued.expiresAt = {seconds, nanoseconds};
        };
    };
    // Adapts a change that needs only the grant to the two-argument form of Case.
    const auto changed = [](auto field) {
        return [field](IssuedWorkspaceAttachmentGrant& issued, AttachmentCacheMetadata&) {
            field(issued);
        };
    };
    // An expired grant without an origin answers grantExpired, while a valid one answers
    // configuration, so expiry is checked before the origin. An expiry equal to now already counts
    // as expired. 9007199254741 seconds give 9007199254741000 ms, just above 2^53 - 1 =
    // 9007199254740991. The long token has 2 + 8189 + 2 = 8193 bytes.
    const Case cases[] = {
        {"record of 0 bytes", sized(0), kOrigin, Failure::serverMetadataMismatch},
        {"record of 20971521 bytes", sized(20971521), kOrigin, Failure::serverMetadataMismatch},
        {"another hash", changed([](auto& g) { g.metadata.contentHash.value += "0"; }), kOrigin,
         Failure::serverMetadataMismatch},
        {"expired without an origin", expiringAt(kNow / 1000 - 1, 0), std::nullopt,
         Failure::grantExpired},
        {"expiring this millisecond", expiringAt(kNow / 1000, 0), kOrigin, Failure::grantExpired},
        {"expiry overflowing 64 bits", expiringAt(std::numeric_limits<std::int64_t>::max(), 0),
         kOrigin, Failure::grantExpired},
        {"expiry beyond 2^53 - 1 ms", expiringAt(9007199254741, 0), kOrigin, Failure::grantExpired},
        {"valid without an origin", [](auto&, auto&) {}, std::nullopt, Failure::configuration},
        {"scheme bearer", changed([](auto& g) { g.authorizationScheme = "bearer"; }), kOrigin,
         Failure::unexpected},
        {"token of 8193 bytes",
         changed([](auto& g) { g.grantToken = "a." + std::string(8189, 'b') + ".c"; }), kOrigin,
         Failure::unexpected},
        {"token of two segments", changed([](auto& g) { g.grantToken = "aa.bb"; }), kOrigin,
         Failure::unexpected},
        {"resource token with an empty segment",
         changed([](auto& g) { g.resourceToken = "aa..cc"; }), kOrigin, Failure::unexpected},
        {"another URL", changed([](auto& g) { g.downloadURL += "/"; }), kOrigin,
         Failure::unexpected},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Fresh copies for each case keep one change from leaking into the next.
        auto issued = grant;
        auto expected = metadata;
        each.change(issued, expected);

        EXPECT_EQ(Grant::validate(issued, expected, workspaceId, each.origin, kNow),
                  std::unexpected(each.expected));
    }
}

TEST_F(AttachmentGrantLogicTest, ReadsTheExpiryInWholeMillisecondsAndAcceptsTheLongestToken) {
    auto issued = grant;
    // 999999999 ns count as 999 ms, the rest being cut off, so the grant is good at kNow + 998 and
    // expired at kNow + 999.
    issued.expiresAt = {kNow / 1000, 999999999};
    EXPECT_TRUE(validate(issued, kOrigin, kNow + 998));
    EXPECT_EQ(validate(issued, kOrigin, kNow + 999), std::unexpected(Failure::grantExpired));
    // 1000000 ns are exactly 1 ms, which is enough to be valid at kNow. A negative current time is
    // refused although the expiry lies far after it.
    issued.expiresAt = {kNow / 1000, 1000000};
    EXPECT_TRUE(validate(issued, kOrigin, kNow));
    EXPECT_EQ(validate(issued, kOrigin, -1), std::unexpected(Failure::grantExpired));
    // 2 + 8188 + 2 = 8192 bytes, the longest token accepted.
    issued.grantToken = "a." + std::string(8188, 'b') + ".c";
    EXPECT_TRUE(validate(issued, kOrigin, kNow));
}

TEST(AttachmentGrantLogicURLTest, AcceptsExactlyTheExpectedDownloadURL) {
    const std::string path = "/workspaces/w%20x/attachments/id-1";
    const std::string good = std::string(kOrigin) + path;
    EXPECT_TRUE(Grant::safeDownloadURL(good, kOrigin, "w x", "id-1"));
    // Several of these would reach the same place in a URL parser, such as the explicit port 443,
    // the empty query or the upper-case host. They are refused all the same, because the text has
    // to match the expected URL exactly.
    for (const auto& refused :
         {std::string("https://cdn.example.com:443") + path, good + "?", good + "#", good + "/",
          "http://cdn.example.com" + path, "https://CDN.example.com" + path,
          "https://user@cdn.example.com" + path,
          std::string("https://cdn.example.com") + "/workspaces/w x/attachments/id-1",
          std::string("https://cdn.example.com") + "/workspaces/w%20x/attachments/id-2"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Grant::safeDownloadURL(refused, kOrigin, "w x", "id-1"));
    }
    // The workspace is encoded as UTF-8 bytes, so U+00E9 becomes %C3%A9. A slash inside it becomes
    // %2F and cannot start a new path segment, while ~*'() stay as they are. A port other than the
    // default belongs to the origin and is kept.
    EXPECT_TRUE(
        Grant::safeDownloadURL("https://h.example:8443/workspaces/%C3%A9%2F~*'()/"
                               "attachments/a",
                               "https://h.example:8443", "\u00e9/~*'()", "a"));
}

TEST(AttachmentGrantLogicURLTest, TakesPlainHttpOnlyFromThisDevice) {
    const std::string path = "/workspaces/w/attachments/a";
    EXPECT_TRUE(
        Grant::safeDownloadURL("http://127.0.0.1:8080" + path, "http://127.0.0.1:8080", "w", "a"));
    EXPECT_TRUE(Grant::safeDownloadURL("http://localhost" + path, "http://localhost", "w", "a"));
    struct Case {
        std::string url;
        std::string origin;
    };
    // In the first two cases URL and origin agree, so it is the origin that is refused: a public
    // host over plain http, and a loopback address with the default port spelled out. The others
    // differ from their origin in the scheme or in its letter case.
    for (const Case& refused : {
             Case{"http://cdn.example.com" + path, "http://cdn.example.com"},
             Case{"http://127.0.0.1:80" + path, "http://127.0.0.1:80"},
             Case{"http://127.0.0.1:8080" + path, "https://127.0.0.1:8080"},
             Case{"https://127.0.0.1:8080" + path, "http://127.0.0.1:8080"},
             Case{"HTTP://127.0.0.1:8080" + path, "http://127.0.0.1:8080"},
         }) {
        SCOPED_TRACE(refused.url);
        EXPECT_FALSE(Grant::safeDownloadURL(refused.url, refused.origin, "w", "a"));
    }
}

}  // namespace attachment_grant_logic_test
}  // namespace quorla::app_logic
