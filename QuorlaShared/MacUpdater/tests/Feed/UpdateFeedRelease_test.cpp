// Reading a signed feed: the envelope, the signature before anything of the payload, then each
// field of the release.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MacUpdater/Feed/UpdateFeedRelease.h"
#include "MacUpdater/tests/Feed/UpdateFeedSigning.h"

namespace quorla::mac_updater {
namespace update_feed_release_test {

using testing::UpdateFeedSigningKey;
using testing::updateReleasePayload;
using Json = nlohmann::json;

// `count` scalars of three UTF-8 bytes each.
std::string updateFeedEuros(int count) {
    // Tells a limit in scalars from one in bytes: 64 of these are 192 bytes and 65 are 195, so a
    // byte limit of 64 would refuse both.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\u20ac";
    }
    return text;
}

TEST(UpdateFeedReleaseTest, AVerifiedPayloadReadsAsItsRelease) {
    const UpdateFeedSigningKey key;
    auto payload = updateReleasePayload("2.0.0-beta.1");
    payload["informationOnly"] = true;
    // A field the reader does not know must not refuse the release, so a later feed can carry more
    // than this version reads.
    payload["notes"] = "ignored";

    const auto release = verifiedUpdateRelease(key.feed(payload.dump()), key.publicKey());

    ASSERT_TRUE(release) << release.error();
    // Compared as a whole: the version with its pre-release part, the URL built from it, and the
    // length and digest that updateReleasePayload gives by default.
    EXPECT_EQ(
        *release,
        (UpdateFeedRelease{.version = *app_logic::AppSemanticVersion::parse("2.0.0-beta.1"),
                           .displayVersion = "2.0.0-beta.1",
                           .archiveURL = "https://downloads.example.com/quorla-2.0.0-beta.1.tar.gz",
                           .length = 3000000,
                           .sha256 = std::string(64, 'a'),
                           .informationOnly = true}));
}

// The error names the stage that refused: "feed" for an envelope that does not read, "signature"
// for one that does not verify, "release" for a verified payload that is no release.
TEST(UpdateFeedReleaseTest, AnEnvelopeThatDoesNotReadOrVerifyIsRefusedBeforeThePayload) {
    const UpdateFeedSigningKey key;
    // Not even JSON: a payload that would be read only after a verified signature.
    const std::string garbage = "not a release";
    const std::vector<std::uint8_t> garbageBytes(garbage.begin(), garbage.end());
    struct Case {
        const char* name;
        std::string feed;
        // A view is enough here because the errors are literals; the feeds are built at run time
        // and must be owned.
        std::string_view error;
    };
    // The payload is the same garbage in the signature rows and in the last one. Were it read
    // before the check, the rows of 63 bytes and of 64 zeros would say "release" instead of
    // "signature". 63 is one byte short of an Ed25519 signature, while 64 zeros have the right
    // size and still do not verify.
    const std::vector<Case> cases = {
        {"not JSON", "{", "feed"},
        {"an array", "[]", "feed"},
        {"no signature", Json{{"payload", domain::encodeBase64(garbageBytes)}}.dump(), "feed"},
        {"payload not base64", Json{{"payload", "%%%%"}, {"signature", "AAAA"}}.dump(), "feed"},
        {"signature a number",
         Json{{"payload", domain::encodeBase64(garbageBytes)}, {"signature", 1}}.dump(), "feed"},
        {"short signature",
         UpdateFeedSigningKey::envelope(garbage, std::vector<std::uint8_t>(63, 1)), "signature"},
        {"zero signature",
         UpdateFeedSigningKey::envelope(garbage, std::vector<std::uint8_t>(64, 0)), "signature"},
        {"signed, not a release", key.feed(garbage), "release"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto release = verifiedUpdateRelease(row.feed, key.publicKey());
        ASSERT_FALSE(release);
        EXPECT_EQ(release.error(), row.error);
    }
}

// Each row changes one field of a valid payload and signs the result anew, so the signature holds
// and that field alone decides.
TEST(UpdateFeedReleaseTest, EachFieldOutsideItsRangeRefusesTheRelease) {
    const UpdateFeedSigningKey key;
    struct Case {
        const char* name;
        const char* field;
        // Json rather than a string, so that a row can also give a field the wrong type, such as a
        // number for the version or text for the length.
        Json value;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"version not semantic", "version", "2.0", false},
        {"version a number", "version", 2, false},
        {"display version empty", "displayVersion", "", false},
        {"display version of 64 scalars", "displayVersion", updateFeedEuros(64), true},
        {"display version of 65 scalars", "displayVersion", updateFeedEuros(65), false},
        {"archive over plain http", "archiveURL", "http://downloads.example.com/a.tar.gz", false},
        {"archive over http to this machine", "archiveURL", "http://127.0.0.1:8080/a.tar.gz", true},
        {"archive not a URL", "archiveURL", "downloads", false},
        {"length 0", "length", 0, false},
        {"length 1", "length", 1, true},
        {"length 2^40", "length", std::uint64_t{1} << 40, true},
        {"length past 2^40", "length", (std::uint64_t{1} << 40) + 1, false},
        {"length negative", "length", -5, false},
        {"length fractional", "length", 1.5, false},
        {"length text", "length", "3000000", false},
        {"sha256 upper case", "sha256", std::string(64, 'A'), false},
        {"sha256 short", "sha256", std::string(63, 'a'), false},
        {"sha256 not hex", "sha256", std::string(64, 'g'), false},
        {"information only not a flag", "informationOnly", "yes", false},
        {"information only false", "informationOnly", false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto payload = updateReleasePayload();
        // Replaces a field that is there and adds one that is not: informationOnly is absent from
        // the default payload.
        payload[row.field] = row.value;

        const auto release = verifiedUpdateRelease(key.feed(payload.dump()), key.publicKey());

        EXPECT_EQ(static_cast<bool>(release), row.accepted);
        // There is an error to read only when the release was refused.
        if (!release) {
            EXPECT_EQ(release.error(), "release");
        }
    }
    // The required fields. informationOnly is not among them: the accepted rows above, such as
    // length 1, are read without it.
    for (const char* field : {"version", "displayVersion", "archiveURL", "length", "sha256"}) {
        SCOPED_TRACE(field);
        auto payload = updateReleasePayload();
        payload.erase(field);
        EXPECT_FALSE(verifiedUpdateRelease(key.feed(payload.dump()), key.publicKey()));
    }
}

}  // namespace update_feed_release_test
}  // namespace quorla::mac_updater
