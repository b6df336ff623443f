// Where the announcement feed of a language lives below the public assets base, and the key
// under which its last answer is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::files {

// `baseURL` with the segments "announcements", "v1", "apple" and `language` + ".json" appended,
// each percent-encoded as one path segment, joined by single slashes (a final "/" of the base is
// not doubled); the base's query and fragment stay. None without a base, for one that is no URL or
// has no host, and unless its scheme is exactly "https", or exactly "http" with a loopback host
// (rpc_contract::isLoopbackHost of its canonical form).
[[nodiscard]] std::optional<std::string> announcementFeedURL(
    const std::optional<std::string>& baseURL, std::string_view language);

// "announcements.v1." followed by the feed URL's text.
[[nodiscard]] std::string announcementCacheKey(std::string_view feedURL);

}  // namespace quorla::files
