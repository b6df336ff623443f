/*
 * Loads a SheetRootCloseButton from QML text and checks where it ends up: in the header of a
 * SheetHeaderHost, among the toolbar's cancellation items, or nowhere. The fixture nests the
 * button in a screen item, then optionally in a host, and finally in a WindowToolbar. A test has
 * to show a scene before it reads toolbar or looks for the button. Presses reach the tests through
 * the closes property of the scene's root, and the locale through the scope's store.
 */
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Navigation/NavigationFontFace.h"
#include "UI/Navigation/SheetHeaderHost.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

// The scene passes this as the button's identifier while closeButtonIn looks for it as an object
// name, so the lookup works only as long as the button uses the one for the other.
const QString kIdentifier = QStringLiteral("app-shell-task-detail-screen-close");

// The close button of a screen inside a toolbar, in a sheet header host or not, under a display
// settings scope; "closes" counts its presses.
class SheetRootCloseButtonTest : public ::testing::Test {
protected:
    void show(bool hosted, bool isRoot, const QString& label = QString()) {
        showIn(scope, hosted, isRoot, label);
    }

    void showIn(testing::DisplayScopeWindow& into, bool hosted, bool isRoot, const QString& label) {
        // The text is built from the inside out. With isRoot true and the label Done, the last
        // placeholder becomes label: "Done"; with an empty label the property is left out
        // altogether, so the button keeps its default instead of getting an empty text.
        const QString button =
            QStringLiteral(
                "Item { objectName: \"screen\"; anchors.fill: parent\n"
                "  SheetRootCloseButton { isRoot: %1; identifier: \"%2\"; %3\n"
                "    onTriggered: root.closes = root.closes + 1 } }\n")
                .arg(isRoot ? "true" : "false", kIdentifier,
                     label.isEmpty() ? QString() : QStringLiteral("label: \"%1\"").arg(label));
        const QString content = hosted
                                    ? QStringLiteral(
                                          "SheetHeaderHost { objectName: \"host\"; anchors.fill: "
                                          "parent\n%1 }")
                                          .arg(button)
                                    : button;
        QVariantMap properties;
        // The onTriggered handler adds to root.closes, so the property has to exist before the
        // first press. Each scene starts again at 0.
        properties.insert(QStringLiteral("closes"), 0);
        into.show(QStringLiteral("WindowToolbar { objectName: \"toolbar\"; anchors.fill: parent\n"
                                 "%1 }")
                      .arg(content),
                  properties, 320, 200);
        // Points into the scene just shown, so a later call replaces it, and it must not be used
        // once that scene is gone.
        toolbar = qobject_cast<WindowToolbar*>(into.item(QStringLiteral("toolbar")));
    }

    // Searches the whole tree below the root, wherever the button was moved to, and returns null
    // when nothing bears the name.
    [[nodiscard]] static QQuickItem* closeButtonIn(const testing::DisplayScopeWindow& of) {
        return of.window().root()->findChild<QQuickItem*>(kIdentifier);
    }
    [[nodiscard]] QQuickItem* closeButton() const { return closeButtonIn(scope); }

    testing::DisplayScopeWindow scope;
    WindowToolbar* toolbar = nullptr;
};

TEST_F(SheetRootCloseButtonTest, HostedWithoutALabelItIsTheHeadersCloseItem) {
    show(true, true);
    auto* host = qobject_cast<SheetHeaderHost*>(scope.item(QStringLiteral("host")));
    ASSERT_NE(host, nullptr);
    QQuickItem* button = closeButton();
    ASSERT_NE(button, nullptr);
    // The two checks belong together: the button is in the host's header and is not listed in the
    // toolbar as well.
    EXPECT_EQ(host->shownViews(), QList<QQuickItem*>{button});
    EXPECT_TRUE(toolbar->items(WindowToolbar::Placement::CancellationAction).isEmpty());
    EXPECT_EQ(button->objectName(), kIdentifier);
    auto* content = button->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    auto* symbol = content->property("symbol").value<QQuickItem*>();
    ASSERT_NE(symbol, nullptr);
    const QUrl source = symbol->property("source").toUrl();
    EXPECT_EQ(source.host(), QStringLiteral("tinted"));
    EXPECT_EQ(symbol->property("status").toInt(), 1) << "ready";
    EXPECT_EQ(source.path(), QStringLiteral("/xmark"))
        << "the shared symbol, not a drawing of its own";

    // The click needs a position in the window, so the button's centre is mapped from its own
    // coordinates to the scene's.
    QTest::mouseClick(
        &scope.window().window(), Qt::LeftButton, {},
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_EQ(scope.window().root()->property("closes").toInt(), 1);
    scope.snapshotEachLook(QStringLiteral("header"));
}

TEST_F(SheetRootCloseButtonTest, WithALabelOrOutsideAHostItIsACancellationToolbarItem) {
    for (const bool hosted : {true, false}) {
        SCOPED_TRACE(hosted ? "hosted, labelled" : "not hosted");
        // Each round has its own scope, so the first scene's button cannot be found in the second.
        // The toolbar member points into this scope and is read only within the round.
        testing::DisplayScopeWindow fresh;
        // One condition at a time: first a host with the label Done, then no host and no label.
        // Either is enough to send the button to the toolbar.
        showIn(fresh, hosted, true, hosted ? QStringLiteral("Done") : QString());
        QQuickItem* button = closeButtonIn(fresh);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(toolbar->items(WindowToolbar::Placement::CancellationAction),
                  QList<QQuickItem*>{button});
        if (hosted) {
            EXPECT_EQ(button->property("text").toString(), QStringLiteral("Done"));
        }
    }
}

TEST_F(SheetRootCloseButtonTest, NotRootThereIsNoButtonButTheFontHandlingStays) {
    show(true, false);
    EXPECT_EQ(closeButton(), nullptr);
    EXPECT_TRUE(toolbar->items(WindowToolbar::Placement::CancellationAction).isEmpty());
    auto* host = qobject_cast<SheetHeaderHost*>(scope.item(QStringLiteral("host")));
    ASSERT_NE(host, nullptr);
    // The host still shows one view although no item bears the identifier, so a count of one does
    // not mean that there is a button.
    ASSERT_EQ(host->shownViews().size(), 1) << "the close item is published with an empty view";
    QQuickItem* screen = scope.item(QStringLiteral("screen"));
    // The font face is looked for below the screen, since there is no button here to hold it.
    EXPECT_NE(screen->findChild<NavigationFontFace*>(), nullptr);
}

TEST_F(SheetRootCloseButtonTest, ItsDefaultTextIsTheDismissLabelInTheEnvironmentsLocale) {
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
    show(true, true);
    QQuickItem* button = closeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString().toStdString(),
              l10n::AppShell::Support::dismissLabel(AppLocale::ja));
    // The locale changes while the scene is up, and the same button pointer is read again, so the
    // text has to follow the locale without the scene being shown anew.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::de));
    EXPECT_EQ(button->property("text").toString().toStdString(),
              l10n::AppShell::Support::dismissLabel(AppLocale::de));
}

}  // namespace
}  // namespace quorla::ui
