// The twelve accents a user can pick by name.
#pragma once

#include <array>
#include <optional>

#include "DesignTokens/Colors/RGBAColor.h"
#include "DesignTokens/ThemeColorScheme.h"
#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

enum class AccentPreset {
    ink,
    rose,
    coral,
    orange,
    ochre,
    olive,
    moss,
    teal,
    slate,
    blue,
    indigo,
    plum
};

}  // namespace quorla::design_tokens

template <>
struct quorla::domain::RawValues<quorla::design_tokens::AccentPreset> {
    using enum quorla::design_tokens::AccentPreset;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::design_tokens::AccentPreset>>({
        {ink, "ink"},
        {rose, "rose"},
        {coral, "coral"},
        {orange, "orange"},
        {ochre, "ochre"},
        {olive, "olive"},
        {moss, "moss"},
        {teal, "teal"},
        {slate, "slate"},
        {blue, "blue"},
        {indigo, "indigo"},
        {plum, "plum"},
    });
};

namespace quorla::design_tokens {

// The preset's opaque colour in the scheme: the darker variant for light, the lighter for dark.
// None for ink, which keeps the palette's own accent.
[[nodiscard]] std::optional<RGBAColor> color(AccentPreset preset, ThemeColorScheme scheme);

}  // namespace quorla::design_tokens
