// A colour of the theme: sRGB components and a straight (not premultiplied) alpha.
#pragma once

#include <cstddef>
#include <functional>

namespace quorla::design_tokens {

// Every component lies in 0...1.
struct RGBAColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const RGBAColor&) const = default;
};

}  // namespace quorla::design_tokens

template <>
struct std::hash<quorla::design_tokens::RGBAColor> {
    std::size_t operator()(const quorla::design_tokens::RGBAColor& colour) const noexcept;
};
