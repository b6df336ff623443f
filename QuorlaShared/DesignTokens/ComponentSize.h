// The five sizes of avatars and icons and their lengths in points.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

enum class AvatarSize { xsmall, small, medium, large, extraLarge };

enum class IconSize { xsmall, small, medium, large, extraLarge };

}  // namespace quorla::design_tokens

template <>
struct quorla::domain::RawValues<quorla::design_tokens::AvatarSize> {
    using enum quorla::design_tokens::AvatarSize;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::design_tokens::AvatarSize>>({
        {xsmall, "xsmall"},
        {small, "small"},
        {medium, "medium"},
        {large, "large"},
        {extraLarge, "extra-large"},
    });
};

template <>
struct quorla::domain::RawValues<quorla::design_tokens::IconSize> {
    using enum quorla::design_tokens::IconSize;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::design_tokens::IconSize>>({
        {xsmall, "xsmall"},
        {small, "small"},
        {medium, "medium"},
        {large, "large"},
        {extraLarge, "extra-large"},
    });
};

namespace quorla::design_tokens {

namespace Avatar {
// The avatar's diameter in points.
constexpr double size(AvatarSize size) {
    constexpr std::array<double, 5> lengths = {20, 32, 40, 48, 64};
    return lengths[static_cast<std::size_t>(size)];
}
}  // namespace Avatar

namespace Icon {
// The icon's edge in points.
constexpr double size(IconSize size) {
    constexpr std::array<double, 5> lengths = {12, 16, 20, 24, 32};
    return lengths[static_cast<std::size_t>(size)];
}
}  // namespace Icon

}  // namespace quorla::design_tokens
