// The strict reader of the announcement feed document. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "AppLogic/Announcements/Announcement.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic::AnnouncementFeedParser {

// The feed of a document {"announcements": [entry...]}, latest first (equal times keep feed
// order). Throws AnnouncementFeedError::invalidFeed when the bytes are not UTF-8, the document is
// not one JSON object holding an "announcements" array, or a key repeats in the root object. An
// entry that breaks a rule or repeats a key anywhere inside it is left out; an unusable image only
// drops the image.
[[nodiscard]] AnnouncementFeed parse(std::string_view bytes);

// The instant of "YYYY-MM-DDTHH:MM:SS[.f]Z" or "...±HH:MM" (1 to 9 fraction digits, ASCII digits,
// upper-case "T" and "Z", no leap second, the proleptic Gregorian calendar from year 0000); none
// for any other text.
[[nodiscard]] std::optional<domain::Instant> publishedAt(std::string_view text);

}  // namespace quorla::app_logic::AnnouncementFeedParser
