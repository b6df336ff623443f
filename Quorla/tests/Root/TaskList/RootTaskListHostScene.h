// A task list host over a real task list store of a real account database, shown in an
// offscreen window: the scene the host's tests drive.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace quorla::app::testing {

using app_logic::TaskListRoute;

// 2025-03-08T10:00:00Z.
inline constexpr double kTenOClock = 1'741'428'000'000;

inline domain::List list(const char* id, const char* name, const char* orderKey) {
    domain::List made =
        app_logic::testing::testList(id, orderKey, app_composition::testing::kWorkspaceID);
    made.name = domain::ListName{name};
    return made;
}

inline domain::Task task(const char* id, const char* title, const char* orderKey,
                         const char* listID = "l1") {
    domain::Task made = app_logic::testing::testTask(id, listID, orderKey);
    made.title = domain::TaskTitle{title};
    made.workspaceId = domain::WorkspaceId{app_composition::testing::kWorkspaceID};
    made.createdByUserId = domain::UserId{app_composition::testing::kUserID};
    return made;
}

inline TaskListRoute today() {
    return {.selection = TaskListRoute::Today{}};
}
inline TaskListRoute listRoute(const char* listID) {
    return {.selection = TaskListRoute::List{listID},
            .workspaceId = app_composition::testing::kWorkspaceID};
}

// The content over `host` in a window of `width` × 640; it appears at once.
inline void showContent(ui::testing::DisplayScopeWindow& scope, RootTaskListHost& host,
                        int width = 420) {
    scope.show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: setSource("
                              "\"qrc:/qt/qml/Quorla/App/RootTaskListContent.qml\", "
                              "{\"host\": root.host}) }"),
               {{QStringLiteral("host"), QVariant::fromValue(&host)}}, width, 640);
    runtime::runUntilIdle();
    scope.window().renderFrame();
}

// A host over the real task list store of a real account database ("u1" in "w1"), whose display
// zone is UTC and whose clocks are the harness's fake one, set to 10:00; the navigator and the
// notice store are real.
class HostScene {
public:
    // `optional` gives the stores beyond the first four; `download` says whether `tasks` end the
    // first download of "w1"'s tasks.
    HostScene(std::vector<domain::List> lists, std::vector<domain::Task> tasks, TaskListRoute route,
              RootTaskListStores optional = {}, std::function<void()> onInviteMembers = {},
              RootTaskListAIExtraction aiExtraction = {},
              app_composition::testing::LocalAccountFixture::TaskDownload download =
                  app_composition::testing::LocalAccountFixture::TaskDownload::complete)
        : account(lists, tasks, false, download), harness(account.controller()), navigator(route) {
        harness.zoneSource->set("UTC");
        harness.clock.setNowMilliseconds(kTenOClock);
        store = harness.makeStore(true, false);
        // The harness owns its clock.
        const std::shared_ptr<runtime::Clock> clock(std::shared_ptr<void>(), &harness.clock);
        host = std::make_unique<RootTaskListHost>(RootTaskListHost::Inputs{
            .stores = {.taskList = store.get(),
                       .accountData = &harness.accountData,
                       .navigator = &navigator,
                       .notices = notices.get(),
                       .displaySettings = optional.displaySettings,
                       .announcements = optional.announcements,
                       .userConfig = optional.userConfig,
                       .workspaceBackgrounds = optional.workspaceBackgrounds},
            .wallClock = clock,
            .monotonicClock = clock,
            .route = route,
            .onInviteMembers = std::move(onInviteMembers),
            .publicAssetsBaseURL = std::nullopt,
            .lifecycle = nullptr,
            .aiExtraction = std::move(aiExtraction),
        });
    }
    ~HostScene() {
        scope.reset();
        host.reset();
        runtime::runUntilIdle();
        harness.clock.cancelSleepers();
    }

    // The content over the host in a window of `width` × 640; it appears at once.
    void show(int width = 420) {
        scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        showContent(*scope, *host, width);
    }
    void appear() { host->appear(); }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope->window().renderFrame();
        return scope->item(identifier);
    }
    // The identifier of the nearest item above `identifier`'s whose name starts with `prefix`.
    [[nodiscard]] QString container(const QString& identifier, const QString& prefix) const {
        for (QQuickItem* item = this->item(identifier); item != nullptr;
             item = item->parentItem()) {
            if (item->objectName() != identifier && item->objectName().startsWith(prefix) &&
                item->isVisible()) {
                return item->objectName();
            }
        }
        return {};
    }
    // The Today section whose heading is the nearest shown one above the row `identifier`.
    // None while the row is not shown (yet), so a wait can poll it.
    [[nodiscard]] QString section(const QString& identifier) const {
        if (shown(identifier) != 1) {
            return {};
        }
        const QQuickItem* row = item(identifier);
        const qreal rowY = row->mapToScene({0, 0}).y();
        QString found;
        qreal foundY = -1;
        for (const char* id : {"pinned", "overdue", "today"}) {
            const QString heading = QStringLiteral("app-shell-task-list-tasks-") + id;
            if (shown(heading) != 1) {
                continue;
            }
            const qreal y = item(heading)->mapToScene({0, 0}).y();
            if (y <= rowY && y > foundY) {
                found = heading;
                foundY = y;
            }
        }
        return found;
    }
    // No row of the shown page's list is moving or fading.
    [[nodiscard]] bool settled() const {
        scope->window().renderFrame();
        return ui::testing::pageSettled(pageList(scope->window().window().contentItem()));
    }
    // The list of the shown page (a list's or Today's), or null.
    [[nodiscard]] static QQuickItem* pageList(QQuickItem* item) {
        const QString name = item->objectName();
        if (item->inherits("QQuickListView") && item->isVisible() &&
            (name == QStringLiteral("app-shell-task-list-tasks-list") ||
             name == QStringLiteral("app-shell-task-list-tasks"))) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = pageList(child)) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QString spoken(const QString& identifier) const {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item(identifier));
        return interface != nullptr ? interface->text(QAccessible::Name) : QString();
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        scope->window().renderFrame();
        return ui::testing::shownCount(scope->window(), identifier);
    }

    app_composition::testing::LocalAccountFixture account;
    app_composition::testing::TaskListStoreHarness harness;
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    ui::AppNavigator navigator;
    std::unique_ptr<app_composition::TaskListStore> store;
    std::unique_ptr<RootTaskListHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope;
};

}  // namespace quorla::app::testing
