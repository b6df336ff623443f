// The rule a web address of the announcement feed (a link, an image) must pass.
#pragma once

#include <string_view>

namespace quorla::app_logic::AnnouncementURLRule {

// True for an https URL with a host, written without backslash, white space, control character or
// U+FEFF anywhere, beginning "https://" in any letter case followed by neither "/" nor "\", read
// by appendingURLPath as https, whose host, when bracketed, holds only hex digits, ":" and ".".
[[nodiscard]] bool accepts(std::string_view text);

}  // namespace quorla::app_logic::AnnouncementURLRule
