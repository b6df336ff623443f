/*
 * Pins the last step before a download: attachmentDownloadRequest compares an issued grant with
 * the attachment record the client holds, and returns the URL and headers only if everything
 * agrees. Its checks run in a fixed order, first metadata, then expiry, then the configured
 * origin, then tokens and URL, and the first failure decides the error code. The tests start from
 * a matching grant and record and a fixed clock, and most break one thing at a time through
 * expectFailure. Values just inside a limit are tested as accepted.
 */
#include "RPCContract/Uploads/AttachmentGrantUse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "Uploads/UploadSamples.h"

namespace quorla::rpc_contract {
namespace {

const std::string kHeldContentHash = "sha256:" + std::string(64, 'c');
const std::string kOrigin = "https://files.example.com";
// The space makes the ID differ from its form in a URL, where it has to appear as %20.
const domain::WorkspaceId kWorkspace{"team space"};
const std::string kUrl =
    kOrigin + "/workspaces/team%20space/attachments/" + testing::kSampleAttachmentId;
// The clock of every case: 2027-01-15T08:00:00.123Z.
constexpr std::int64_t kNow = 1'800'000'000'123;
// The expiry is 1'800'000'000'124 in milliseconds against a clock of 1'800'000'000'123, the
// narrowest margin that is still valid. Expiry cases therefore need only small edits.
const domain::Instant kOneMillisecondLater{.seconds = 1'800'000'000, .nanoseconds = 124'000'000};

// Agrees with held() in ID, size, hash and type. A change to one of these in only one of the two
// helpers makes every success case fail.
IssuedAttachmentGrant grant() {
    return {.attachmentId = domain::AttachmentId{testing::kSampleAttachmentId},
            .byteSize = 4096,
            .contentHash = domain::AttachmentContentHash{kHeldContentHash},
            .mimeType = domain::AttachmentMimeType::png,
            .grantToken = "eyJh.eyJz.c2ln",
            .resourceToken = "cmVz.cGF5.c2ln",
            .downloadUrl = kUrl,
            .expiresAt = kOneMillisecondLater};
}

// The record stores its type as text while the grant uses an enum value, so the code under test
// has to translate before it can compare them.
domain::TaskAttachment held() {
    return {.byteSize = 4096,
            .contentHash = domain::AttachmentContentHash{kHeldContentHash},
            .createdAt = {.seconds = 1'700'000'000, .nanoseconds = 0},
            .fileName = domain::CanonicalText{"photo.png"},
            .id = domain::AttachmentId{testing::kSampleAttachmentId},
            .mimeType = domain::CanonicalText{"image/png"},
            .objectKey = domain::TaskAttachmentObjectKey{"task-attachments/" +
                                                         testing::kSampleAttachmentId}};
}

// The edit receives both sides, since some cases need the grant and the record changed together.
struct UseCase {
    const char* name;
    std::function<void(IssuedAttachmentGrant&, domain::TaskAttachment&)> edit;
};

// Applies the edit to a fresh matching pair and expects exactly the given code. The origin and
// workspace are parameters because they are not part of either object; left out, they match the
// grant's URL.
void expectFailure(const UseCase& useCase, const std::string& code,
                   const std::optional<std::string>& origin = kOrigin,
                   const domain::WorkspaceId& workspaceId = kWorkspace) {
    SCOPED_TRACE(useCase.name);
    auto issued = grant();
    auto record = held();
    useCase.edit(issued, record);

    EXPECT_EQ(attachmentDownloadRequest(issued, record, workspaceId, origin, kNow),
              std::unexpected(domain::DomainError{code}));
}

// The grant token goes into the Authorization header and the resource token into a header of its
// own. The expected value also fixes the order of the two headers.
TEST(AttachmentGrantUseTest, GivesTheGetWithBothTokenHeaders) {
    EXPECT_EQ(attachmentDownloadRequest(grant(), held(), kWorkspace, kOrigin, kNow),
              (AttachmentDownloadRequest{
                  .url = kUrl,
                  .headers = {HttpHeader{"Authorization", "Bearer eyJh.eyJz.c2ln"},
                              HttpHeader{"X-Task-App-Attachment-Resource", "cmVz.cGF5.c2ln"}}}));
}

TEST(AttachmentGrantUseTest, RefusesAGrantForAnotherFileOrAnOutOfRangeRecord) {
    // The comparisons are exact: image/PNG does not match png, and a record size of 4096.5 must
    // not be truncated to 4096. In the last two cases the sizes agree with each other, so only the
    // range check can refuse them.
    const UseCase cases[] = {
        {"other id", [](auto&, auto& r) { r.id = domain::AttachmentId{"AAAAAAAAAAAAAAAAAAAAAA"}; }},
        {"other size", [](auto& g, auto&) { g.byteSize = 4097; }},
        {"other hash", [](auto&, auto& r) { r.contentHash.value.back() = 'd'; }},
        {"other type", [](auto& g, auto&) { g.mimeType = domain::AttachmentMimeType::jpeg; }},
        {"type in another case", [](auto&, auto& r) { r.mimeType.value = "image/PNG"; }},
        {"fractional record size", [](auto&, auto& r) { r.byteSize = 4096.5; }},
        {"both sizes 0",
         [](auto& g, auto& r) {
             g.byteSize = 0;
             r.byteSize = 0;
         }},
        {"both sizes above 20 MiB",
         [](auto& g, auto& r) {
             // This is one byte more than 20 MiB, which is 20 * 1024 * 1024 = 20'971'520. That
             // largest size is accepted below.
             g.byteSize = 20'971'521;
             r.byteSize = 20'971'521;
         }},
    };
    for (const auto& useCase : cases) {
        expectFailure(useCase, "SERVER_METADATA_MISMATCH");
    }
    auto largest = grant();
    auto largestRecord = held();
    largest.byteSize = 20'971'520;
    largestRecord.byteSize = 20'971'520;
    EXPECT_TRUE(attachmentDownloadRequest(largest, largestRecord, kWorkspace, kOrigin, kNow));
}

TEST(AttachmentGrantUseTest, UsesAGrantOnlyBeforeItsExpiringMillisecond) {
    // The expiry is cut down to whole milliseconds and must then be later than the clock. An
    // expiry at 123'999'999 nanoseconds becomes millisecond 123, which equals the clock's, so the
    // grant is already expired; 124'000'000 becomes 124 and is usable.
    const UseCase expired[] = {
        {"expiring now", [](auto& g, auto&) { g.expiresAt.nanoseconds = 123'000'000; }},
        {"expiring within this millisecond",
         [](auto& g, auto&) { g.expiresAt.nanoseconds = 123'999'999; }},
        {"expired a second ago", [](auto& g, auto&) { g.expiresAt.seconds -= 1; }},
        {"expiry overflowing the milliseconds",
         [](auto& g, auto&) {
             // About 9.2e16 seconds fit in 64 bits, but multiplying them by 1000 does not. The
             // conversion has to notice this instead of wrapping round to some other time.
             g.expiresAt.seconds = std::numeric_limits<std::int64_t>::max() / 100;
         }},
        {"expiry at 2^53 milliseconds",
         [](auto& g, auto&) {
             // 9'007'199'254'740 seconds and 992 milliseconds make exactly 2^53 milliseconds, the
             // first value refused.
             g.expiresAt = {.seconds = 9'007'199'254'740, .nanoseconds = 992'000'000};
         }},
        {"expiry before 1970",
         [](auto& g, auto&) { g.expiresAt = {.seconds = -1, .nanoseconds = 0}; }},
    };
    for (const auto& useCase : expired) {
        expectFailure(useCase, "GRANT_EXPIRED");
    }
    EXPECT_TRUE(attachmentDownloadRequest(grant(), held(), kWorkspace, kOrigin, kNow));
    auto latest = grant();
    // One nanosecond less is cut to 991 milliseconds, which gives 2^53 - 1, the latest expiry
    // still accepted.
    latest.expiresAt = {.seconds = 9'007'199'254'740, .nanoseconds = 991'999'999};
    EXPECT_TRUE(attachmentDownloadRequest(latest, held(), kWorkspace, kOrigin, kNow));
    // The clock is checked as well. A time of -1 lies before the expiry and would pass a plain
    // comparison, but it is refused as outside the valid range.
    for (const std::int64_t now : {std::int64_t{-1}, std::int64_t{9'007'199'254'740'992}}) {
        SCOPED_TRACE(now);

        EXPECT_EQ(attachmentDownloadRequest(latest, held(), kWorkspace, kOrigin, now),
                  std::unexpected(domain::DomainError{"GRANT_EXPIRED"}));
    }
}

TEST(AttachmentGrantUseTest, NeedsAConfiguredOriginOfTheCanonicalForm) {
    // The edit does nothing, so the origin alone causes the failure.
    const UseCase unchanged{"as issued", [](auto&, auto&) {}};
    // The origin must already be in canonical form; it is not tidied up. That means https, a
    // lower-case host, no user name, path or query, and a port only if it is not the default 443,
    // has no leading zero and is at most 65535. A missing origin and an empty one fail alike.
    const std::optional<std::string> refused[] = {
        std::nullopt,
        "",
        "https://Files.example.com",
        "https://files.example.com/",
        "https://files.example.com:443",
        "https://files.example.com:0443",
        "https://files.example.com:65536",
        "https://files.example.com:",
        "http://files.example.com",
        "HTTPS://files.example.com",
        "https://me@files.example.com",
        "https://files.example.com?x",
        "https://",
        "files.example.com",
    };
    for (const auto& origin : refused) {
        SCOPED_TRACE(origin.value_or("none"));

        expectFailure(unchanged, "CONFIGURATION", origin);
    }
    auto withPort = grant();
    // A port other than the default is allowed, and the grant's URL must then carry the same one.
    withPort.downloadUrl = "https://files.example.com:8443/workspaces/team%20space/attachments/" +
                           testing::kSampleAttachmentId;
    EXPECT_TRUE(attachmentDownloadRequest(withPort, held(), kWorkspace,
                                          "https://files.example.com:8443", kNow));
}

TEST(AttachmentGrantUseTest, RefusesMalformedTokens) {
    // The length is 4095 + 1 + 4094 + 2 = 8192, the longest token accepted. The last refused token
    // adds one character to it.
    const std::string longest = std::string(4095, 'a') + "." + std::string(4094, 'b') + ".c";
    ASSERT_EQ(longest.size(), 8192u);
    // A token needs exactly three non-empty parts separated by dots, made of letters, digits,
    // hyphens and underscores. Padding with = is refused, and so is a line break, which would
    // otherwise end the header and start another one.
    const std::string refusedTokens[] = {
        "",       "a.b",          "a.b.c.d",     "a..c",
        ".b.c",   "a.b.",         "a b.c.d",     "a.b.c\r\nX-Injected: 1",
        "a.b.c=", "a.b.\xC3\xA9", longest + "c",
    };
    // Both tokens follow the same rules, so each bad value is tried in either field while the
    // other stays valid.
    for (const auto& token : refusedTokens) {
        expectFailure({"grant token", [&token](auto& g, auto&) { g.grantToken = token; }},
                      "UNEXPECTED");
        expectFailure({"resource token", [&token](auto& g, auto&) { g.resourceToken = token; }},
                      "UNEXPECTED");
    }
    auto longTokens = grant();
    longTokens.grantToken = longest;
    longTokens.resourceToken = "A-_z.0.9";
    EXPECT_TRUE(attachmentDownloadRequest(longTokens, held(), kWorkspace, kOrigin, kNow));
}

TEST(AttachmentGrantUseTest, UsesOnlyTheExactExpectedDownloadUrl) {
    const std::string path = "/workspaces/team%20space/attachments/" + testing::kSampleAttachmentId;
    // The URL must equal, character by character, the one built from the origin, the encoded
    // workspace ID and the attachment ID. Forms that a URL parser would treat as equal, such as an
    // explicit :443 or an upper-case host, are refused too, as are an empty query and a trailing
    // slash.
    const std::string refusedUrls[] = {
        "https://Files.example.com" + path,
        kUrl + "/",
        "https://files.example.com:443" + path,
        kUrl + "?x=1",
        kUrl + "?",
        kUrl + "#f",
        "http://files.example.com" + path,
        "https://me@files.example.com" + path,
        "https://other.example.com" + path,
        kOrigin + "/workspaces/team space/attachments/" + testing::kSampleAttachmentId,
        kOrigin + "/workspaces/team%20Space/attachments/" + testing::kSampleAttachmentId,
        kOrigin + "/workspaces/team%20space/attachments/AAAAAAAAAAAAAAAAAAAAAA",
        kOrigin + "/workspaces/team%20space/attachment/" + testing::kSampleAttachmentId,
        "",
    };
    for (const auto& url : refusedUrls) {
        expectFailure({url.c_str(), [&url](auto& g, auto&) { g.downloadUrl = url; }}, "UNEXPECTED");
    }
}

TEST(AttachmentGrantUseTest, EncodesTheWorkspaceIdAsOnePathSegment) {
    struct Case {
        std::string workspaceId;
        std::string segment;
    };
    // The slash becomes %2F, so that the ID stays one path segment, and a character outside ASCII
    // is encoded byte by byte. Three dots stay as they are, because only one or two dots have a
    // special meaning in a path.
    const Case cases[] = {
        {"w-1_x", "w-1_x"},
        {"a/b", "a%2Fb"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"...", "..."},
    };
    for (const auto& [workspaceId, segment] : cases) {
        SCOPED_TRACE(workspaceId);
        auto issued = grant();
        issued.downloadUrl =
            kOrigin + "/workspaces/" + segment + "/attachments/" + testing::kSampleAttachmentId;
        // The same URL with its hex digits in lower case, for example %2f for %2F. It means the
        // same to a URL parser but is no longer the exact expected text.
        auto lowerHex = issued;
        // Adding 32 turns the ASCII letters A to F into lower case. The whole URL is converted,
        // not just the escapes.
        std::ranges::transform(lowerHex.downloadUrl, lowerHex.downloadUrl.begin(),
                               [](char c) { return c >= 'A' && c <= 'F' ? c + 32 : c; });

        EXPECT_TRUE(attachmentDownloadRequest(issued, held(), domain::WorkspaceId{workspaceId},
                                              kOrigin, kNow));
        // Without any letter from A to F the copy is identical to the accepted URL, so there is no
        // refusal to check.
        if (lowerHex.downloadUrl != issued.downloadUrl) {
            EXPECT_FALSE(attachmentDownloadRequest(
                lowerHex, held(), domain::WorkspaceId{workspaceId}, kOrigin, kNow));
        }
    }
}

TEST(AttachmentGrantUseTest, NeverUsesAGrantForAWorkspaceIdAUrlWouldResolveAway) {
    // A URL parser resolves dot segments, so /workspaces/../attachments/x would become
    // /attachments/x and leave the workspace out. Such IDs are refused even when the grant's URL
    // contains the very same text, and so is an empty ID.
    for (const std::string workspaceId : {"", ".", ".."}) {
        const std::string url =
            kOrigin + "/workspaces/" + workspaceId + "/attachments/" + testing::kSampleAttachmentId;

        expectFailure({"literal URL", [&url](auto& g, auto&) { g.downloadUrl = url; }},
                      "UNEXPECTED", kOrigin, domain::WorkspaceId{workspaceId});
    }
}

TEST(AttachmentGrantUseTest, TheFirstFailingCheckDecides) {
    // The size of 1 disagrees with the record's 4096, so the metadata check fails before the
    // others are reached.
    const UseCase allBroken{"every check broken", [](auto& g, auto&) {
                                g.byteSize = 1;
                                g.expiresAt = {.seconds = 1, .nanoseconds = 0};
                                g.grantToken = "x";
                                g.downloadUrl = "x";
                            }};
    const UseCase fromExpiry{"all but metadata broken", [](auto& g, auto&) {
                                 g.expiresAt = {.seconds = 1, .nanoseconds = 0};
                                 g.grantToken = "x";
                             }};
    const UseCase fromTokens{"token and URL broken", [](auto& g, auto&) {
                                 g.resourceToken = "x";
                                 g.downloadUrl = "x";
                             }};

    // Each call leaves out the fault found by the one before it, so the next check in order shows
    // itself. The missing origin is repaired only in the last call. A bad token and a bad URL give
    // the same code, so their order relative to each other is not pinned here.
    expectFailure(allBroken, "SERVER_METADATA_MISMATCH", std::nullopt);
    expectFailure(fromExpiry, "GRANT_EXPIRED", std::nullopt);
    expectFailure(fromTokens, "CONFIGURATION", std::nullopt);
    expectFailure(fromTokens, "UNEXPECTED");
}

}  // namespace
}  // namespace quorla::rpc_contract
