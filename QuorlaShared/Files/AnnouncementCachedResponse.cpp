/*
 * Turns a cached announcement response into JSON text and back. The body travels as Base64, so it
 * may hold bytes that are not valid UTF-8, and the fetch time as fractional seconds counted from
 * 2001. Decoding checks the shape of the object before it reads values, and yields none for text
 * it cannot use.
 */
#include "Files/AnnouncementCachedResponse.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Domain/Text/Base64.h"

namespace quorla::files {

namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

// 2001-01-01T00:00:00Z on the Unix clock.
constexpr std::chrono::seconds kReferenceDate{978307200};

microseconds sinceReferenceDate(system_clock::time_point time) {
    // Floor rounds towards the past on both sides of 2001: -1.5 microseconds becomes -2, where a
    // plain cast would give -1.
    return std::chrono::floor<microseconds>(time - system_clock::time_point(kReferenceDate));
}

// The time `seconds` after the reference date, rounded to whole microseconds; none when not
// finite or beyond what the clock holds (about 292 years either side of 1970).
std::optional<system_clock::time_point> timeOf(double seconds) {
    // Kept below the clock's nanosecond range, so the conversions below stay defined.
    constexpr double kLimitMicroseconds = 9.2e15;
    // Rounding absorbs the error of the decimal fraction before the shift to 1970: 0.5 becomes
    // 500000 + 978307200000000 microseconds.
    const double total =
        std::round(seconds * 1e6) +
        static_cast<double>(std::chrono::duration_cast<microseconds>(kReferenceDate).count());
    // Must come before the integer cast, which is undefined for a double out of range; the negated
    // form also rejects NaN, as its comparisons are false.
    if (!std::isfinite(seconds) || !(total > -kLimitMicroseconds && total < kLimitMicroseconds)) {
        return std::nullopt;
    }
    return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
        microseconds(static_cast<std::int64_t>(total))));
}

}  // namespace

std::string encodeAnnouncementCachedResponse(const AnnouncementCachedResponse& value) {
    nlohmann::ordered_json json;
    json["body"] =
        domain::encodeBase64(std::vector<std::uint8_t>(value.body.begin(), value.body.end()));
    // Without an etag the key is left out; the decoder takes a missing key and null alike.
    if (value.etag) {
        json["etag"] = *value.etag;
    }
    json["lastFetchedAt"] =
        static_cast<double>(sinceReferenceDate(value.lastFetchedAt).count()) / 1e6;
    return json.dump();
}

std::optional<AnnouncementCachedResponse> decodeAnnouncementCachedResponse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto body = json.find("body");
    const auto lastFetchedAt = json.find("lastFetchedAt");
    const auto etag = json.find("etag");
    // Each end check precedes the use of its iterator, so keep this order. Whole numbers pass as
    // times too, and unknown keys are ignored.
    if (body == json.end() || !body->is_string() || lastFetchedAt == json.end() ||
        !lastFetchedAt->is_number() ||
        (etag != json.end() && !etag->is_string() && !etag->is_null())) {
        return std::nullopt;
    }
    const auto bytes = domain::decodeBase64(body->get_ref<const std::string&>());
    const auto time = timeOf(lastFetchedAt->get<double>());
    if (!bytes || !time) {
        return std::nullopt;
    }
    AnnouncementCachedResponse response{.body = std::string(bytes->begin(), bytes->end()),
                                        .etag = std::nullopt,
                                        .lastFetchedAt = *time};
    if (etag != json.end() && etag->is_string()) {
        response.etag = etag->get<std::string>();
    }
    return response;
}

}  // namespace quorla::files
