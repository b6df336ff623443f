/*
 * Checks how NavigationTitleObserver items share one window's title: the first registered owns it,
 * its title label is hidden meanwhile, and the earlier visibility returns when the last observer
 * goes. Tests add observers, change the title or remove an observer, then turn the event loop
 * before looking at what was reported. WindowTitleVisibility is the state the observers of a
 * window have in common, so counting its changes shows whether a handover made the label flicker.
 */
#include "UI/Navigation/NavigationTitleObserver.h"

#include <memory>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/WindowTitleVisibility.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::testing::QmlTestWindow;

// Observers are made and removed by the test, in the window's content.
class NavigationTitleObserverTest : public ::testing::Test {
protected:
    NavigationTitleObserverTest() { window.window().setTitle(QStringLiteral("Inbox")); }

    // A null `into` means the fixture's own window. The pointer is raw because tests delete
    // observers midway to play an item leaving the content.
    NavigationTitleObserver* add(bool observing = true, QmlTestWindow* into = nullptr) {
        auto* observer = new NavigationTitleObserver((into != nullptr ? into : &window)->root());
        observer->setObserving(observing);
        return observer;
    }

    // Runs the loop turn in which the observers' reports land (zero-delay timers).
    static void settle() { QCoreApplication::processEvents(); }

    WindowTitleVisibility& visibility(QmlTestWindow& of) {
        return WindowTitleVisibility::of(of.window());
    }

    QmlTestWindow window{QmlTestWindow::Document{"import QtQuick\nItem { implicitHeight: 40 }\n"}};
};

TEST_F(NavigationTitleObserverTest, OneObserverOwnsAndHidesTheTitleUntilItGoes) {
    // The spy is attached before the observer exists so that the first hiding is counted too; the
    // two changes expected at the end are one hide and one restore.
    QSignalSpy visibilityChanges(&visibility(window), &WindowTitleVisibility::visibleChanged);
    NavigationTitleObserver* observer = add();
    ASSERT_TRUE(runtime::runUntil([&] { return observer->ownsTitle(); }));
    EXPECT_EQ(observer->title(), QStringLiteral("Inbox"));
    EXPECT_FALSE(visibility(window).isVisible());

    // Attached only after ownership has arrived, so the initial "Inbox" report is not counted.
    // Neither setting the same title again nor enabling an enabled observer may add a signal.
    QSignalSpy titles(observer, &NavigationTitleObserver::titleChanged);
    window.window().setTitle(QStringLiteral("Inbox"));
    observer->setObserving(true);
    settle();
    EXPECT_EQ(titles.count(), 0) << "an unchanged title writes nothing";
    window.window().setTitle(QStringLiteral("Done"));
    ASSERT_TRUE(runtime::runUntil([&] { return observer->title() == QStringLiteral("Done"); }));

    observer->setObserving(false);
    ASSERT_TRUE(runtime::runUntil([&] { return !observer->ownsTitle(); }));
    EXPECT_TRUE(visibility(window).isVisible());
    EXPECT_EQ(visibilityChanges.count(), 2);
    window.window().setTitle(QStringLiteral("Later"));
    settle();
    // The observer keeps the last title it was given, "Done", instead of clearing it when it is
    // disabled.
    EXPECT_EQ(observer->title(), QStringLiteral("Done")) << "not delivered once disabled";
}

TEST_F(NavigationTitleObserverTest, TheFirstRegisteredOwnsAndTheNextTakesOverWhenItGoes) {
    QSignalSpy visibilityChanges(&visibility(window), &WindowTitleVisibility::visibleChanged);
    // Creation order is what decides ownership here, so these two lines must not be swapped.
    NavigationTitleObserver* first = add();
    NavigationTitleObserver* second = add();
    settle();
    EXPECT_TRUE(first->ownsTitle());
    EXPECT_FALSE(second->ownsTitle());

    // The second observer takes over in a later loop turn, yet the label must stay hidden in
    // between. Showing it during the handover would raise the change count from 2 to 4.
    delete first;
    ASSERT_TRUE(runtime::runUntil([&] { return second->ownsTitle(); }));
    EXPECT_FALSE(visibility(window).isVisible());

    delete second;
    // No loop turn comes before this check: deleting the last observer restores the label at once.
    EXPECT_TRUE(visibility(window).isVisible());
    EXPECT_EQ(visibilityChanges.count(), 2) << "hidden once, restored once";
}

TEST_F(NavigationTitleObserverTest, ADisabledObserverNeverRegistersNorReports) {
    NavigationTitleObserver* observer = add(false);
    QSignalSpy titles(observer, &NavigationTitleObserver::titleChanged);
    window.window().setTitle(QStringLiteral("Other"));
    settle();
    EXPECT_TRUE(visibility(window).isVisible());
    EXPECT_FALSE(observer->ownsTitle());
    EXPECT_EQ(titles.count(), 0);
    EXPECT_TRUE(observer->title().isEmpty());
}

TEST_F(NavigationTitleObserverTest, ALabelHiddenBeforeTheFirstObserverStaysHiddenAfterTheLast) {
    // The label is hidden before any observer exists, which tells restoring the earlier state
    // apart from simply showing the label.
    visibility(window).setVisible(false);
    NavigationTitleObserver* observer = add();
    settle();
    delete observer;
    EXPECT_FALSE(visibility(window).isVisible());
}

TEST_F(NavigationTitleObserverTest, MovingToAnotherWindowLeavesTheFirstAndFollowsOnlyTheSecond) {
    QmlTestWindow other(QmlTestWindow::Document{"import QtQuick\nItem { implicitHeight: 40 }\n"});
    // The two windows carry different titles, so a reported title tells which window it came from.
    other.window().setTitle(QStringLiteral("Elsewhere"));
    NavigationTitleObserver* stays = add();
    NavigationTitleObserver* moves = add();
    settle();
    ASSERT_TRUE(stays->ownsTitle());

    // This observer was second in the first window and owned nothing there; in the other window it
    // is the only one, so it becomes the owner.
    moves->setParentItem(other.root());
    ASSERT_TRUE(runtime::runUntil([&] { return moves->ownsTitle(); }));
    EXPECT_EQ(moves->title(), QStringLiteral("Elsewhere"));
    EXPECT_FALSE(visibility(other).isVisible());
    // One title change checks both sides: the observer that stayed must follow it, the one that
    // moved must not.
    window.window().setTitle(QStringLiteral("Changed"));
    settle();
    EXPECT_EQ(moves->title(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(stays->title(), QStringLiteral("Changed"));

    delete moves;
    EXPECT_TRUE(visibility(other).isVisible());
    EXPECT_FALSE(visibility(window).isVisible()) << "the first window still has its observer";
}

}  // namespace
}  // namespace quorla::ui
