/*
 * Drives the task list screen's QML in a test window, against a real TaskListScreenModel, and
 * checks what width, tabs, an advertisement, a selection and key presses do to it. The scene keeps
 * the host's state in plain fields: a test changes a field, calls update() to pass fresh inputs to
 * the model, and renders a frame before it measures items. Text goes the other way too, from the
 * composer through a callback into the scene and back to the model.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// A host of the real composer: the text and the focus are written back into the inputs as a
// binding would; every column layout report is kept.
class ScreenScene {
public:
    explicit ScreenScene(int width, const QString& slots = QString()) {
        // The model comes before show() because the QML binds to it as root.model. The inputs read
        // the fields below, which are already initialised when the constructor's body runs.
        model =
            std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
        // The slots text lands inside the view's own braces, so a test can fill properties such as
        // page, columns or selectionBar with its own items.
        scope.show(QStringLiteral("TaskListScreenView { anchors.fill: parent; model: root.model\n"
                                  "  %1 }")
                       .arg(slots),
                   {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, width, 400);
        scope.window().renderFrame();
    }

    // The callbacks made here capture this scene, so it has to stay at one address for as long as
    // the model may call them.
    [[nodiscard]] TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = lists;
        made.composerText = {text, [this](const std::string& written) {
                                 // The field is written before update(), since update() builds the
                                 // new inputs from it; the other way round the model would get the
                                 // old text back.
                                 text = written;
                                 update();
                             }};
        made.batchSelection = selection;
        made.advertisement = advertisement;
        made.onColumnLayoutChange = [this](bool usesColumns) {
            // Repeated reports are kept as well, so comparing the whole vector also proves that no
            // extra one was sent.
            columnLayouts.push_back(usesColumns);
        };
        return made;
    }
    void update() { model->setInputs(inputs()); }
    void resize(int width) {
        // The root item and the window are sized separately, and the frame lets the new layout
        // take effect before a test looks at it.
        scope.window().root()->setWidth(width);
        scope.window().window().resize(width, 400);
        scope.window().renderFrame();
    }
    [[nodiscard]] int shown(const char* identifier) const {
        return testing::shownCount(scope.window(), QString::fromLatin1(identifier));
    }

    std::vector<TaskListChoice> lists{{"A", "Home", true}};
    std::string text;
    std::optional<TaskListBatchSelectionData> selection;
    // The test owns the component; this pointer turns null by itself when the component is
    // destroyed before the scene.
    QPointer<QQmlComponent> advertisement;
    std::vector<bool> columnLayouts;
    std::unique_ptr<TaskListScreenModel> model;
    // Declared last and so destroyed first: the window and its bindings are gone before the model
    // they read.
    testing::DisplayScopeWindow scope;
};

TEST(TaskListScreenViewTest, ResizingAcrossTheColumnWidthSwitchesThePageForColumns) {
    ScreenScene scene(647);
    // The single report comes from the constructor's own layout. 647 is the widest single page and
    // 648 the first width with columns.
    EXPECT_EQ(scene.columnLayouts, std::vector<bool>{false});
    EXPECT_EQ(scene.shown("app-shell-task-list-tasks"), 1);
    EXPECT_EQ(scene.shown("app-shell-task-list-tasks-columns"), 0);

    scene.resize(648);
    EXPECT_EQ(scene.columnLayouts, (std::vector<bool>{false, true}));
    EXPECT_EQ(scene.shown("app-shell-task-list-tasks"), 0);
    EXPECT_EQ(scene.shown("app-shell-task-list-tasks-columns"), 1);

    scene.resize(647);
    EXPECT_EQ(scene.columnLayouts, (std::vector<bool>{false, true, false}));
}

TEST(TaskListScreenViewTest, ThePageIsMadeAnewForAnotherTab) {
    ScreenScene scene(600, QStringLiteral("page: Rectangle { objectName: \"page\" }"));
    // A QPointer because the old page may be deleted while events run. It then reads as null, so
    // the comparison below cannot be fooled by a new item at the old address.
    QPointer<QQuickItem> first = scene.scope.item(QStringLiteral("page"));
    ASSERT_NE(first, nullptr);

    scene.model->selectTab(TaskListTab::today());
    runtime::runUntilIdle();

    QQuickItem* second = scene.scope.item(QStringLiteral("page"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
}

TEST(TaskListScreenViewTest, AnAdvertisementSlotMovesThePageUpByTheFadeOnlyWhenItHasAHeight) {
    for (const int height : {0, 50}) {
        SCOPED_TRACE(height);
        ScreenScene scene(600);
        // Made with the window's engine and declared after the scene, so it is destroyed while
        // that engine still exists.
        QQmlComponent advertisement(&scene.scope.window().engine());
        advertisement.setData(
            QStringLiteral("import QtQuick\nRectangle { implicitHeight: %1; color: \"gold\" }")
                .arg(height)
                .toUtf8(),
            QUrl());
        QQuickItem* page = scene.scope.item(QStringLiteral("app-shell-task-list-tasks"));
        ASSERT_NE(page, nullptr);
        const double pageTop = page->mapToScene(QPointF(0, 0)).y();

        scene.advertisement = &advertisement;
        scene.update();
        scene.scope.window().renderFrame();

        // Looked up afresh, so the measurement does not depend on the earlier item having survived
        // the update.
        page = scene.scope.item(QStringLiteral("app-shell-task-list-tasks"));
        // A component alone is not enough: with height 0 it is set but does not count as visible.
        EXPECT_EQ(scene.model->advertisementVisible(), height > 0);
        EXPECT_EQ(scene.model->listTopFade(), height > 0 ? 8 : 0);
        // The slot: 2 above the advertisement and 8 below it, while it has a height.
        const double slot = height > 0 ? height + 10 : 0;
        // With height 50 the slot takes 60 and the fade gives back 8, so the page sits 52 lower.
        // With height 0 it does not move.
        EXPECT_EQ(page->mapToScene(QPointF(0, 0)).y(), pageTop + slot - (height > 0 ? 8 : 0));
        EXPECT_EQ(scene.scope.item(QStringLiteral("app-shell-task-list-advertisement"))->height(),
                  height);
    }
}

TEST(TaskListScreenViewTest, ASelectionReplacesTheComposerAndTheBarHeightFollows) {
    ScreenScene scene(600, QStringLiteral("selectionBar: Rectangle { objectName: \"bar\";"
                                          " implicitHeight: 30 }"));
    EXPECT_EQ(scene.shown("app-shell-task-list-create-title"), 1);
    // Kept for the end of the test, where exactly this height must return.
    const double composerBar = scene.model->bottomBarHeight();
    EXPECT_GT(composerBar, 48);

    scene.selection = TaskListBatchSelectionData{};
    scene.selection->state.isSelecting = true;
    scene.update();
    scene.scope.window().renderFrame();
    EXPECT_EQ(scene.shown("app-shell-task-list-create-title"), 0);
    EXPECT_EQ(scene.shown("bar"), 1);
    // The bar takes the implicit height of the slot's item, which is below the composer's minimum
    // checked above, so a stale height would show.
    EXPECT_EQ(scene.model->bottomBarHeight(), 30);

    // The selection data stays set; isSelecting alone brings the composer back.
    scene.selection->state.isSelecting = false;
    scene.update();
    scene.scope.window().renderFrame();
    EXPECT_EQ(scene.shown("app-shell-task-list-create-title"), 1);
    EXPECT_EQ(scene.model->bottomBarHeight(), composerBar);
}

TEST(TaskListScreenViewTest, TypingInTheComposerReachesTheHostsText) {
    ScreenScene scene(600);
    testing::clickIdentified(scene.scope.window(),
                             QStringLiteral("app-shell-task-list-create-title"));
    scene.scope.window().typeText(QStringLiteral("Buy milk"));
    EXPECT_EQ(scene.text, "Buy milk");
}

TEST(TaskListScreenViewTest, ArrowKeysMoveBetweenTabsButLeaveTheComposersCaretAlone) {
    ScreenScene scene(600);
    ASSERT_EQ(scene.model->shownTab(), TaskListTab::list("A"));
    // Focus on the root keeps the arrow keys out of the composer's text field for the first half.
    scene.scope.window().root()->forceActiveFocus();

    scene.scope.window().pressKey(Qt::Key_Right);
    EXPECT_EQ(scene.model->shownTab(), TaskListTab::list("A")) << "A is the last tab";
    scene.scope.window().pressKey(Qt::Key_Left);
    EXPECT_EQ(scene.model->shownTab(), TaskListTab::today());

    scene.scope.window().pressKey(Qt::Key_Right);
    ASSERT_EQ(scene.model->shownTab(), TaskListTab::list("A"));
    const QString input = QStringLiteral("app-shell-task-list-create-title");
    testing::clickIdentified(scene.scope.window(), input);
    // Without this wait the keys could arrive before the field has focus and would not test the
    // caret.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.scope.item(input)->hasActiveFocus(); }));
    scene.scope.window().typeText(QStringLiteral("ab"));
    scene.scope.window().pressKey(Qt::Key_Left);
    // Typing "ab" leaves the caret at 2, and one press of Left takes it to 1 while the tab stays.
    EXPECT_EQ(scene.scope.item(input)->property("cursorPosition").toInt(), 1);
    EXPECT_EQ(scene.model->shownTab(), TaskListTab::list("A"));
}

TEST(TaskListScreenViewTest, TheFrameInEachLook) {
    ScreenScene single(600, QStringLiteral("page: Rectangle { color: Env.theme.surface.default }"));
    single.scope.snapshotEachLook(QStringLiteral("single-page"));

    // 960 is past the 648 limit, so the columns slot is used. Its rectangles take their count and
    // width from the model, which puts the computed column layout into the picture.
    ScreenScene columns(960,
                        QStringLiteral("columns: Row { spacing: 8\n"
                                       "  Repeater { model: root.model.visibleColumnCount\n"
                                       "    Rectangle { width: root.model.columnWidth;"
                                       " height: 300; color: Env.theme.surface.default } } }"));
    columns.scope.snapshotEachLook(QStringLiteral("columns"));
}

}  // namespace
}  // namespace quorla::ui
