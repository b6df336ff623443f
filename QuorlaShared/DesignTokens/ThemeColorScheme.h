// The scheme a theme is actually drawn in.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

enum class ThemeColorScheme { light, dark };

}  // namespace quorla::design_tokens

template <>
struct quorla::domain::RawValues<quorla::design_tokens::ThemeColorScheme> {
    using enum quorla::design_tokens::ThemeColorScheme;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::design_tokens::ThemeColorScheme>>({
            {light, "light"},
            {dark, "dark"},
        });
};
