/*
 * Pins the stored JSON form of a cached response: the exact text written, the round trip and the
 * inputs the decoder refuses. Times are written as seconds from kReferenceDate, so most cases are
 * built as offsets from it, and decoding yields nullopt for whatever it does not accept.
 */
#include "Files/AnnouncementCachedResponse.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::files {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;
using std::chrono::system_clock;

// 2001-01-01T00:00:00Z.
const system_clock::time_point kReferenceDate{std::chrono::seconds(978307200)};

// The body is Base64, so the bytes 00 FF, which are not valid text, become "AP8=". 1500000
// microseconds after the reference give 1.5, and 3 seconds before it give -3.0, with the decimal
// kept. Without a tag the key is left out, not written as null.
TEST(AnnouncementCachedResponseTest, WritesBodyTagAndSecondsSince2001InOrder) {
    const AnnouncementCachedResponse tagged{
        .body = "{}", .etag = "\"v1\"", .lastFetchedAt = kReferenceDate + microseconds(1500000)};
    const AnnouncementCachedResponse untagged{
        .body = std::string("\0\xff", 2),
        .etag = std::nullopt,
        .lastFetchedAt = kReferenceDate - std::chrono::seconds(3)};

    EXPECT_EQ(encodeAnnouncementCachedResponse(tagged),
              R"({"body":"e30=","etag":"\"v1\"","lastFetchedAt":1.5})");
    EXPECT_EQ(encodeAnnouncementCachedResponse(untagged),
              R"({"body":"AP8=","lastFetchedAt":-3.0})");
}

TEST(AnnouncementCachedResponseTest, ReadsBackWhatItWroteToTheMicrosecond) {
    // Times on both sides of the reference catch an error in rounding negative offsets, and the
    // far ones leave a double fewer bits for the fraction.
    const std::vector<system_clock::time_point> times = {
        kReferenceDate,
        kReferenceDate + microseconds(1),
        kReferenceDate - microseconds(1),
        // 2024-05-06T07:08:09.123457Z, a fraction no double holds exactly.
        system_clock::time_point(microseconds(1714979289123457)),
        system_clock::time_point(microseconds(-2208988800000001)),
        system_clock::time_point(microseconds(4102444800999999)),
    };
    for (const auto& time : times) {
        SCOPED_TRACE(time.time_since_epoch().count());
        const AnnouncementCachedResponse response{
            .body = "feed", .etag = "W/\"x\"", .lastFetchedAt = time};

        EXPECT_EQ(decodeAnnouncementCachedResponse(encodeAnnouncementCachedResponse(response)),
                  response);
    }
}

TEST(AnnouncementCachedResponseTest, DropsWhatIsFinerThanAMicrosecond) {
    // 1999 nanoseconds must come back as 1 microsecond: the rest is cut off, where rounding would
    // give 2.
    const AnnouncementCachedResponse response{
        .body = "", .etag = std::nullopt, .lastFetchedAt = kReferenceDate + nanoseconds(1999)};

    const auto read = decodeAnnouncementCachedResponse(encodeAnnouncementCachedResponse(response));

    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lastFetchedAt, kReferenceDate + microseconds(1));
}

TEST(AnnouncementCachedResponseTest, ReadsOnlyABase64BodyWithAFiniteTime) {
    struct Case {
        const char* text;
        std::optional<AnnouncementCachedResponse> read;
    };
    // The accepted cases show that whole-number seconds, any key order and unknown keys are fine,
    // and that a null tag reads as none while an empty one stays an empty string. The refused ones
    // include Base64 without its padding or with a space, values of the wrong type, missing keys,
    // an array and JSON without its closing brace. 1e300 is a finite double, but far beyond what
    // the clock's time point can hold.
    const std::vector<Case> cases = {
        {R"({"body":"e30=","lastFetchedAt":2})",
         AnnouncementCachedResponse{.body = "{}",
                                    .etag = std::nullopt,
                                    .lastFetchedAt = kReferenceDate + std::chrono::seconds(2)}},
        {R"({"lastFetchedAt":0.000001,"etag":null,"other":[1],"body":""})",
         AnnouncementCachedResponse{
             .body = "", .etag = std::nullopt, .lastFetchedAt = kReferenceDate + microseconds(1)}},
        {R"({"body":"e30=","etag":"","lastFetchedAt":0})",
         AnnouncementCachedResponse{.body = "{}", .etag = "", .lastFetchedAt = kReferenceDate}},
        {R"({"body":"e30","lastFetchedAt":0})", std::nullopt},
        {R"({"body":"e3 0=","lastFetchedAt":0})", std::nullopt},
        {R"({"body":123,"lastFetchedAt":0})", std::nullopt},
        {R"({"lastFetchedAt":0})", std::nullopt},
        {R"({"body":"e30="})", std::nullopt},
        {R"({"body":"e30=","lastFetchedAt":"0"})", std::nullopt},
        {R"({"body":"e30=","lastFetchedAt":1e300})", std::nullopt},
        {R"({"body":"e30=","lastFetchedAt":-1e300})", std::nullopt},
        {R"({"body":"e30=","etag":7,"lastFetchedAt":0})", std::nullopt},
        {R"(["e30=",0])", std::nullopt},
        {R"({"body":"e30=","lastFetchedAt":0)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, read] : cases) {
        SCOPED_TRACE(text);

        // Compares whole optionals, so a refused text must give nullopt and an accepted one must
        // match in every field.
        EXPECT_EQ(decodeAnnouncementCachedResponse(text), read);
    }
}

}  // namespace
}  // namespace quorla::files
