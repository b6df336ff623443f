// Character checks on order-key text, shared by the list, task and workspace rules that place
// items. Both walk Unicode scalars; ill-formed UTF-8 reads as U+FFFD and so counts as invalid.
#pragma once

#include <string_view>

namespace quorla::domain {

// True when some scalar lies outside "!" (U+0021) to "~" (U+007E); the empty text gives false.
bool hasInvalidOrderCharacter(std::string_view text);

// True when some scalar is not an ASCII digit, an ASCII letter or "-"; the empty text gives false,
// so callers reject an empty suffix themselves.
bool hasInvalidOrderKeySuffixCharacter(std::string_view text);

}  // namespace quorla::domain
