/*
 * Puts a NavigationFontFace inside a real window and checks the two things it affects: the default
 * font of the item around it, and whether the window title is shown by the toolbar's own label or
 * by a Principal item. The tests set the face or the window title and then turn the event loop,
 * because ownership of the title arrives later than the call that asks for it. The fixture looks
 * up the toolbar, the screen and the font face once, from a document loaded before its constructor
 * body runs.
 */
#include "UI/Navigation/NavigationFontFace.h"

#include <memory>

#include <QCoreApplication>
#include <QFont>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/Theme/ThemeTypography.h"
#include "UIKitText/QtConversion.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::FontFaceSelection;
using uikit_text::FontFaceValue;
using uikit_text::testing::QmlTestWindow;

const FontFaceSelection kFace({{400, "DejaVuSerif"}}, false);

// A window toolbar whose content holds "screen", which the font face serves.
class NavigationFontFaceTest : public ::testing::Test {
protected:
    NavigationFontFaceTest() {
        window.window().setTitle(QStringLiteral("Inbox"));
        screen = window.findByIdentifier(QStringLiteral("screen"));
        toolbar = qobject_cast<WindowToolbar*>(window.root());
        // The search starts at the screen item, so the document must keep an item named "screen"
        // with the font face beneath it.
        fontFace = screen->findChild<NavigationFontFace*>();
    }

    [[nodiscard]] QList<QQuickItem*> principal() const {
        return toolbar->items(WindowToolbar::Placement::Principal);
    }

    // The observer's reports land a loop turn later.
    static void settle() { QCoreApplication::processEvents(); }

    QmlTestWindow window{QmlTestWindow::Document{
        "import QtQuick\nimport Quorla.UI\n"
        "WindowToolbar { implicitHeight: 120\n"
        "  Item { objectName: \"screen\"; anchors.fill: parent; NavigationFontFace {} } }\n"}};
    QQuickItem* screen = nullptr;
    WindowToolbar* toolbar = nullptr;
    NavigationFontFace* fontFace = nullptr;
};

TEST_F(NavigationFontFaceTest, WithoutAFaceTheScreenTakesTheSystemBodyFontAndNoPrincipalItem) {
    ASSERT_NE(fontFace, nullptr);
    settle();
    EXPECT_TRUE(principal().isEmpty());
    // With no face set, the expected font is the body font of a default-constructed typography.
    EXPECT_EQ(Env::of(screen)->defaultFont(), uikit_text::toQFont(ThemeTypography{}.body()));
    EXPECT_TRUE(toolbar->titleVisible()) << "the title stays the window's";
}

TEST_F(NavigationFontFaceTest, WithAFaceTheOwnedTitleIsOnePrincipalItemInTheTitleFont) {
    ASSERT_NE(fontFace, nullptr);
    fontFace->setFace(FontFaceValue(kFace));
    ASSERT_TRUE(runtime::runUntil([this] { return principal().size() == 1; }));
    // One face gives two fonts: the title font goes to the Principal item, the body font to the
    // screen's default.
    const ThemeTypography typography{DynamicTypeSize::large, kFace};
    EXPECT_EQ(principal().front()->property("text").toString(), QStringLiteral("Inbox"));
    EXPECT_EQ(principal().front()->property("font").value<QFont>(),
              uikit_text::toQFont(typography.title()));
    EXPECT_EQ(Env::of(screen)->defaultFont(), uikit_text::toQFont(typography.body()));
    EXPECT_FALSE(toolbar->titleVisible());
    window.snapshot(QStringLiteral("owned"));

    // The face stays set while the title is empty, so the next title brings the item back without
    // another setFace().
    window.window().setTitle(QString());
    ASSERT_TRUE(runtime::runUntil([this] { return principal().isEmpty(); }))
        << "an empty title shows no principal item";

    window.window().setTitle(QStringLiteral("Lists"));
    ASSERT_TRUE(runtime::runUntil([this] { return principal().size() == 1; }));
    fontFace->setFace(FontFaceValue());
    // Checked before any loop turn: the item must go within setFace() itself, while the window's
    // own label is only checked after settle().
    EXPECT_TRUE(principal().isEmpty()) << "removing the face removes the item at once";
    settle();
    EXPECT_TRUE(toolbar->titleVisible());
}

TEST_F(NavigationFontFaceTest, AFaceNotYetOwningTheTitleShowsNoPrincipalItem) {
    ASSERT_NE(fontFace, nullptr);
    // Nothing may turn the event loop between this call and the check, or ownership could arrive
    // and the item appear.
    fontFace->setFace(FontFaceValue(kFace));
    EXPECT_TRUE(principal().isEmpty()) << "ownership arrives a loop turn later";
}

}  // namespace
}  // namespace quorla::ui
