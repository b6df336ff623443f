// The tint family of surfaces, texts and borders.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

// Names the palettes and gives each its raw text. Order is part of the contract: colors() uses the
// enumerator as a column index, so warm reads column 1.
enum class SurfacePalette { neutral, warm, brown, cool, rose, lavender, sage };

}  // namespace quorla::design_tokens

template <>
struct quorla::domain::RawValues<quorla::design_tokens::SurfacePalette> {
    using enum quorla::design_tokens::SurfacePalette;
    // Keep these in declaration order, which a test checks through the raw names.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::design_tokens::SurfacePalette>>({
            {neutral, "neutral"},
            {warm, "warm"},
            {brown, "brown"},
            {cool, "cool"},
            {rose, "rose"},
            {lavender, "lavender"},
            {sage, "sage"},
        });
};
