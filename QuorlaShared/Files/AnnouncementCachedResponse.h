// The last accepted answer of one announcement feed, as the device keeps it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::files {

struct AnnouncementCachedResponse {
    // The feed bytes exactly as they were parsed.
    std::string body;
    std::optional<std::string> etag;
    // When the server last confirmed this body.
    std::chrono::system_clock::time_point lastFetchedAt;

    bool operator==(const AnnouncementCachedResponse&) const = default;
};

// {"body": base64, "etag" (left out when none), "lastFetchedAt": seconds since
// 2001-01-01T00:00:00Z}. The time is written as whole microseconds / 10^6 (finer parts dropped)
// and read back rounded to whole microseconds, so a written time reads back exactly.
[[nodiscard]] std::string encodeAnnouncementCachedResponse(const AnnouncementCachedResponse& value);

// None unless the text is a JSON object with a base64 "body", a finite "lastFetchedAt" within the
// clock's range and an "etag" that is text, null or missing. Other keys are ignored.
[[nodiscard]] std::optional<AnnouncementCachedResponse> decodeAnnouncementCachedResponse(
    std::string_view text);

}  // namespace quorla::files
