#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// A button "opener" whose menu holds `entries`; each entry that is chosen adds its name to
// `root.chosen`.
const QString kMenuScene = QStringLiteral(
    "Column { UITextButton { objectName: \"opener\"; text: \"More actions\"; "
    "onClicked: menu.open()\n"
    "Menu { id: menu; objectName: \"menu\"; y: parent.height; %1 } } }");

QString entry(const char* name, bool enabled = true) {
    return QStringLiteral(
               "UIMenuItem { objectName: \"%1\"; text: \"%1\"; enabled: %2; "
               "onTriggered: root.chosen += \"%1 \" } ")
        .arg(QLatin1String(name), enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

// A keyboard user opens a menu and presses Return at once: the first item that can be chosen is
// current (a screen reader reads it) and Return chooses it, without a Down first. Opened by a
// click, a menu highlights nothing until the pointer or an arrow key moves.
TEST(MenuKeyboardOpeningTest, AMenuOpenedByAKeyStartsOnItsFirstChoosableItemAndByAClickOnNone) {
    struct Case {
        const char* name;
        QString entries;
        bool byKey;
        // The item current once open; none for a click.
        const char* current;
    };
    const std::vector<Case> cases = {
        {"first item", entry("Move to list") + entry("Delete task"), true, "Move to list"},
        {"first one disabled", entry("Move to list", false) + entry("Delete task"), true,
         "Delete task"},
        {"opened by a click", entry("Move to list") + entry("Delete task"), false, nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::DisplayScopeWindow scope;
        scope.show(kMenuScene.arg(row.entries), {{QStringLiteral("chosen"), QString()}}, 320, 300);
        QQuickItem* opener = scope.item(QStringLiteral("opener"));
        auto* menu = scope.window().root()->findChild<QObject*>(QStringLiteral("menu"));
        ASSERT_NE(opener, nullptr);
        ASSERT_NE(menu, nullptr);

        if (row.byKey) {
            opener->forceActiveFocus(Qt::TabFocusReason);
            scope.window().pressKey(Qt::Key_Space);
        } else {
            testing::clickIdentified(scope.window(), QStringLiteral("opener"));
        }

        ASSERT_TRUE(runtime::runUntil([&] { return menu->property("opened").toBool(); }));
        if (row.current == nullptr) {
            runtime::runUntilIdle();
            EXPECT_EQ(menu->property("currentIndex").toInt(), -1);
            continue;
        }
        auto* current =
            scope.window().root()->findChild<QQuickItem*>(QString::fromLatin1(row.current));
        ASSERT_NE(current, nullptr);
        // Opened a second time, the menu gives the focus straight to its list, which kept it.
        for (const char* opening : {"first opening", "second opening"}) {
            SCOPED_TRACE(opening);
            ASSERT_TRUE(runtime::runUntil([&] { return current->hasActiveFocus(); }));
            EXPECT_TRUE(current->property("highlighted").toBool());
            scope.window().root()->setProperty("chosen", QString());
            scope.window().pressKey(Qt::Key_Return);
            EXPECT_TRUE(runtime::runUntil([&] {
                return scope.window().root()->property("chosen").toString() ==
                       QString::fromLatin1(row.current) + u' ';
            })) << scope.window().root()->property("chosen").toString().toStdString();
            ASSERT_TRUE(runtime::runUntil(
                [&] { return !menu->property("visible").toBool() && opener->hasActiveFocus(); }));
            scope.window().pressKey(Qt::Key_Space);
            ASSERT_TRUE(runtime::runUntil([&] { return menu->property("opened").toBool(); }));
        }
    }
}

}  // namespace
}  // namespace quorla::ui
