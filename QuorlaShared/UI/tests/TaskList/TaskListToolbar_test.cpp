/*
 * Checks the task list's toolbar in a rendered window: its workspace menu, its search and settings
 * buttons, the unread dot, and the frame the settings balloon points at. The tests build a scene
 * whose fields feed the screen model, find items by identifier, send clicks or keys, and read what
 * the host callbacks recorded. Those callbacks only record, so a choice changes nothing on screen
 * until a test edits the fields and calls update(). The menu's work goes through the event loop,
 * so the tests wait for it with runUntil or runUntilIdle before they check.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace task_list_toolbar_test {

// The toolbar in a window's toolbar over a screen model whose host records every workspace
// choice and navigation.
class ToolbarScene {
public:
    explicit ToolbarScene(std::vector<TaskListChoice> shownWorkspaces = {})
        : workspaces(std::move(shownWorkspaces)) {
        // The callbacks made by inputs() capture this, so the scene has to stay at the address
        // where it was built for as long as the model can call them.
        model =
            std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
        scope.show(QStringLiteral("WindowToolbar { anchors.fill: parent\n"
                                  "  TaskListToolbar { model: root.model } }"),
                   {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 600, 320);
        scope.window().renderFrame();
    }

    // Builds the host's inputs from the scene's public fields at the moment of the call, so the
    // constructor and update() hand the model the same kind of value.
    [[nodiscard]] TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.workspaces = workspaces;
        made.hasUnreadAnnouncements = unread;
        // Only the identifier is recorded. The selected flags in workspaces stay as they were,
        // which lets a test tell the click from the selection.
        made.onSelectWorkspace = [this](const std::string& id) { chosen.push_back(id); };
        made.onNavigate = [this](const app_logic::Route& route) {
            routes.push_back(route);
            QQuickItem* button = find("app-shell-task-list-workspace-menu");
            // The menu's visibility has to be read inside the callback: a check made after it
            // returned could not tell whether the menu closed before the navigation or after it.
            menuOpenAtNavigation.push_back(
                button->property("menu").value<QObject*>()->property("visible").toBool());
        };
        return made;
    }
    // A change to workspaces or unread reaches the view only through this call. The frame rendered
    // after it brings the items up to date before a test reads them.
    void update() {
        model->setInputs(inputs());
        scope.window().renderFrame();
    }
    [[nodiscard]] QQuickItem* find(std::string_view identifier) const {
        return scope.window().findByIdentifier(QString::fromUtf8(identifier));
    }
    // The fatal assertion leaves this helper only, not the test that called it. The frame before
    // the click applies pending layout, so the click goes to where the item now stands.
    void click(std::string_view identifier) {
        QQuickItem* item = find(identifier);
        ASSERT_NE(item, nullptr) << identifier;
        scope.window().renderFrame();
        testing::clickItem(scope.window().window(), *item);
    }
    // The click alone does not prove that the menu is up, so this waits until its last entry
    // exists, is visible and belongs to a window. The final frame lays the entries out for tests
    // that compare their positions or click them.
    void openMenu() {
        click("app-shell-task-list-workspace-menu");
        ASSERT_TRUE(runtime::runUntil([this] {
            QQuickItem* entry = find("app-shell-open-new-workspace");
            return entry != nullptr && entry->isVisible() && entry->window() != nullptr;
        }));
        scope.window().renderFrame();
    }

    std::vector<TaskListChoice> workspaces;
    bool unread = false;
    std::vector<std::string> chosen;
    std::vector<app_logic::Route> routes;
    std::vector<bool> menuOpenAtNavigation;
    // Declared before scope and therefore destroyed after it: the view was given a raw pointer to
    // this model and has to go first.
    std::unique_ptr<TaskListScreenModel> model;
    testing::DisplayScopeWindow scope;
};

// An item without an accessible interface gives an empty string, so a comparison with real text
// fails instead of dereferencing null.
QString accessibleText(QQuickItem* item, QAccessible::Text text) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->text(text) : QString();
}

TEST(TaskListToolbarTest, WithoutASelectedWorkspaceTheMenuIsNamedByItsHint) {
    ToolbarScene scene({{"a", "Home", false}});
    QQuickItem* menu = scene.find("app-shell-task-list-workspace-menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->property("title").toString(), QStringLiteral("Switch workspace"));
    EXPECT_EQ(accessibleText(menu, QAccessible::Name), QStringLiteral("Switch workspace"));
    EXPECT_EQ(accessibleText(menu, QAccessible::Description), QStringLiteral("Switch workspace"));

    // Both b and c are selected, and the title takes the first in list order, so "Work" and not
    // "Club". The menu pointer found before the update is read again, so the button has to outlive
    // a change of inputs.
    scene.workspaces = {{"a", "Home", false}, {"b", "Work", true}, {"c", "Club", true}};
    scene.update();
    EXPECT_EQ(menu->property("title").toString(), QStringLiteral("Work")) << "the first selected";
    EXPECT_EQ(accessibleText(menu, QAccessible::Name), QStringLiteral("Work"));
    EXPECT_EQ(accessibleText(menu, QAccessible::Description), QStringLiteral("Switch workspace"));
}

TEST(TaskListToolbarTest, TheMenuListsEachWorkspaceByItsEncodedIdentifierThenTheManagement) {
    // Both workspaces are named "Home", so only the identifiers tell their entries apart: "a/b" is
    // encoded as a%2Fb and "c d" as c%20d.
    ToolbarScene scene({{"a/b", "Home", false}, {"c d", "Home", true}});
    scene.openMenu();
    const std::vector<std::string> order{
        "app-shell-workspace-choice-a%2Fb", "app-shell-workspace-choice-c%20d",
        "app-shell-open-workspace-settings", "app-shell-open-new-workspace"};
    // Starts below zero so that a first entry at y = 0 still counts as lower than the one before.
    double above = -1;
    for (const std::string& identifier : order) {
        QQuickItem* entry = scene.find(identifier);
        ASSERT_NE(entry, nullptr) << identifier;
        EXPECT_TRUE(entry->isVisible()) << identifier;
        const double y = entry->mapToScene({0, 0}).y();
        EXPECT_GT(y, above) << identifier << " follows the entry before it";
        above = y;
    }
    EXPECT_EQ(scene.find(order[0])->property("text").toString(), QStringLiteral("Home"));
    EXPECT_EQ(scene.find(order[0])->property("symbol").toString(), QString());
    EXPECT_EQ(scene.find(order[1])->property("symbol").toString(), QStringLiteral("checkmark"));
    EXPECT_EQ(scene.find(order[2])->property("text").toString(),
              QStringLiteral("Workspace settings"));
    EXPECT_EQ(scene.find(order[3])->property("text").toString(),
              QStringLiteral("Create workspace"));
    // The callback opens the menu again when it finds it closed, so that the pictures have the
    // entries in them.
    scene.scope.snapshotEachLook(QStringLiteral("workspace-menu"), [&](const auto&) {
        if (!scene.find(order[3])->isVisible()) {
            scene.openMenu();
        }
    });

    scene.click("app-shell-workspace-choice-c%20d");
    // Pending turns run out before the checks, so a late navigation would show up in routes too.
    // The host gets the plain identifier "c d", not its encoded form.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.chosen, std::vector<std::string>{"c d"}) << "the selected one is chosen too";
    EXPECT_TRUE(scene.routes.empty());
}

// A screen reader reads the selected workspace's entry as checked and the others as not, and
// choosing an entry leaves the state to the selection, not to the click.
TEST(TaskListToolbarTest, TheSelectedWorkspacesEntryIsCheckedToAssistiveTechnology) {
    ToolbarScene scene({{"a", "Home", false}, {"b", "Work", true}});
    scene.openMenu();
    QAccessible::setActive(true);
    const auto checked = [&](std::string_view identifier) {
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(scene.find(identifier));
        return entry != nullptr && entry->state().checkable && entry->state().checked;
    };

    EXPECT_FALSE(checked("app-shell-workspace-choice-a"));
    EXPECT_TRUE(checked("app-shell-workspace-choice-b"));
    QAccessibleInterface* settings =
        QAccessible::queryAccessibleInterface(scene.find("app-shell-open-workspace-settings"));
    ASSERT_NE(settings, nullptr);
    // The management entries are actions and not choices, so they must not be announced as
    // something that can be checked.
    EXPECT_FALSE(settings->state().checkable);

    scene.click("app-shell-workspace-choice-a");
    runtime::runUntilIdle();
    EXPECT_EQ(scene.chosen, std::vector<std::string>{"a"});
    // The host has recorded "a" but sent no new inputs, so b is still the selected workspace when
    // the menu opens again.
    scene.openMenu();
    EXPECT_FALSE(checked("app-shell-workspace-choice-a")) << "not selected until the host says";
    EXPECT_TRUE(checked("app-shell-workspace-choice-b"));
    // The switch belongs to the process and not to the scene, so it is turned off before other
    // tests run.
    QAccessible::setActive(false);
}

// Opened from the keyboard, the menu starts on its first workspace, so Return chooses it and a
// screen reader reads it.
TEST(TaskListToolbarTest, TheMenuOpenedByKeysStartsOnTheFirstWorkspace) {
    ToolbarScene scene({{"a", "Home", false}, {"b", "Work", true}});
    QQuickItem* button = scene.find("app-shell-task-list-workspace-menu");
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus(Qt::TabFocusReason);
    scene.scope.window().pressKey(Qt::Key_Return);

    QQuickItem* first = nullptr;
    // Focus reaches the menu some turns after the key press. The lambda stores the entry it finds,
    // so first is set once the wait succeeds; if it fails, the message names the class of the item
    // that has the focus instead.
    ASSERT_TRUE(runtime::runUntil([&] {
        first = scene.find("app-shell-workspace-choice-a");
        return first != nullptr && first->hasActiveFocus();
    })) << (scene.scope.window().window().activeFocusItem()
                ? scene.scope.window().window().activeFocusItem()->metaObject()->className()
                : "nothing");
    EXPECT_TRUE(first->property("highlighted").toBool());
    // The workspace b is the selected one, so choosing "a" shows that the keyboard starts at the
    // top of the list and not at the selection.
    scene.scope.window().pressKey(Qt::Key_Return);
    EXPECT_TRUE(runtime::runUntil([&] { return scene.chosen == std::vector<std::string>{"a"}; }));
}

TEST(TaskListToolbarTest, TheManagementEntriesNavigateOnTheTurnAfterTheClick) {
    const std::vector<std::pair<std::string, app_logic::Route>> cases{
        {"app-shell-open-workspace-settings", app_logic::WorkspaceSettingsRoute{}},
        {"app-shell-open-new-workspace", app_logic::WorkspaceNewRoute{}},
    };
    for (const auto& [identifier, route] : cases) {
        SCOPED_TRACE(identifier);
        ToolbarScene scene({{"a", "Home", true}});
        scene.openMenu();
        scene.click(identifier);
        ASSERT_TRUE(runtime::runUntil([&] { return !scene.routes.empty(); }));
        // The wait above ends at the first route. Running until idle lets a second one arrive,
        // which the comparison with a single route would catch.
        runtime::runUntilIdle();
        EXPECT_EQ(scene.routes, std::vector<app_logic::Route>{route});
        // The menu closes once the entry's handler returns: a call from inside it would find it
        // still open.
        EXPECT_EQ(scene.menuOpenAtNavigation, std::vector<bool>{false});
        EXPECT_TRUE(scene.chosen.empty());
    }
}

TEST(TaskListToolbarTest, SearchAndSettingsNavigateAtOnceAndAnUnreadAnnouncementDotsTheGear) {
    ToolbarScene scene({{"a", "Home", true}});
    QQuickItem* settings = scene.find("app-shell-open-settings");
    QQuickItem* dot = scene.find("app-shell-open-settings-unread-dot");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(dot, nullptr);
    // The dot is found while hidden, so the item exists from the start and only its visibility
    // follows the unread flag.
    EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(accessibleText(scene.find("app-shell-open-search"), QAccessible::Name),
              QStringLiteral("Search tasks"));
    EXPECT_EQ(accessibleText(settings, QAccessible::Name), QStringLiteral("Settings"));

    scene.click("app-shell-open-search");
    // Nothing is awaited between click and check: unlike the menu's entries, this button has to
    // navigate before the click returns.
    EXPECT_EQ(scene.routes, std::vector<app_logic::Route>{app_logic::SearchRoute{}});
    scene.click("app-shell-open-settings");
    EXPECT_EQ(scene.routes, (std::vector<app_logic::Route>{app_logic::SearchRoute{},
                                                           app_logic::SettingsRoute{}}));

    scene.unread = true;
    scene.update();
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->property("systemName").toString(), QStringLiteral("gearshape"));
    EXPECT_EQ(scene.find("app-shell-open-settings"), settings) << "the same button";
    EXPECT_EQ(accessibleText(settings, QAccessible::Name), QStringLiteral("Settings"));
    scene.scope.snapshotEachLook(QStringLiteral("unread"));
}

TEST(TaskListToolbarTest, TheSettingsButtonIsTheBalloonsAnchorAndReportsItsFrameInTheWindow) {
    ToolbarScene scene;
    QQuickItem* settings = scene.find("app-shell-open-settings");
    ASSERT_NE(settings, nullptr);
    // Measured from the item itself in scene coordinates, so the model's frame is compared with a
    // value it did not supply.
    const QRectF frame =
        settings->mapRectToScene(QRectF(0, 0, settings->width(), settings->height()));
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_EQ(scene.model->settingsBalloonFrame(), frame);
    const auto source = scene.model->settingsBalloonAnchor()->source();
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->item->mapRectToScene(source->rect), frame);

    // The width goes from 600 to 500, so a button that keeps its distance from the trailing edge
    // moves 100 to the left, with its size and y unchanged.
    scene.scope.window().root()->setWidth(500);
    scene.scope.window().window().resize(500, 320);
    scene.scope.window().renderFrame();
    EXPECT_EQ(scene.model->settingsBalloonFrame(), frame.translated(-100, 0))
        << "it follows the toolbar's layout";
}

}  // namespace task_list_toolbar_test
}  // namespace quorla::ui
