// A task detail host over the real stores of a real account database, with a real navigator that
// shows its route, and its content in an offscreen window: the scene the host's tests drive.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QQuickItem>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app::testing {

// "Buy milk" ("t1") in "l1" of "w1", made by the signed-in user "u1".
inline domain::Task buyMilk() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = domain::TaskTitle{"Buy milk"};
    task.createdByUserId = domain::UserId{app_composition::testing::kUserID};
    return task;
}

inline app_logic::TaskRoute taskRoute(std::optional<std::string> commentID = std::nullopt) {
    return {.taskId = "t1",
            .listId = "l1",
            .workspaceId = app_composition::testing::kWorkspaceID,
            .commentId = std::move(commentID)};
}

// The host's stores over one account ("u1" in "w1" with the lists "l1" and "l2"); the navigator
// shows the list "l1" and, once `open()` ran, the route's detail.
class DetailScene {
public:
    explicit DetailScene(std::vector<domain::Task> tasks = {buyMilk()})
        : stores({app_logic::testing::listOf("l1", "a"), app_logic::testing::listOf("l2", "b")},
                 std::move(tasks)),
          taskLists(stores.account.controller()),
          navigator(
              app_logic::TaskListRoute{.selection = app_logic::TaskListRoute::List{"l1"},
                                       .workspaceId = app_composition::testing::kWorkspaceID}) {
        taskList = taskLists.makeStore(true, false);
    }
    ~DetailScene() { close(); }

    // The view goes, then the host, as in the application: the navigator runs the leave it held
    // for the detail, and the detail's store goes with that leave while the account it writes to
    // is still there. A store left alive would read the account after the scene is gone.
    void close() {
        scope.reset();
        std::weak_ptr<app_composition::TaskDetailStore> store;
        if (host) {
            store = host->store();
            host->disappear();
            host.reset();
        }
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        EXPECT_TRUE(store.expired()) << "the detail's store outlives its host";
    }

    // A host of `route`, which the navigator then shows.
    RootTaskDetailHost& open(app_logic::TaskRoute route = taskRoute()) {
        const std::shared_ptr<runtime::Clock> clock = stores.account.clock();
        host = std::make_unique<RootTaskDetailHost>(RootTaskDetailHost::Inputs{
            .stores = {.accountData = &accountData(),
                       .dueTimeHistory = &stores.history,
                       .displayTimeZone = &stores.displayTimeZone,
                       .taskList = taskList.get(),
                       .navigator = &navigator,
                       .notices = notices.get(),
                       .displaySettings = nullptr,
                       .scenePresentation = nullptr},
            .route = route,
            .wallClock = clock,
            .waitClock = clock,
            .rowDepartureDuration = [] { return std::nullopt; },
            .onInviteMembers = {},
            .publicAssetsBaseURL = std::nullopt,
            .attachments = attachments,
        });
        navigator.navigate(route);
        return *host;
    }

    // The host's content in a window 680 x 800, in a sheet header host as in the task-detail
    // sheet; it appears at once. Above it an editor sheet, closed until `openEditor`; while it
    // shows the content is out of reach, as under the screen's modal sheet.
    void show() {
        scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        scope->show(QStringLiteral(
                        "Item { anchors.fill: parent\n"
                        "  SheetHeaderHost { anchors.fill: parent; visible: !editor.active\n"
                        "    Loader { anchors.fill: parent; Component.onCompleted: "
                        "setSource(\"qrc:/qt/qml/Quorla/App/RootTaskDetailContent.qml\", "
                        "{\"host\": root.host}) } }\n"
                        "  Rectangle { anchors.fill: parent; visible: editor.active\n"
                        "    color: Env.theme.surface.canvas\n"
                        "    TaskDetailEditorSheet { anchors.fill: parent; title: \"Editor\"\n"
                        "      doneIdentifier: \"detail-editor-done\"\n"
                        "      onCloseRequested: editor.active = false\n"
                        "      Loader { id: editor; objectName: \"detail-editor\"; active: false\n"
                        "               width: parent.width } } } }"),
                    {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 680, 800);
        scope->window().renderFrame();
    }
    // Opens the sheet over a new editor of the screen's component `property` ("scheduleEditor"
    // or "recurrenceEditor"), as the screen makes one each time; the editor's item.
    QQuickItem* openEditor(const char* property) {
        QQuickItem* screen = item(QStringLiteral("app-shell-task-detail-screen"));
        QQuickItem* loader = item(QStringLiteral("detail-editor"));
        if (screen == nullptr || loader == nullptr) {
            return nullptr;
        }
        loader->setProperty("sourceComponent", screen->property(property));
        loader->setProperty("active", true);
        scope->window().renderFrame();
        return loader->property("item").value<QQuickItem*>();
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope->window().renderFrame();
        return scope->item(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        scope->window().renderFrame();
        return ui::testing::shownCount(scope->window(), identifier);
    }
    // Clicks into the input and waits for its focus.
    void focus(const QString& input) {
        ui::testing::clickIdentified(scope->window(), input);
        ASSERT_TRUE(runtime::runUntil([&] { return item(input)->hasActiveFocus(); }));
    }

    // The account's one data store, as in the application: the one made last follows the
    // controller.
    [[nodiscard]] app_composition::AccountDataStore& accountData() { return taskLists.accountData; }

    app_composition::testing::TaskDetailStoreHarness stores;
    app_composition::testing::TaskListStoreHarness taskLists;
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    ui::AppNavigator navigator;
    std::unique_ptr<app_composition::TaskListStore> taskList;
    // The next host's attachment services; none by default.
    RootTaskAttachmentInputs attachments;
    std::unique_ptr<RootTaskDetailHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope;
};

}  // namespace quorla::app::testing
