// A named type size and the tokens of every text style of the interface.
#pragma once

#include <cstddef>
#include <functional>

namespace quorla::design_tokens {

// `weight` is on the 100 to 900 scale (400 regular, 700 bold); `tabularNumbers` asks for digits of
// equal width.
struct TypographyToken {
    double size = 0;
    int weight = 400;
    double lineHeight = 0;
    bool tabularNumbers = false;
    bool operator==(const TypographyToken&) const = default;
};

namespace Typography {
inline constexpr TypographyToken widgetTitle{.size = 10.5, .weight = 600, .lineHeight = 13};
inline constexpr TypographyToken widgetDue{.size = 8.5, .weight = 500, .lineHeight = 10};
inline constexpr TypographyToken widgetIcon{.size = 19, .weight = 600, .lineHeight = 23};
// The large display size of hero headings.
inline constexpr TypographyToken premiumHero{.size = 32, .weight = 700, .lineHeight = 38};
inline constexpr TypographyToken reviewBannerTitle{.size = 14, .weight = 700, .lineHeight = 18};
inline constexpr TypographyToken title{.size = 17, .weight = 600, .lineHeight = 22};
inline constexpr TypographyToken rowTitle{.size = 16, .weight = 500, .lineHeight = 22};
inline constexpr TypographyToken body{.size = 15, .weight = 400, .lineHeight = 22};
// The only token with tabular digits.
inline constexpr TypographyToken meta{
    .size = 12, .weight = 500, .lineHeight = 16, .tabularNumbers = true};
inline constexpr TypographyToken label{.size = 13, .weight = 600, .lineHeight = 18};
}  // namespace Typography

}  // namespace quorla::design_tokens

template <>
struct std::hash<quorla::design_tokens::TypographyToken> {
    std::size_t operator()(const quorla::design_tokens::TypographyToken& token) const noexcept;
};
