// The bytes of the accent under the display key "quorla.display.accent": UTF-8 JSON that the
// application and both extensions read alike.
#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <vector>

#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/DisplaySettings/AccentPreferenceDecodingError.h"

namespace quorla::ui {

// {"preset":{"_0":name}}, {"sRGB":{"_0":{"red":r,"green":g,"blue":b}}} or {"ink":{}}, compact,
// numbers that read back as the same double. Ill-formed UTF-8 in a name is written as U+FFFD.
[[nodiscard]] std::vector<std::byte> encodeAccentPreference(const AccentPreference& preference);

// Reads what encodeAccentPreference writes; never throws. Of the top-level keys only "ink",
// "preset" and "sRGB" count, others are ignored; not exactly one gives a type mismatch "Invalid
// number of keys found, expected one.". A component outside 0...1 gives data corrupted "Invalid
// sRGB components"; ink's object may hold anything.
[[nodiscard]] std::expected<AccentPreference, AccentPreferenceDecodingError> decodeAccentPreference(
    std::span<const std::byte> bytes);

}  // namespace quorla::ui
