// Which sheets are open across windows: real UISheets opened, closed and destroyed offscreen.
#include <memory>

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/SheetPresence.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace sheet_presence_test {

// The window is returned with its sheet still closed. The caller owns the window and, through it,
// the sheet, so dropping the pointer destroys the sheet whether or not it is open.
std::unique_ptr<testing::DisplayScopeWindow> sheetPresenceWindow() {
    auto window = std::make_unique<testing::DisplayScopeWindow>();
    window->show(QStringLiteral("UISheet { objectName: \"sheet\"; Text { text: \"Sheet\" } }"), {},
                 400, 300);
    return window;
}

// The lookup goes by objectName, so each window's QML has to name its sheet "sheet"; without that
// name the result is null.
QObject* sheetPresenceSheet(const testing::DisplayScopeWindow& window) {
    return window.window().root()->findChild<QObject*>(QStringLiteral("sheet"));
}

TEST(SheetPresenceTest, CountsTheSheetsOpenInEveryWindowUntilTheyCloseOrGo) {
    SheetPresence& presence = SheetPresence::instance();
    QSignalSpy ended(&presence, &SheetPresence::sheetEnded);
    auto first = sheetPresenceWindow();
    auto second = sheetPresenceWindow();
    // The presence is one instance for the whole process, so a sheet left open by an earlier test
    // would be counted too. Stopping here keeps the counts below from misleading.
    ASSERT_FALSE(presence.hasOpenSheet());

    QMetaObject::invokeMethod(sheetPresenceSheet(*first), "open");
    QMetaObject::invokeMethod(sheetPresenceSheet(*first), "open");
    QMetaObject::invokeMethod(sheetPresenceSheet(*second), "open");
    EXPECT_EQ(presence.openSheetCount(), 2) << "a sheet opened twice counts once";

    QMetaObject::invokeMethod(sheetPresenceSheet(*first), "close");
    // The end of a close is awaited by driving the event loop, whereas the destruction below is
    // checked straight after the reset with no turn in between.
    ASSERT_TRUE(runtime::runUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(presence.openSheetCount(), 1);

    second.reset();
    EXPECT_EQ(ended.count(), 2) << "a window closed with its sheet open ends it";
    EXPECT_FALSE(presence.hasOpenSheet());
}

// A screen reader entering a sheet announces a dialog by the sheet's title: the control that
// takes the focus in it sits inside a Dialog named so.
TEST(SheetPresenceTest, AnOpenSheetIsADialogNamedByItsTitle) {
    testing::DisplayScopeWindow window;
    window.show(QStringLiteral("UISheet { objectName: \"sheet\"; title: \"Rename list\"\n"
                               "  UITextButton { objectName: \"save\"; text: \"Save\" } }"),
                {}, 400, 300);
    QObject* sheet = sheetPresenceSheet(window);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(runtime::runUntil([&] { return sheet->property("opened").toBool(); }));
    // This switch is process-wide, so it is turned off again at the end. The check in between is
    // an EXPECT, so a mismatch still reaches that line.
    QAccessible::setActive(true);

    EXPECT_EQ(testing::enclosingDialogName(window.item(QStringLiteral("save"))),
              QStringLiteral("Rename list"));
    QAccessible::setActive(false);
}

}  // namespace sheet_presence_test
}  // namespace quorla::ui
