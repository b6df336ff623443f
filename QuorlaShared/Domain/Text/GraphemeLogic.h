// Extended grapheme clusters (user-perceived characters) by the Unicode segmentation rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::domain::GraphemeLogic {

// Number of extended grapheme clusters; a letter with combining marks or a ZWJ emoji sequence
// counts 1, the empty string 0.
std::size_t countGraphemes(std::string_view text);

// The first extended grapheme cluster, or none for the empty string.
std::optional<std::string> firstGrapheme(std::string_view text);

// The first `count` extended grapheme clusters, or the whole text when it has no more; ill-formed
// UTF-8 comes back as U+FFFD.
std::string firstGraphemes(std::string_view text, std::size_t count);

}  // namespace quorla::domain::GraphemeLogic
