// The duplicate-key scan the feed document passes before it is read as JSON, since a JSON reader
// keeps one of two equal keys silently.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

// The positions (from 0, ascending) of the "announcements" elements that repeat a key anywhere
// inside them. The text is cut into string, structural and bare tokens and walked as JSON, keys
// compared after unescaping; a comma before a closing bracket is let through (the JSON reading
// refuses it). Throws AnnouncementFeedError::invalidFeed when the tokens are not exactly one
// object, a key is no JSON string, a structural token is misplaced or missing, nesting passes 512
// levels, or a key repeats in the root object. `text` must be UTF-8.
[[nodiscard]] std::vector<std::size_t> announcementEntriesRepeatingKeys(std::string_view text);

}  // namespace quorla::app_logic
