/*
 * Checks how an avatar upload is requested, how the server's response is read, and when a prepared
 * upload counts as expired. The response builders turn plain field values into messages, and the
 * reader must either return those values unchanged or refuse the whole response with
 * INVALID_RESPONSE. The defaults of the field values are accepted, so each malformed case changes
 * a single field. The expiry test needs no message and compares instants directly.
 */
#include "RPCContract/Uploads/AvatarUpload.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "Uploads/UploadSamples.h"
#include "WireBytes.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// This is 2^53 - 1; its negative is accepted as well, and one more is refused.
constexpr std::int64_t kLargestAvatarSeconds = 9'007'199'254'740'991;

struct AvatarFields {
    std::string objectKey = "avatars/u/a";
    std::string uploadUrl = "https://uploads.example.com/avatars/a?sig=1";
    testing::SampleExpiry expiresAt = {{1'800'000'000, 5}};
    std::string ifNoneMatch = "*";
};

v1::PrepareAvatarUploadResponse avatarPreparedResponse(const AvatarFields& fields) {
    v1::PrepareAvatarUploadResponse response;
    auto& prepared = *response.mutable_prepared();
    prepared.set_object_key(fields.objectKey);
    testing::setSampleTarget(prepared, fields.uploadUrl, fields.expiresAt, fields.ifNoneMatch);
    return response;
}

// Takes a plain int so that tests can send zero and numbers beyond the listed reasons. The message
// text is filled in too, although the expected outcome is made from the reason alone.
v1::PrepareAvatarUploadResponse rejectedResponse(int reason) {
    v1::PrepareAvatarUploadResponse response;
    response.mutable_rejected()->set_reason(
        static_cast<v1::PrepareAvatarUploadRejectionReason>(reason));
    response.mutable_rejected()->set_message("server text");
    return response;
}

TEST(AvatarUploadTest, RequestsAJpegUnderAFreshLowerCaseUuid) {
    std::uint8_t draw = 0xA0;
    const UuidRandomness random = [&draw] {
        UuidRandomBytes bytes{};
        bytes.fill(draw++);
        return bytes;
    };

    const auto first = makePrepareAvatarUploadRequest(random);
    const auto second = makePrepareAvatarUploadRequest(random);

    EXPECT_EQ(first.operation_id(), "a0a0a0a0-a0a0-40a0-a0a0-a0a0a0a0a0a0");
    EXPECT_EQ(second.operation_id(), "a1a1a1a1-a1a1-41a1-a1a1-a1a1a1a1a1a1");
    // Comparing the bytes shows that nothing else is sent. 12 is field 2 as text, 24 is its length
    // in hex, the 36 characters of a UUID, and 18 01 is field 3 with the JPEG type.
    EXPECT_EQ(testing::toHex(first.SerializeAsString()),
              "12 24 " + testing::toHex(first.operation_id()) + " 18 01");
}

TEST(AvatarUploadTest, ReadsAWellFormedPreparedUpload) {
    // The edges are a negative time with the most nanoseconds allowed, the largest seconds, a
    // one-letter key, and an IPv6 host with a port. A fragment is accepted here, while the
    // attachment reader refuses one.
    const AvatarFields edges[] = {
        {},
        {.uploadUrl = "https://h#fragment", .expiresAt = {{-kLargestAvatarSeconds, 999'999'999}}},
        {.objectKey = "k",
         .uploadUrl = "https://[::1]:8443/p",
         .expiresAt = {{kLargestAvatarSeconds, 0}}},
    };
    for (const auto& fields : edges) {
        SCOPED_TRACE(fields.uploadUrl);

        // The expected value reads the expiry without checking that it is there, so a row added
        // above must have one.
        EXPECT_EQ(readPrepareAvatarUploadResponse(avatarPreparedResponse(fields)),
                  (PrepareAvatarUploadOutcome{PreparedAvatarUpload{
                      .objectKey = fields.objectKey,
                      .target = {.uploadUrl = fields.uploadUrl,
                                 .expiresAt = {.seconds = fields.expiresAt->first,
                                               .nanoseconds = fields.expiresAt->second}}}}));
    }
}

TEST(AvatarUploadTest, RefusesAMalformedPreparedUploadAsInvalid) {
    struct Case {
        const char* name;
        AvatarFields fields;
    };
    // The loopback case is refused because no local origin is passed. An empty user still counts
    // as user info because of its @. A URL without the two slashes has no authority, and negative
    // nanoseconds are refused even though negative seconds are not.
    const Case cases[] = {
        {"empty object key", {.objectKey = ""}},
        {"empty If-None-Match", {.ifNoneMatch = ""}},
        {"other If-None-Match", {.ifNoneMatch = "\"etag\""}},
        {"http scheme", {.uploadUrl = "http://uploads.example.com/a"}},
        {"http to this device", {.uploadUrl = "http://127.0.0.1:8080/a"}},
        {"upper-case scheme", {.uploadUrl = "HTTPS://uploads.example.com/a"}},
        {"user name", {.uploadUrl = "https://me@uploads.example.com/a"}},
        {"user and password", {.uploadUrl = "https://me:pw@uploads.example.com/a"}},
        {"empty user", {.uploadUrl = "https://@uploads.example.com/a"}},
        {"empty host", {.uploadUrl = "https:///a"}},
        {"no authority", {.uploadUrl = "https:a"}},
        {"relative", {.uploadUrl = "/avatars/a"}},
        {"not a URL", {.uploadUrl = "https://uploads example.com"}},
        {"no expiry", {.expiresAt = std::nullopt}},
        {"nanos of a whole second", {.expiresAt = {{1'800'000'000, 1'000'000'000}}}},
        {"negative nanos", {.expiresAt = {{1'800'000'000, -1}}}},
        {"seconds beyond 2^53-1", {.expiresAt = {{kLargestAvatarSeconds + 1, 0}}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(readPrepareAvatarUploadResponse(avatarPreparedResponse(fields)),
                  std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    }
}

TEST(AvatarUploadTest, TakesPlainHttpOnlyOnTheConfiguredLoopbackOrigin) {
    const auto read = [](const std::string& url, const std::optional<std::string>& origin) {
        return readPrepareAvatarUploadResponse(avatarPreparedResponse({.uploadUrl = url}), origin);
    };
    // An expected converts to true when it holds a value. The next check shows that configuring a
    // local origin does not shut out https URLs on other hosts.
    EXPECT_TRUE(read("http://127.0.0.1:8080/uploads/a?signature=s", "http://127.0.0.1:8080"));
    EXPECT_TRUE(read("https://uploads.example.com/a", "http://127.0.0.1:8080"));
    for (const auto& [url, origin] :
         std::initializer_list<std::pair<const char*, std::optional<std::string>>>{
             {"http://127.0.0.1:8081/a", "http://127.0.0.1:8080"},
             {"http://localhost:8080/a", "http://127.0.0.1:8080"},
             {"http://uploads.example.com/a", "http://uploads.example.com"},
             {"http://me@127.0.0.1:8080/a", "http://127.0.0.1:8080"},
         }) {
        SCOPED_TRACE(url);
        EXPECT_EQ(read(url, origin), std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    }
}

// Zero is the unspecified reason and tells the caller nothing, so it is treated like a response
// with no outcome. Other numbers are kept as they came, even 99, so a reason added by the server
// later still reads as a refusal.
TEST(AvatarUploadTest, ReadsEveryReasonButZeroAsARefusal) {
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});

    EXPECT_EQ(readPrepareAvatarUploadResponse(v1::PrepareAvatarUploadResponse{}), invalid);
    EXPECT_EQ(readPrepareAvatarUploadResponse(rejectedResponse(0)), invalid);
    for (const int reason : {1, 3, 7, 99}) {
        SCOPED_TRACE(reason);

        EXPECT_EQ(readPrepareAvatarUploadResponse(rejectedResponse(reason)),
                  (PrepareAvatarUploadOutcome{
                      static_cast<v1::PrepareAvatarUploadRejectionReason>(reason)}));
    }
}

// Seconds are compared first, and nanoseconds decide when they are equal. An expiry of
// 1'800'000'000 s and 999'999'999 ns has passed at 1'800'000'001 s, although its nanoseconds are
// larger. Nanoseconds count forward for negative times too: {-1, 500'000'000} is half a second
// before zero and so lies after {-1, 0}.
TEST(AvatarUploadTest, AnUploadIsExpiredUnlessItsExpiryLiesStrictlyAfterNow) {
    struct Case {
        domain::Instant expiresAt;
        domain::Instant now;
        bool expired;
    };
    const Case cases[] = {
        {{1'800'000'000, 0}, {1'800'000'000, 0}, true},
        {{1'800'000'000, 500}, {1'800'000'000, 500}, true},
        {{1'800'000'000, 0}, {1'799'999'999, 999'999'999}, false},
        {{1'800'000'000, 1}, {1'800'000'000, 0}, false},
        {{1'800'000'000, 0}, {1'800'000'000, 1}, true},
        {{1'800'000'000, 999'999'999}, {1'800'000'001, 0}, true},
        {{-1, 500'000'000}, {-1, 0}, false},
    };
    for (const auto& [expiresAt, now, expired] : cases) {
        SCOPED_TRACE(::testing::Message() << expiresAt.seconds << "." << expiresAt.nanoseconds
                                          << " at " << now.seconds << "." << now.nanoseconds);
        const PreparedAvatarUpload upload{
            .objectKey = "k", .target = {.uploadUrl = "https://h", .expiresAt = expiresAt}};

        EXPECT_EQ(isAvatarUploadExpired(upload, now), expired);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
