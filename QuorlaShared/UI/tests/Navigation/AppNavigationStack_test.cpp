/*
 * Shows the navigation stack in a window over an AppNavigator and checks both directions: what the
 * navigator is told appears as stack depth, screens and sheets, and keys and clicks come back as
 * navigator state. The fixture builds the scene in show(), which has to run first because the
 * helpers read everything through `stack`, null until then. Stack depths are read right after a
 * write, while sheets take time to open and close, so the tests run the event loop until a sheet
 * reports `opened` before they press keys on it. Counters on the scene's root record how often
 * screens are built and how often a dismissal is reported.
 */
#include <functional>
#include <memory>

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppLogic/Navigation/Route.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/SheetPushedScreen.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using app_logic::ListsRoute;
using app_logic::Route;
using app_logic::SearchRoute;
using app_logic::SettingsRoute;
using app_logic::TaskListRoute;
using app_logic::TaskRoute;

// A and B differ only in the task id, so going from one to the other replaces the detail in its
// sheet. The search and settings routes are pushed on a path instead.
const Route kDetailA = TaskRoute{.taskId = "A"};
const Route kDetailB = TaskRoute{.taskId = "B"};
const Route kSearch = SearchRoute{};
const Route kSettings = SettingsRoute{};

// These are object names given by the QML side. A rename there makes the lookups below return
// null.
const QString kCloseIdentifier = QStringLiteral("app-shell-task-detail-screen-close");
const QString kBackIdentifier = QStringLiteral("app-shell-navigation-back");

// The window's navigation stack under a display settings scope, over a navigator of the test;
// every screen is an item "screen" that holds its route and counts its builds, with two buttons,
// "page-first" and "page-opener" (the one that opens the next screen).
class AppNavigationStackTest : public ::testing::Test {
protected:
    // Builds a new scene with its counters at 0, while `navigator` keeps its state. A test that
    // calls this more than once has to reset the navigator itself and must not use items of the
    // earlier scene.
    void show(bool locked = false) {
        QVariantMap properties;
        properties.insert(QStringLiteral("navigator"), QVariant::fromValue(&navigator));
        properties.insert(QStringLiteral("locked"), locked);
        properties.insert(QStringLiteral("builds"), 0);
        properties.insert(QStringLiteral("listsBuilds"), 0);
        properties.insert(QStringLiteral("dismissals"), 0);
        // The root and the pushed screens come from the same component, so `builds` counts them
        // together and only differences are useful. The lists and new workspace sheets share a
        // component in the same way, so `listsBuilds` counts both.
        scope.show(
            QStringLiteral(
                "AppNavigationStack { objectName: \"stack\"; anchors.fill: parent\n"
                "  navigator: root.navigator; navigationLocked: root.locked\n"
                "  taskDetailTitle: \"Task details\"\n"
                "  root: route => screen; destination: route => screen\n"
                "  lists: () => listsScreen; newWorkspace: () => listsScreen\n"
                "  onNewWorkspaceDidDismiss: root.dismissals += 1\n"
                "  Component { id: screen\n"
                "    Item { property var route; Component.onCompleted: root.builds += 1\n"
                "      Text { anchors.centerIn: parent; text: \"Screen\"; font: Env.defaultFont\n"
                "        color: Env.theme.text.primary }\n"
                "      Column { y: 40\n"
                "        UITextButton { objectName: \"page-first\"; text: \"First\" }\n"
                "        UITextButton { objectName: \"page-opener\"; text: \"Open\" } } } }\n"
                "  Component { id: listsScreen\n"
                "    Item { objectName: \"lists\"; property string sheetTitle: \"Lists\"\n"
                "      Component.onCompleted: root.listsBuilds += 1 } } }"),
            properties, 600, 500);
        stack = scope.item(QStringLiteral("stack"));
    }

    // The inner stacks and sheets are properties of the stack. A name that does not exist gives
    // null, which depthOf() and sheetOpen() would dereference.
    [[nodiscard]] QObject* part(const char* name) const {
        return stack->property(name).value<QObject*>();
    }

    // The route of the screen on top of a stack.
    [[nodiscard]] static QVariant topRoute(QObject* stackView) {
        auto* top = stackView->property("currentItem").value<QQuickItem*>();
        if (top == nullptr) {
            return {};
        }
        if (auto* pushed = qobject_cast<SheetPushedScreen*>(top)) {
            return pushed->property("route");
        }
        return top->property("route");
    }

    // The depth includes the root screen: an empty path gives 1 and a path of two routes gives 3.
    [[nodiscard]] int depthOf(QObject* stackView) const {
        return stackView->property("depth").toInt();
    }

    // findChild walks the object tree and also finds hidden items, so a caller that wants to click
    // has to check isVisible() as well. Null means that the button does not exist at all.
    [[nodiscard]] QQuickItem* closeButton() const {
        return scope.window().root()->findChild<QQuickItem*>(kCloseIdentifier);
    }

    void pressBack() { QTest::keyClick(&scope.window().window(), Qt::Key_Left, Qt::AltModifier); }

    // The back button of the screen on top, the one a user sees; null when none shows.
    [[nodiscard]] QQuickItem* shownBackButton() const {
        // The walk starts at the window's content item and not at the scene's root, because popups
        // are placed in an overlay beside the root.
        QQuickItem* found = nullptr;
        int count = 0;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            // isVisible() already takes the parents into account, so nothing below a hidden item
            // can show and the whole branch is skipped. This leaves out the buttons of covered
            // screens.
            if (!item->isVisible()) {
                return;
            }
            if (item->objectName() == kBackIdentifier) {
                found = item;
                ++count;
            }
            for (QQuickItem* child : item->childItems()) {
                visit(child);
            }
        };
        visit(scope.window().window().contentItem());
        EXPECT_LE(count, 1) << "one back button shows at a time";
        return found;
    }

    void click(QQuickItem* item) const {
        // A fatal assertion leaves only this helper. With a null item the test fails without a
        // crash, but the caller goes on.
        ASSERT_NE(item, nullptr);
        // The mouse event takes window coordinates, so the item's centre is mapped to the scene
        // first.
        QTest::mouseClick(
            &scope.window().window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // The shown item of that name on the screen on top: the last one in tree order, as a popup's
    // lie after the page's.
    [[nodiscard]] QQuickItem* shownNamed(const QString& name) const {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible()) {
                return;
            }
            if (item->objectName() == name) {
                found = item;
            }
            for (QQuickItem* child : item->childItems()) {
                visit(child);
            }
        };
        visit(scope.window().window().contentItem());
        return found;
    }

    // Reads `opened` and not `visible`: keys are sent once a sheet has finished opening, while a
    // test that needs a sheet gone waits for `visible` to turn false.
    [[nodiscard]] bool sheetOpen(const char* name) const {
        return part(name)->property("opened").toBool();
    }

    // Members are destroyed in reverse order, so the scene goes before the navigator it points to.
    // `stack` belongs to the scene and is not owned here.
    AppNavigator navigator{TaskListRoute{}};
    testing::DisplayScopeWindow scope;
    QQuickItem* stack = nullptr;
};

TEST_F(AppNavigationStackTest, TheMainStackFollowsThePathAndTheUsersBackGoesThroughTheNavigator) {
    show();
    navigator.setPath({kSearch, kSettings});
    QObject* mainStack = part("mainStack");
    EXPECT_EQ(depthOf(mainStack), 3);
    EXPECT_EQ(topRoute(mainStack).value<RouteValue>(), RouteValue(kSettings));

    // The key has to change the navigator's path first and the stack through it; a stack that
    // popped on its own would leave the path at two routes.
    pressBack();
    EXPECT_EQ(navigator.state().path, std::vector<Route>{kSearch});
    EXPECT_EQ(depthOf(mainStack), 2);
    // The depth is 2 before and after, so only the route on top shows that search was replaced by
    // settings.
    navigator.setPath({kSettings});
    EXPECT_EQ(depthOf(mainStack), 2);
    EXPECT_EQ(topRoute(mainStack).value<RouteValue>(), RouteValue(kSettings));
    scope.snapshotEachLook(QStringLiteral("main"));
}

// Pushed screens show a back button of their own, named for screen readers; the root shows none.
TEST_F(AppNavigationStackTest, APushedScreensBackButtonGoesBackThroughTheNavigator) {
    show();
    EXPECT_EQ(shownBackButton(), nullptr) << "the task list is the root";
    navigator.setPath({kSearch, kSettings});
    QQuickItem* back = shownBackButton();
    ASSERT_NE(back, nullptr);
    // The accessible attached type is not part of Qt's public headers, so the object is found by
    // its type name and read through a property.
    EXPECT_EQ(qtQuickAttachedObject(back, "QQuickAccessibleAttached*")->property("name").toString(),
              QStringLiteral("Back"));
    scope.snapshotEachLook(QStringLiteral("pushed"));

    click(back);
    EXPECT_EQ(navigator.state().path, std::vector<Route>{kSearch});
    // The button is looked up again, because the one clicked before belonged to the settings
    // screen, which has been popped.
    click(shownBackButton());
    EXPECT_TRUE(navigator.state().path.empty());
    EXPECT_EQ(shownBackButton(), nullptr);

    navigator.navigate(kDetailA);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
    EXPECT_EQ(shownBackButton(), nullptr) << "the sheet's root has its close button";
    navigator.setTaskDetailPath({kSettings});
    ASSERT_TRUE(runtime::runUntil([this] { return shownBackButton() != nullptr; }));
    scope.snapshotEachLook(QStringLiteral("pushed-in-sheet"));
    // Going back inside the sheet shortens the detail's own path and must not close the sheet,
    // even when that path becomes empty.
    click(shownBackButton());
    EXPECT_TRUE(navigator.state().taskDetailPath.empty());
    EXPECT_TRUE(navigator.taskDetailPresented());
}

TEST_F(AppNavigationStackTest, LockedTheBackChangesNothingButTheCloseButtonAndListsSheetWork) {
    show(true);
    // The lock stops only the user's way back. Writes to the navigator still reach the stack, so
    // the depth becomes 2 and stays there after the key and the click.
    navigator.setPath({kSearch});
    pressBack();
    click(shownBackButton());
    EXPECT_EQ(navigator.state().path, std::vector<Route>{kSearch});
    EXPECT_EQ(depthOf(part("mainStack")), 2);

    navigator.navigate(kDetailA);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
    navigator.setTaskDetailPath({kSettings});
    EXPECT_EQ(depthOf(part("taskDetailStack")), 2);
    pressBack();
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_EQ(navigator.state().taskDetailPath, std::vector<Route>{kSettings});
    EXPECT_TRUE(navigator.taskDetailPresented()) << "the locked detail sheet does not close";
    EXPECT_EQ(depthOf(part("taskDetailStack")), 2);

    // Only the detail's root has a close button, so the path is emptied from code, which the lock
    // allows, and the button is fetched after it shows.
    navigator.setTaskDetailPath({});
    ASSERT_TRUE(runtime::runUntil([this] { return closeButton() && closeButton()->isVisible(); }));
    QQuickItem* close = closeButton();
    QTest::mouseClick(
        &scope.window().window(), Qt::LeftButton, {},
        close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_FALSE(navigator.taskDetailPresented());
    // The navigator's flag turns false at once, but the sheet needs time to disappear. Waiting
    // here keeps the next Escape for the lists sheet alone.
    ASSERT_TRUE(runtime::runUntil(
        [this] { return !part("taskDetailSheet")->property("visible").toBool(); }));

    navigator.setListsPresented(true);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("listsSheet"); }));
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([this] { return !navigator.listsPresented(); }));
}

TEST_F(AppNavigationStackTest, PushedDetailScreensTakeTheDepthOfTheirFirstOccurrence) {
    show();
    navigator.navigate(kDetailA);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
    ASSERT_NE(closeButton(), nullptr);

    struct Row {
        std::vector<Route> path;
        std::vector<int> depths;
    };
    // A screen's depth is the place where its route first occurs in the path, counted from 1.
    // Search and settings get 1 and 2; with search twice, the second screen finds the first
    // occurrence and also gets 1.
    for (const Row& row : {Row{{kSearch, kSettings}, {1, 2}}, Row{{kSearch, kSearch}, {1, 1}}}) {
        navigator.setTaskDetailPath(row.path);
        QObject* detailStack = part("taskDetailStack");
        ASSERT_EQ(depthOf(detailStack), 3);
        for (int index = 0; index < 2; ++index) {
            QQuickItem* pushed = nullptr;
            // Index 0 of the stack is the root, so the first pushed screen is at 1. If the call
            // fails, `pushed` stays null and the assertion below reports it.
            QMetaObject::invokeMethod(detailStack, "get", Q_RETURN_ARG(QQuickItem*, pushed),
                                      Q_ARG(int, index + 1));
            auto* screen = qobject_cast<SheetPushedScreen*>(pushed);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->depth(), row.depths[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(closeButton(), nullptr) << "no close button above the root";
        // Emptying the path brings the next row back to the same start, a stack with only its
        // root.
        navigator.setTaskDetailPath({});
        EXPECT_EQ(depthOf(detailStack), 1);
        ASSERT_TRUE(runtime::runUntil([this] {
            return closeButton() && closeButton()->isVisible();
        })) << "back on the root";
    }
    scope.snapshotEachLook(QStringLiteral("detail"));
}

TEST_F(AppNavigationStackTest, ReplacingTheDetailRouteRebuildsItsRoot) {
    show();
    navigator.navigate(kDetailA);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
    // The main stack's root has been counted too, so the test compares with this number and not
    // with a fixed one.
    const int builds = scope.window().root()->property("builds").toInt();
    QObject* detailStack = part("taskDetailStack");

    // The route is exchanged in place: one more build, the sheet still open and the depth still 1,
    // all without running the event loop in between.
    navigator.navigate(kDetailB);
    ASSERT_EQ(navigator.taskDetailValue().value<RouteValue>(), RouteValue(kDetailB));
    EXPECT_EQ(scope.window().root()->property("builds").toInt(), builds + 1);
    EXPECT_TRUE(sheetOpen("taskDetailSheet"));
    EXPECT_EQ(depthOf(detailStack), 1);
}

TEST_F(AppNavigationStackTest, URLsGoToTheNavigatorWhoseAnswerIsIgnored) {
    show();
    // A QML function without parameter types takes its arguments as QVariant, so the string has to
    // be wrapped for the call to match.
    QMetaObject::invokeMethod(stack, "openURL",
                              Q_ARG(QVariant, QStringLiteral("quorla://?list=L&workspaceId=W")));
    EXPECT_EQ(navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::List{"L"}, .workspaceId = "W"}));
    // The navigator refuses this URL. The list and workspace of the first one have to stay, and
    // the refusal has no effect on the stack's side.
    QMetaObject::invokeMethod(stack, "openURL",
                              Q_ARG(QVariant, QStringLiteral("https://example.com/elsewhere")));
    EXPECT_EQ(navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::List{"L"}, .workspaceId = "W"}));
}

TEST_F(AppNavigationStackTest, ClosingTheSheetsWritesFalseAndTheNewWorkspaceSheetReportsOnce) {
    show();
    // The navigator notifies on each write of a sheet flag, even of an equal value. The count of 4
    // at the end would therefore show a sheet that writes false twice as it closes.
    QSignalSpy changes(&navigator, &AppNavigator::stateChanged);
    navigator.setListsPresented(true);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("listsSheet"); }));
    EXPECT_EQ(scope.window().root()->property("listsBuilds").toInt(), 1);
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([this] { return !navigator.listsPresented(); }));
    // Only the new workspace sheet reports its dismissal; closing the lists sheet must leave the
    // counter at 0.
    EXPECT_EQ(scope.window().root()->property("dismissals").toInt(), 0);

    navigator.setNewWorkspacePresented(true);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("newWorkspaceSheet"); }));
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil(
        [this] { return scope.window().root()->property("dismissals").toInt() == 1; }));
    EXPECT_FALSE(navigator.newWorkspacePresented());
    EXPECT_EQ(changes.count(), 4) << "two opens, two closes, nothing else";
}

TEST_F(AppNavigationStackTest, SheetsTakeTheWindowsSizeUnderTheFormCeiling) {
    show();
    navigator.setListsPresented(true);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("listsSheet"); }));
    QObject* sheet = part("listsSheet");
    // The window of 600 by 500 is under the ceiling of 680 by 800, so the sheet fills it. At 1200
    // by 900 both sides are cut to the ceiling, and the open sheet follows without being reopened.
    EXPECT_EQ(sheet->property("width").toDouble(), 600);
    EXPECT_EQ(sheet->property("height").toDouble(), 500);
    scope.window().root()->setSize({1200, 900});
    EXPECT_EQ(sheet->property("width").toDouble(), 680);
    EXPECT_EQ(sheet->property("height").toDouble(), 800);
}

// Escape goes back one screen from every pushed screen, as the Back key does: in the window's stack
// down to its root, where it does nothing, and in the task detail down to the detail's root, where
// it closes the sheet.
TEST_F(AppNavigationStackTest, EscapeGoesBackOneScreenOnEveryPushedScreen) {
    show();
    navigator.setPath({kSearch, kSettings});

    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_EQ(navigator.state().path, std::vector<Route>{kSearch});
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_TRUE(navigator.state().path.empty());
    EXPECT_EQ(depthOf(part("mainStack")), 1);

    navigator.navigate(kDetailA);
    ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
    navigator.setTaskDetailPath({kSearch, kSettings});
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_EQ(navigator.state().taskDetailPath, std::vector<Route>{kSearch});
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_TRUE(navigator.state().taskDetailPath.empty());
    // The Escape that pops the last pushed screen must not close the sheet as well; that takes one
    // more press.
    EXPECT_TRUE(navigator.taskDetailPresented()) << "back on the detail's root";
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    EXPECT_TRUE(runtime::runUntil([this] { return !navigator.taskDetailPresented(); }));
}

// A keyboard user goes into a screen and back (Escape or the Back key): the focus is on the
// control that opened the screen again, with its ring, in the window's stack as in the task
// detail's; where nothing had the focus, on the screen's first control (its back button).
TEST_F(AppNavigationStackTest, BackOnAScreenGivesTheFocusToTheControlThatOpenedTheNextOne) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inTaskDetail;
        bool openerFocused;
    };
    const std::vector<Case> cases = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
        {"Back", Qt::Key_Left, Qt::AltModifier, false, true},
        {"Escape in the task detail", Qt::Key_Escape, Qt::NoModifier, true, true},
        {"nothing focused", Qt::Key_Escape, Qt::NoModifier, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one navigator, so its path and detail are cleared before show() builds
        // the next scene from them.
        navigator.setPath({});
        navigator.dismissTaskDetail();
        show();
        const auto into = [&](std::vector<Route> path) {
            if (row.inTaskDetail) {
                navigator.setTaskDetailPath(std::move(path));
            } else {
                navigator.setPath(std::move(path));
            }
        };
        if (row.inTaskDetail) {
            navigator.navigate(kDetailA);
            ASSERT_TRUE(runtime::runUntil([this] { return sheetOpen("taskDetailSheet"); }));
        }
        // The first push matters: the window's root has no back button, and the row without focus
        // expects the focus on one.
        into({kSettings});
        QQuickItem* opener = shownNamed(QStringLiteral("page-opener"));
        ASSERT_NE(opener, nullptr);
        if (row.openerFocused) {
            // The tab reason counts as keyboard focus, which is what makes a control show its
            // ring; focus from a mouse click would not.
            opener->forceActiveFocus(Qt::TabFocusReason);
        }
        // The new path begins with the same settings route, so that screen is kept and only
        // covered. `opener` therefore stays valid for the checks after going back.
        into({kSettings, kSearch});
        ASSERT_FALSE(opener->isVisible()) << "covered";
        EXPECT_FALSE(opener->hasActiveFocus()) << "a covered control takes no keys";
        QQuickItem* pushedOpener = shownNamed(QStringLiteral("page-opener"));
        ASSERT_NE(pushedOpener, nullptr);
        // The focus now lies on a screen that is about to go away, so the stack itself has to
        // bring it back to the screen below.
        pushedOpener->forceActiveFocus(Qt::TabFocusReason);

        QTest::keyClick(&scope.window().window(), row.key, row.modifiers);

        ASSERT_TRUE(opener->isVisible()) << "back on the screen";
        QQuickItem* expected = row.openerFocused ? opener : shownBackButton();
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(runtime::runUntil([&] { return expected->hasActiveFocus(); }));
        // The ring is required only where the opener had keyboard focus before; for the back
        // button either state passes.
        EXPECT_TRUE(expected->property("visualFocus").toBool() || !row.openerFocused)
            << "with its ring";
    }
}

}  // namespace
}  // namespace quorla::ui
