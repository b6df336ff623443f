/*
 * Turns a theme into a QPalette and writes that palette onto a Qt Quick item. themePalette gives
 * every colour group the same colours first, then overrides a few text roles for the disabled
 * group. setItemPalette finds the item's palette object through Qt's property system and hands
 * each colour group to setGroup, which copies the roles listed in kRoles. A role therefore reaches
 * an item only if it is both set in themePalette and named in that table.
 */
#include "UI/Theme/ThemePalette.h"

#include <array>
#include <utility>

#include <QQuickItem>
#include <QVariant>

#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

// The roles as the palette object of a Qt Quick item names them.
constexpr auto kRoles = std::to_array<std::pair<const char*, QPalette::ColorRole>>({
    {"window", QPalette::Window},
    {"windowText", QPalette::WindowText},
    {"base", QPalette::Base},
    {"alternateBase", QPalette::AlternateBase},
    {"text", QPalette::Text},
    {"placeholderText", QPalette::PlaceholderText},
    {"button", QPalette::Button},
    {"buttonText", QPalette::ButtonText},
    {"brightText", QPalette::BrightText},
    {"light", QPalette::Light},
    {"midlight", QPalette::Midlight},
    {"mid", QPalette::Mid},
    {"dark", QPalette::Dark},
    {"shadow", QPalette::Shadow},
    {"highlight", QPalette::Highlight},
    {"highlightedText", QPalette::HighlightedText},
    {"link", QPalette::Link},
    {"linkVisited", QPalette::LinkVisited},
    {"toolTipBase", QPalette::ToolTipBase},
    {"toolTipText", QPalette::ToolTipText},
});

// Each role is written by property name, so the names in kRoles must match the group object's
// properties exactly. For a name that is not declared, setProperty would merely add a dynamic
// property and the colour would not reach the palette.
void setGroup(QObject* group, const QPalette& palette, QPalette::ColorGroup colorGroup) {
    for (const auto& [name, role] : kRoles) {
        group->setProperty(name, palette.color(colorGroup, role));
    }
}

}  // namespace

QPalette themePalette(const AppTheme& theme) {
    const design_tokens::ThemeColors& colors = theme.colors;
    const auto color = [](const design_tokens::RGBAColor& value) {
        return uikit_text::toQColor(value);
    };
    QPalette palette;
    // Writes the role for the active, inactive and disabled groups at once, so an inactive window
    // keeps the same colours as an active one.
    const auto set = [&](QPalette::ColorRole role, const design_tokens::RGBAColor& value) {
        palette.setColor(QPalette::All, role, color(value));
    };
    set(QPalette::Window, colors.surface.elevated);
    set(QPalette::WindowText, colors.text.primary);
    set(QPalette::Base, colors.surface.defaultColor);
    set(QPalette::AlternateBase, colors.surface.muted);
    set(QPalette::Text, colors.text.primary);
    set(QPalette::PlaceholderText, colors.text.secondary);
    set(QPalette::Button, colors.surface.muted);
    set(QPalette::ButtonText, colors.text.primary);
    set(QPalette::BrightText, colors.accent.onAccent);
    // The Basic style draws a highlighted list item (a file dialog's, a menu's) on Light and
    // selected text on Highlight, both in HighlightedText: the accent's subtle shade under the
    // primary text reads in every theme, as a selected comment's text does.
    set(QPalette::Light, colors.accent.subtle);
    set(QPalette::Midlight, colors.surface.pressed);
    set(QPalette::Mid, colors.border.defaultColor);
    set(QPalette::Dark, colors.border.strong);
    set(QPalette::Shadow, colors.overlay.shadow);
    set(QPalette::Highlight, colors.accent.subtle);
    set(QPalette::HighlightedText, colors.text.primary);
    set(QPalette::Link, colors.text.accent);
    set(QPalette::LinkVisited, colors.text.accent);
    set(QPalette::ToolTipBase, colors.surface.elevated);
    set(QPalette::ToolTipText, colors.text.primary);
    // This has to follow the calls above: they write all groups, so running it earlier would let
    // them overwrite the disabled text colour. HighlightedText and the other roles keep their
    // common colour when disabled.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, color(colors.text.disabled));
    }
    return palette;
}

void setItemPalette(QQuickItem* item, const QPalette& palette) {
    if (item == nullptr) {
        return;
    }
    // The palette is read as a generic QObject, so no Qt Quick palette type is needed here. A
    // missing property, or one that holds no QObject, yields null and the item is left unchanged.
    auto* own = item->property("palette").value<QObject*>();
    if (own == nullptr) {
        return;
    }
    // The palette object's own properties take the active colours, while the inactive and disabled
    // colours go to the nested objects below. Either nested object may be absent without affecting
    // the others.
    setGroup(own, palette, QPalette::Active);
    if (auto* inactive = own->property("inactive").value<QObject*>()) {
        setGroup(inactive, palette, QPalette::Inactive);
    }
    if (auto* disabled = own->property("disabled").value<QObject*>()) {
        setGroup(disabled, palette, QPalette::Disabled);
    }
}

}  // namespace quorla::ui
