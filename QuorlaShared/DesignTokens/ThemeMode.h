// The user's choice of appearance and the scheme it resolves to.
#pragma once

#include <array>
#include <optional>

#include "DesignTokens/ThemeColorScheme.h"
#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

// `system` follows the system's appearance.
enum class ThemeMode { light, dark, system };

}  // namespace quorla::design_tokens

template <>
struct quorla::domain::RawValues<quorla::design_tokens::ThemeMode> {
    using enum quorla::design_tokens::ThemeMode;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::design_tokens::ThemeMode>>({
        {light, "light"},
        {dark, "dark"},
        {system, "system"},
    });
};

namespace quorla::design_tokens {

// The scheme to draw in: the mode's own for light and dark; for system the system's scheme, light
// when the system's is unknown.
constexpr ThemeColorScheme resolveColorScheme(ThemeMode mode,
                                              std::optional<ThemeColorScheme> system) {
    switch (mode) {
        case ThemeMode::light:
            return ThemeColorScheme::light;
        case ThemeMode::dark:
            return ThemeColorScheme::dark;
        case ThemeMode::system:
            break;
    }
    return system == ThemeColorScheme::dark ? ThemeColorScheme::dark : ThemeColorScheme::light;
}

}  // namespace quorla::design_tokens
