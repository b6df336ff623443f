/*
 * Walks a window's shown items from its content item down and reports, through gtest, controls
 * whose palette differs from the theme's and texts too faint against what lies behind them. Both
 * checks share one recursive walk, which hands each item its accumulated opacity and enabled
 * state. The text check then searches outwards for a backdrop and compares relative luminances.
 * Nothing is kept between calls.
 */
#include "UI/testing/Environment/LookChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include <QColor>
#include <QQuickItem>
#include <QVariant>

#include <gtest/gtest.h>

#include "UI/Theme/ThemePalette.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui::testing {
namespace {

// The contrast of body text that reads at any size (WCAG's AA level).
constexpr double kReadableContrast = 4.5;

// Each name is the property read from a control's palette object, paired with the role it is
// compared with; a name the object lacks would give an invalid colour and fail the comparison.
constexpr auto kRoles = std::to_array<std::pair<const char*, QPalette::ColorRole>>({
    {"window", QPalette::Window},
    {"windowText", QPalette::WindowText},
    {"base", QPalette::Base},
    {"text", QPalette::Text},
    {"button", QPalette::Button},
    {"buttonText", QPalette::ButtonText},
    {"brightText", QPalette::BrightText},
    {"light", QPalette::Light},
    {"midlight", QPalette::Midlight},
    {"mid", QPalette::Mid},
    {"dark", QPalette::Dark},
    {"highlight", QPalette::Highlight},
    {"highlightedText", QPalette::HighlightedText},
    {"placeholderText", QPalette::PlaceholderText},
});

// Looks at the item's own opacity only; a fully transparent ancestor is dealt with by
// forEachShown, which never descends into one.
bool shown(const QQuickItem* item) {
    return item->isVisible() && item->opacity() > 0;
}

std::string describe(const QQuickItem* item) {
    std::string text = item->metaObject()->className();
    if (!item->objectName().isEmpty()) {
        text += " \"" + item->objectName().toStdString() + "\"";
    }
    return text;
}

// Visits parents before children. Opacity multiplies on the way down, so a text at 1 inside an
// item at 0.5 arrives as 0.5, and a hidden item ends the walk for its whole subtree.
template <class Visit>
void forEachShown(QQuickItem* item, double opacity, bool enabled, const Visit& visit) {
    if (!shown(item)) {
        return;
    }
    const double effective = opacity * item->opacity();
    const bool effectiveEnabled = enabled && item->isEnabled();
    visit(item, effective, effectiveEnabled);
    for (QQuickItem* child : item->childItems()) {
        forEachShown(child, effective, effectiveEnabled, visit);
    }
}

// Relative luminance as WCAG defines it: channels are made linear before weighting, so a mid grey
// of 0.5 gives about 0.21, not 0.5.
double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21; the 0.5 grey
// on white gives about 1.05 / 0.264 = 4.0, which is below kReadableContrast.
double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

bool isText(const QQuickItem* item) {
    for (const char* type : {"QQuickText", "QQuickTextInput", "QQuickTextEdit"}) {
        if (item->inherits(type)) {
            return true;
        }
    }
    return false;
}

// The colour of `item` when it is a shown rectangle filled opaquely, else none.
std::optional<QColor> opaqueFill(const QQuickItem* item) {
    // Null is accepted because a control may have no background item.
    if (item == nullptr || !item->inherits("QQuickRectangle") || !shown(item)) {
        return std::nullopt;
    }
    const QColor fill = item->property("color").value<QColor>();
    return fill.alphaF() == 1 ? std::optional<QColor>(fill) : std::nullopt;
}

// What a text is drawn on: the nearest opaque fill around it, a rectangle it lies in or the
// background of a control or popup it lies in (a button, a card, a dialog of its own colours),
// else the canvas.
QColor backdropOf(const QQuickItem* item, const QColor& canvas) {
    // Starts at the parent and stops at the first opaque fill; a translucent one is passed over
    // and the search goes on outwards.
    for (const QQuickItem* above = item->parentItem(); above != nullptr;
         above = above->parentItem()) {
        if (const auto fill = opaqueFill(above)) {
            return *fill;
        }
        // A control's background is a sibling of its content, not an ancestor, so climbing the
        // parents alone would miss it.
        if (above->inherits("QQuickControl")) {
            if (const auto fill = opaqueFill(above->property("background").value<QQuickItem*>())) {
                return *fill;
            }
        }
    }
    return canvas;
}

}  // namespace

void expectControlsThemed(QQuickWindow& window, const AppTheme& theme) {
    const QPalette expected = themePalette(theme);
    forEachShown(window.contentItem(), 1, true, [&](QQuickItem* item, double, bool enabled) {
        if (!item->inherits("QQuickControl")) {
            return;
        }
        // A disabled control reads its palette's disabled colours.
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        auto* palette = item->property("palette").value<QObject*>();
        // A failed assertion leaves only this visit; the walk goes on to the next item.
        ASSERT_NE(palette, nullptr) << describe(item);
        for (const auto& [name, role] : kRoles) {
            EXPECT_EQ(palette->property(name).value<QColor>(), expected.color(group, role))
                << describe(item) << " palette." << name;
        }
    });
}

void expectTextsReadableOnCanvas(QQuickWindow& window, const AppTheme& theme) {
    const QColor canvas = uikit_text::toQColor(theme.colors.surface.canvas);
    const QColor onAccent = uikit_text::toQColor(theme.colors.accent.onAccent);
    const QColor disabled = uikit_text::toQColor(theme.colors.text.disabled);
    forEachShown(window.contentItem(), 1, true,
                 [&](QQuickItem* item, double opacity, bool enabled) {
                     // The opacity here is the product down from the content item, so a text in a
                     // dimmed container is skipped as well.
                     if (!isText(item) || item->property("text").toString().trimmed().isEmpty() ||
                         !enabled || opacity < 1) {
                         return;
                     }
                     const QColor colour = item->property("color").value<QColor>();
                     // These exemptions go by the text's own colour, which must equal the theme's
                     // exactly; a translucent colour has no fixed contrast to measure.
                     if (colour == onAccent || colour == disabled || colour.alphaF() < 1) {
                         return;
                     }
                     const QColor backdrop = backdropOf(item, canvas);
                     EXPECT_GE(contrast(colour, backdrop), kReadableContrast)
                         << describe(item) << " \""
                         << item->property("text").toString().toStdString() << "\" in "
                         << colour.name().toStdString() << " on " << backdrop.name().toStdString();
                 });
}

}  // namespace quorla::ui::testing
