// Content that a Loader, a Repeater, a StackView, a popup or createObject makes is built before it
// is placed; it must read the environment of the place it ends up in.
#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QString>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/QtQuickAttached.h"
#include "UI/Theme/AppTheme.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

using design_tokens::ThemeColorScheme;

// A form row whose body sets the row's font while the row is still unplaced.
const QString kRow = QStringLiteral(
    "UIFormRow { width: 200\n"
    "  Text { objectName: \"label\"; text: \"Label\"; color: Env.theme.text.primary } }");

// Builds a full theme for the scheme and converts its primary text colour to a QColor, the type a
// label's `color` property yields. Only the scheme varies: mode, palette, text size and accent are
// fixed here, so the result matches a label only while the scope's theme gives the same primary
// text colour under its own settings.
QColor primaryText(ThemeColorScheme scheme) {
    const AppTheme theme = makeAppTheme(
        design_tokens::ThemeMode::system, design_tokens::SurfacePalette::neutral, scheme,
        DynamicTypeSize::large, AccentPreference::defaultValue(), std::nullopt);
    return uikit_text::toQColor(theme.colors.text.primary);
}

// The shown item named `objectName` in the visual tree below `item`, popups' overlay included.
QQuickItem* shownItem(QQuickItem* item, const QString& objectName) {
    // The name alone is not enough: a closed popup's content can already exist under the same
    // name. isVisible() also takes hidden ancestors into account, so a match inside a hidden
    // parent is passed over.
    if (item->objectName() == objectName && item->isVisible()) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownItem(child, objectName)) {
            return found;
        }
    }
    // Null means nothing is shown under that name yet, which is why the tests call this again
    // inside runUntil rather than once.
    return nullptr;
}

struct MadeContent {
    const char* name;
    QString content;
};

TEST(EnvInMadeContentTest, AFormRowReadsTheDarkSchemeWhereverItIsMadeAndFollowsItsChanges) {
    // If both schemes gave the same colour, the checks after the switch to light would pass even
    // for a label that never changed.
    ASSERT_NE(primaryText(ThemeColorScheme::dark), primaryText(ThemeColorScheme::light));
    // Each entry puts the same row, through %1, into a different way of making content, so a
    // failure points at the way of making it and not at the row.
    const MadeContent cases[] = {
        {"Loader", QStringLiteral("Loader { sourceComponent: %1 }").arg(kRow)},
        {"Repeater", QStringLiteral("Column { Repeater { model: 1; %1 } }").arg(kRow)},
        {"StackView page", QStringLiteral("StackView { id: stack; anchors.fill: parent\n"
                                          "  Component.onCompleted: stack.push(page) }\n"
                                          "Component { id: page; %1 }")
                               .arg(kRow)},
        {"Popup", QStringLiteral("Popup { visible: true; %1 }").arg(kRow)},
        {"createObject", QStringLiteral("Item { id: host; anchors.fill: parent\n"
                                        "  Component { id: made; %1 }\n"
                                        "  Component.onCompleted: made.createObject(host) }")
                             .arg(kRow)},
    };
    for (const MadeContent& each : cases) {
        SCOPED_TRACE(each.name);
        testing::DisplayScopeWindow scope;
        // Dark is set before the content is shown, so the row is made under a scope that is
        // already dark. The later switch to light then tests following a change separately from
        // the first read.
        scope.colorSchemes.setColorScheme(ThemeColorScheme::dark);
        scope.show(each.content, {}, 320, 200);
        QQuickItem* label = nullptr;
        // A failed wait returns from the whole test, so the cases after it do not run; the trace
        // above names the one that stopped it.
        ASSERT_TRUE(runtime::runUntil([&] {
            label = shownItem(scope.window().window().contentItem(), QStringLiteral("label"));
            return label != nullptr;
        }));

        // The first check asks the attached object, the second the QML binding that uses it: the
        // object could be right while the label still holds a colour from before the row was
        // placed.
        EXPECT_EQ(Env::of(label)->themeColorScheme(), ThemeColorScheme::dark);
        EXPECT_EQ(label->property("color").value<QColor>(), primaryText(ThemeColorScheme::dark));
        scope.colorSchemes.setColorScheme(ThemeColorScheme::light);
        // No event loop runs between the switch and this check, so the new colour has to reach the
        // binding during setColorScheme itself.
        EXPECT_EQ(label->property("color").value<QColor>(), primaryText(ThemeColorScheme::light));
    }
}

// Popups are shown in the window's overlay, beside the scope's content, and still read right to
// left under an Arabic scope; a menu's items too.
TEST(EnvInMadeContentTest, PopupsAndMenusOfAnArabicScopeAreMirrored) {
    testing::DisplayScopeWindow scope;
    scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ar));
    scope.show(QStringLiteral("Popup { visible: true; Item { objectName: \"inside\" } }\n"
                              "Menu { objectName: \"menu\"\n"
                              "  MenuItem { objectName: \"item\"; text: \"A\" } }"),
               {}, 320, 200);
    // The menu is a popup object and not a visual item, so it is looked up among the root's
    // QObject children; shownItem walks only items and finds its entries once it is open.
    QObject* menu = scope.window().root()->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "open");
    QQuickItem* inside = nullptr;
    QQuickItem* item = nullptr;
    // Both pointers are looked up afresh in each round, and the wait ends only when the popup's
    // item and the menu's item are shown at the same time.
    ASSERT_TRUE(runtime::runUntil([&] {
        inside = shownItem(scope.window().window().contentItem(), QStringLiteral("inside"));
        item = shownItem(scope.window().window().contentItem(), QStringLiteral("item"));
        return inside != nullptr && item != nullptr;
    }));

    EXPECT_TRUE(isLayoutMirrored(inside));
    EXPECT_TRUE(isLayoutMirrored(item));
    // Both popups stay open over the change of locale, so the items already made must turn back to
    // left to right, not just ones made later.
    scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::en));
    EXPECT_FALSE(isLayoutMirrored(inside));
    EXPECT_FALSE(isLayoutMirrored(item));
}

// Reads the colour by property name because the palette's class is not public Qt API. The item
// must have a palette object, as the pointer is used unchecked.
QColor paletteWindow(QQuickItem* item) {
    return item->property("palette").value<QObject*>()->property("window").value<QColor>();
}

// Painting every item of the overlay again as a popup goes would cost as much as opening them all.
TEST(EnvInMadeContentTest, APopupThatClosesRepaintsNoOtherAndOneThatOpensTakesTheTheme) {
    testing::DisplayScopeWindow scope;
    scope.colorSchemes.setColorScheme(ThemeColorScheme::dark);
    scope.show(QStringLiteral("Popup { visible: true; Item { objectName: \"kept\" } }\n"
                              "Popup { objectName: \"closing\"; visible: true\n"
                              "  Item { objectName: \"closingInside\" } }\n"
                              "Popup { objectName: \"later\"; Item { objectName: \"opened\" } }"),
               {}, 320, 200);
    QQuickItem* content = scope.window().window().contentItem();
    QQuickItem* kept = nullptr;
    // Waiting for both popups makes the later wait meaningful: `closingInside` must have been
    // shown before its absence can prove that its popup closed.
    ASSERT_TRUE(runtime::runUntil([&] {
        kept = shownItem(content, QStringLiteral("kept"));
        return kept != nullptr && shownItem(content, QStringLiteral("closingInside")) != nullptr;
    }));
    const QColor dark = paletteWindow(kept);
    // Magenta marks the kept popup's palette. The dark colour is read first, since any repaint
    // from the theme would overwrite the mark.
    kept->property("palette").value<QObject*>()->setProperty("window", QColor(Qt::magenta));
    QObject* root = scope.window().root();

    root->findChild<QObject*>(QStringLiteral("closing"))->setProperty("visible", false);
    ASSERT_TRUE(runtime::runUntil(
        [&] { return shownItem(content, QStringLiteral("closingInside")) == nullptr; }));
    root->findChild<QObject*>(QStringLiteral("later"))->setProperty("visible", true);
    QQuickItem* opened = nullptr;
    ASSERT_TRUE(runtime::runUntil([&] {
        opened = shownItem(content, QStringLiteral("opened"));
        return opened != nullptr;
    }));

    // The mark has outlived one popup closing and another opening, so neither repainted this one,
    // while the popup just opened did get the dark colour.
    EXPECT_EQ(paletteWindow(kept), QColor(Qt::magenta));
    EXPECT_EQ(paletteWindow(opened), dark);
    scope.colorSchemes.setColorScheme(ThemeColorScheme::light);
    EXPECT_NE(paletteWindow(opened), dark);
    // A change of scheme must still repaint every open popup: the kept one goes from magenta to
    // the same light colour as the opened one, which also shows that the mark did not block later
    // updates.
    EXPECT_EQ(paletteWindow(kept), paletteWindow(opened));
}

}  // namespace
}  // namespace quorla::ui
