#include "Quorla/Root/TaskList/RootTaskListRowModel.h"

#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace {

std::vector<domain::Task> tasks(int count, const char* prefix = "t") {
    std::vector<domain::Task> made;
    for (int index = 0; index < count; ++index) {
        made.push_back(app_logic::testing::testTask(prefix + std::to_string(index)));
    }
    return made;
}

// A list view of 44-high rows, 440 high, over the model; each build is counted.
class RowsScene {
public:
    RowsScene() {
        scope.show(QStringLiteral("ListView { objectName: \"rows\"; anchors.fill: parent\n"
                                  "  model: root.rows\n"
                                  "  delegate: Item { required property var row\n"
                                  "    required property string identifier\n"
                                  "    objectName: identifier; width: 200; height: 44 } }"),
                   {{QStringLiteral("rows"), QVariant::fromValue(&model)}}, 200, 440);
    }
    void setRows(std::vector<domain::Task> rows) {
        model.setRows(
            std::move(rows),
            [this](const domain::Task& task, std::size_t) {
                built.push_back(task.id.value);
                ui::TaskListRowViewData data;
                data.taskID = task.id;
                data.title = task.title.value;
                return data;
            },
            firestore::TaskRowDisplayConfig::defaultValue());
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }

    [[nodiscard]] int shown(const char* identifier) const {
        return ui::testing::shownCount(scope.window(), QString::fromLatin1(identifier));
    }

    RootTaskListRowModel model;
    std::vector<std::string> built;
    ui::testing::DisplayScopeWindow scope;
};

TEST(RootTaskListRowModelTest, OnlyTheRowsOnScreenAreBuiltAndKeptUntilTheRowsChange) {
    RowsScene scene;
    scene.setRows(tasks(2000));
    ASSERT_EQ(scene.shown("app-shell-task-row-t0"), 1)
        << scene.built.size() << " " << scene.scope.item("rows")->property("count").toInt();
    // Ten rows fill the view; the view may prepare a few beyond it, never the whole list.
    EXPECT_GE(scene.built.size(), 10U);
    EXPECT_LT(scene.built.size(), 40U);

    // Asked again, a kept row is not built again.
    const std::size_t builds = scene.built.size();
    EXPECT_EQ(scene.model.row(0).title, "Task");
    EXPECT_EQ(scene.built.size(), builds);

    // The same rows again (a store signal, a new minute): the delegates stay and ask again.
    QQuickItem* first = scene.scope.item(QStringLiteral("app-shell-task-row-t0"));
    scene.built.clear();
    scene.setRows(tasks(2000));
    EXPECT_EQ(scene.scope.item(QStringLiteral("app-shell-task-row-t0")), first);
    EXPECT_GE(scene.built.size(), 10U);
    EXPECT_LT(scene.built.size(), 40U);

    // Other rows: the model starts over.
    scene.setRows(tasks(3, "u"));
    EXPECT_EQ(scene.model.count(), 3);
    EXPECT_EQ(scene.shown("app-shell-task-row-t0"), 0);
    EXPECT_EQ(scene.shown("app-shell-task-row-u2"), 1);
}

}  // namespace
}  // namespace quorla::app
