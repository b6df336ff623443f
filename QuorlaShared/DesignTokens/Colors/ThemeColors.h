// The 33 semantic colours of a theme in seven groups. A field the design calls `default` is
// `defaultColor` here (`default` is a keyword); its path text stays "group.default".
#pragma once

#include <cstddef>
#include <functional>

#include "DesignTokens/Colors/RGBAColor.h"
#include "DesignTokens/Colors/SemanticColorTokenPath.h"

namespace quorla::design_tokens {

// Holds one theme's full set of colours as plain nested aggregates that compare by value and can
// be hashed group by group or whole. colors() fills them with designated initializers, so fields
// must keep their declaration order there, and a constructor added to a group would stop that code
// compiling. color() reaches a field by its path, while inputPlaceholder() derives its colour from
// text.primary and stores nothing.
struct ThemeColors {
    struct Surface {
        RGBAColor canvas;
        RGBAColor defaultColor;
        // Has a field of its own though colors() gives it the same value as defaultColor, so code
        // that reads it need not know about the copy.
        RGBAColor elevated;
        RGBAColor muted;
        RGBAColor pressed;
        bool operator==(const Surface&) const = default;
    };
    struct Text {
        RGBAColor primary;
        RGBAColor secondary;
        RGBAColor inverse;
        RGBAColor accent;
        RGBAColor disabled;
        bool operator==(const Text&) const = default;
    };
    struct Border {
        RGBAColor defaultColor;
        RGBAColor strong;
        RGBAColor focus;
        bool operator==(const Border&) const = default;
    };
    struct Accent {
        RGBAColor defaultColor;
        RGBAColor pressed;
        RGBAColor subtle;
        RGBAColor onAccent;
        bool operator==(const Accent&) const = default;
    };
    struct Status {
        RGBAColor success;
        RGBAColor successSurface;
        RGBAColor warning;
        RGBAColor warningSurface;
        // Kept apart from `warning` because the two differ in light: #FF5A1F here against #B5380B
        // there. In dark both are #FF7A45.
        RGBAColor warningIndicator;
        RGBAColor error;
        RGBAColor errorSurface;
        RGBAColor info;
        RGBAColor infoSurface;
        bool operator==(const Status&) const = default;
    };
    struct Overlay {
        RGBAColor scrim;
        RGBAColor shadow;
        RGBAColor noticeShadow;
        bool operator==(const Overlay&) const = default;
    };
    struct Notice {
        RGBAColor errorBackground;
        RGBAColor successBackground;
        RGBAColor infoBackground;
        RGBAColor foreground;
        bool operator==(const Notice&) const = default;
    };

    // The factor of `text.primary`'s alpha in a placeholder.
    static constexpr double inputPlaceholderOpacity = 0.3;

    // The initializers in colors() name these groups in this order, and C++ rejects designated
    // initializers that are out of order.
    Surface surface;
    Text text;
    Border border;
    Accent accent;
    Status status;
    Overlay overlay;
    Notice notice;

    // The colour of the field the path names.
    [[nodiscard]] const RGBAColor& color(SemanticColorTokenPath path) const;

    // Placeholder text in inputs: `text.primary` with its alpha times inputPlaceholderOpacity.
    [[nodiscard]] RGBAColor inputPlaceholder() const;

    // Compares the seven groups in declaration order and stops at the first difference. The static
    // opacity takes no part.
    bool operator==(const ThemeColors&) const = default;
};

}  // namespace quorla::design_tokens

// Declared in the header so that code including it finds this specialization and not the disabled
// primary template. Equal groups must hash equally, so a hash may depend only on fields that ==
// compares.
template <>
struct std::hash<quorla::design_tokens::ThemeColors::Surface> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Surface& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Text> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Text& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Border> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Border& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Accent> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Accent& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Status> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Status& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Overlay> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Overlay& group) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::ThemeColors::Notice> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors::Notice& group) const noexcept;
};

// Lets a whole theme be a key in an unordered container, under the same rule: equal themes give
// equal hashes.
template <>
struct std::hash<quorla::design_tokens::ThemeColors> {
    std::size_t operator()(const quorla::design_tokens::ThemeColors& colors) const noexcept;
};
