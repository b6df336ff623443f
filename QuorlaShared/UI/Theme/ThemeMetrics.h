// The spacing scale and corner radii a theme carries, always the standard ones.
#pragma once

#include "DesignTokens/DesignTokens.h"

namespace quorla::ui {

// Copies the design tokens' lengths into plain values through default member initialisers, so a
// default-constructed scale is the standard one. The defaulted comparisons cover each field with
// exact double equality.
struct ThemeSpacing {
    double hairline = design_tokens::Spacing::hairline;
    double xsmall = design_tokens::Spacing::xsmall;
    double small = design_tokens::Spacing::small;
    double medium = design_tokens::Spacing::medium;
    double large = design_tokens::Spacing::large;
    double xlarge = design_tokens::Spacing::xlarge;
    double twoXlarge = design_tokens::Spacing::twoXlarge;
    double threeXlarge = design_tokens::Spacing::threeXlarge;
    bool operator==(const ThemeSpacing&) const = default;
};

// A radius added here joins the comparison by itself, but appears in ThemeValue's radius map only
// once an entry is written there.
struct ThemeRadius {
    double tag = design_tokens::Radius::tag;
    double control = design_tokens::Radius::control;
    double surface = design_tokens::Radius::surface;
    double round = design_tokens::Radius::round;
    bool operator==(const ThemeRadius&) const = default;
};

}  // namespace quorla::ui
