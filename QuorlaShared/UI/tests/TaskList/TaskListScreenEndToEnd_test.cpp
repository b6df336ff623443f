#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQmlEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QtTest/QTest>
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/TaskList/TaskListPageScene.h"
#include "UI/testing/TaskList/TaskListStoreScreenHost.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace screen_end_to_end_test {

using app_composition::testing::LocalAccountFixture;
using app_composition::testing::TaskListStoreHarness;
using app_logic::testing::listOf;
using Names = std::vector<std::string>;

const QString kInput = QStringLiteral("app-shell-task-list-create-title");

domain::Task titled(std::string id, std::string orderKey, std::string title) {
    domain::Task task = app_logic::testing::testTask(std::move(id), "l1", std::move(orderKey));
    task.title = {std::move(title)};
    return task;
}

std::string joined(const Names& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

// The screen 600 wide over the store of an account database holding "Home" with "Call mum"
// and "Water plants"; the new task's identifier is "new-task".
class TaskListScreenEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore(false, false);
        ASSERT_TRUE(runtime::runUntil([&] { return store_->tasks().size() == 2; }));
        host_ = std::make_unique<testing::TaskListStoreScreenHost>(
            *store_, [this] { return static_cast<double>(harness_.clock.nowMilliseconds()); });
        scene_ = std::make_unique<testing::TaskListPageScene>(host_->screen(), 600, 760);
        ASSERT_NE(scene_->list(), nullptr);
    }
    void TearDown() override {
        scene_.reset();
        host_.reset();
        harness_.clock.cancelSleepers();
    }

    [[nodiscard]] Names shown() const {
        scene_->scope.window().renderFrame();
        return testing::TaskListPageScene::shownElements(scene_->list());
    }
    void submit(const QString& text) {
        testing::clickIdentified(scene_->scope.window(), kInput);
        ASSERT_TRUE(
            runtime::runUntil([&] { return scene_->scope.item(kInput)->hasActiveFocus(); }));
        scene_->scope.window().typeText(text);
        scene_->scope.window().pressKey(Qt::Key_Return);
    }

    LocalAccountFixture account_{{listOf("l1", "a")},
                                 {titled("a", "b", "Call mum"), titled("b", "d", "Water plants")}};
    TaskListStoreHarness harness_{account_.controller()};
    std::unique_ptr<app_composition::TaskListStore> store_;
    std::unique_ptr<testing::TaskListStoreScreenHost> host_;
    std::unique_ptr<testing::TaskListPageScene> scene_;
};

TEST_F(TaskListScreenEndToEndTest, ANewTaskIsStoredAndShowsAsTheFirstOpenRow) {
    EXPECT_EQ(shown(), (Names{"app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable"}));

    submit(QStringLiteral("Buy milk"));

    ASSERT_TRUE(runtime::runUntil([&] { return account_.storedTask("new-task").has_value(); }));
    EXPECT_EQ(account_.storedTask("new-task")->title.value, "Buy milk");
    ASSERT_TRUE(runtime::runUntil([&] {
        const Names rows = shown();
        return !rows.empty() && rows.front() == "app-shell-task-row-new-task-swipeable";
    }));
    EXPECT_EQ(shown(), (Names{"app-shell-task-row-new-task-swipeable",
                              "app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable"}));
    ASSERT_TRUE(runtime::runUntil(
        [&] { return scene_->scope.item(kInput)->property("text").toString().isEmpty(); }));
    ASSERT_TRUE(runtime::runUntil([&] {
        scene_->scope.window().renderFrame();
        return scene_->settled();
    }));
    scene_->scope.snapshotEachLook(QStringLiteral("end-to-end"));
}

TEST_F(TaskListScreenEndToEndTest, ARingStoresTheCompletionAndAfterThePauseTheRowIsUnderCompleted) {
    testing::clickIdentified(scene_->scope.window(),
                             QStringLiteral("app-shell-task-row-a-completion"));

    ASSERT_TRUE(runtime::runUntil([&] { return harness_.clock.sleeperCount() == 1; }));
    EXPECT_EQ(account_.storedTask("a")->status, domain::TaskStatus::completed);
    EXPECT_EQ(shown(), (Names{"app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable"}))
        << "held in place while its completion shows";

    harness_.clock.advanceBy(60'000);
    ASSERT_TRUE(runtime::runUntil([&] {
        return shown() == Names{"app-shell-task-row-b-swipeable",
                                "app-shell-task-list-tasks-completed-heading",
                                "app-shell-task-row-a-swipeable"};
    })) << joined(shown());
    ASSERT_TRUE(runtime::runUntil([&] {
        scene_->scope.window().renderFrame();
        return scene_->settled();
    }));
    scene_->scope.snapshotEachLook(QStringLiteral("end-to-end-completed"));
}

// A task typed and sent with Return: the input is given back the focus once the task is made and
// Tab leaves the card, the composer letting its focus go; the focus coming and going meanwhile
// makes the screen warn of nothing, a binding loop included.
TEST_F(TaskListScreenEndToEndTest, TheFocusComingBackToTheComposerAfterATaskRaisesNoQmlWarning) {
    QStringList warnings;
    QObject::connect(&scene_->scope.window().engine(), &QQmlEngine::warnings,
                     [&](const QList<QQmlError>& errors) {
                         for (const QQmlError& error : errors) {
                             warnings.append(error.toString());
                         }
                     });

    submit(QStringLiteral("Buy milk"));
    ASSERT_TRUE(runtime::runUntil([&] { return account_.storedTask("new-task").has_value(); }));
    ASSERT_TRUE(runtime::runUntil([&] {
        return !store_->creating() && scene_->scope.item(kInput)->hasActiveFocus();
    })) << "the input has the focus back";
    QQuickItem* card = scene_->scope.item(QStringLiteral("ai-extraction-composer-card"));
    ASSERT_NE(card, nullptr);
    QQuickWindow& window = scene_->scope.window().window();
    for (int step = 0; step < 8 && card->isAncestorOf(window.activeFocusItem()); ++step) {
        scene_->scope.window().pressKey(Qt::Key_Tab);
        runtime::runUntilIdle();
    }

    EXPECT_FALSE(card->isAncestorOf(window.activeFocusItem()));
    EXPECT_FALSE(store_->composer().isFocused) << "the composer let its focus go";
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The row a keyboard user acts on and the one that has the focus afterwards.
struct RowFocusCase {
    const char* acted;
    const char* focused;
};

class TaskListScreenKeyboardCompletionTest : public TaskListScreenEndToEndTest,
                                             public ::testing::WithParamInterface<RowFocusCase> {};

// A keyboard user completes a task with Space on its ring: the focus goes on to the next row (the
// previous one from the last), with its ring, and stays there as the completed row moves under
// Completed, never falling back to the window.
TEST_P(TaskListScreenKeyboardCompletionTest, TheFocusMovesToTheNextRowOrElseThePrevious) {
    const QString prefix = QStringLiteral("app-shell-task-row-");
    const QString row = prefix + QLatin1String(GetParam().focused);
    QQuickItem* ring = scene_->scope.item(prefix + QLatin1String(GetParam().acted) + "-completion");
    ASSERT_NE(ring, nullptr);
    ring->forceActiveFocus(Qt::TabFocusReason);

    scene_->scope.window().pressKey(Qt::Key_Space);

    ASSERT_TRUE(runtime::runUntil([&] {
        return account_.storedTask(GetParam().acted)->status == domain::TaskStatus::completed;
    }));
    QQuickItem* next = scene_->scope.item(row);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->hasActiveFocus());
    EXPECT_TRUE(next->property("visualFocus").toBool()) << "with its ring";
    // The pause begins once the saved task is back on this thread, which can be after the commit
    // the wait above reads.
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.clock.sleeperCount() == 1; }));
    harness_.clock.advanceBy(60'000);
    ASSERT_TRUE(runtime::runUntil([&] {
        const Names rows = shown();
        return std::ranges::count(rows, "app-shell-task-list-tasks-completed-heading") == 1;
    })) << joined(shown());
    EXPECT_TRUE(scene_->scope.item(row)->hasActiveFocus()) << "also once the row moved";
}

INSTANTIATE_TEST_SUITE_P(Rows, TaskListScreenKeyboardCompletionTest,
                         ::testing::Values(RowFocusCase{"a", "b"}, RowFocusCase{"b", "a"}),
                         [](const auto& info) {
                             return info.param.acted == std::string("a") ? "First" : "Last";
                         });

// The identifier of what holds the window's focus: the focused item's own or, for a part of a
// control, the nearest one above it.
std::string focusedIdentifier(const QQuickWindow& window) {
    for (const QQuickItem* item = window.activeFocusItem(); item != nullptr;
         item = item->parentItem()) {
        if (!item->objectName().isEmpty()) {
            return item->objectName().toStdString();
        }
    }
    return "";
}

// Tab visits the screen in its decided order: the toolbar from leading to trailing, the tabs, the
// composer docked at the bottom (a task is typed without a Tab per row), then the rows top to
// bottom (each row, then its ring); Shift+Tab walks the same way back. Also once a new task's row
// came in at the top, made after the others.
TEST_F(TaskListScreenEndToEndTest, TabFollowsTheReadingOrderOfTheScreen) {
    scene_.reset();
    scene_ = std::make_unique<testing::TaskListPageScene>(
        host_->screen(), 600, 760, testing::TaskListPageScene::Chrome::toolbarAndTabs);
    // The composer's card keeps still as the focus leaves it, so a click finds the input.
    scene_->scope.window().root()->setProperty("reduceMotion", true);
    ASSERT_TRUE(runtime::runUntil([&] {
        scene_->scope.window().renderFrame();
        return scene_->list() != nullptr && scene_->settled() &&
               scene_->scope.item(QStringLiteral("app-shell-open-settings")) != nullptr;
    }));
    const QQuickWindow& window = scene_->scope.window().window();
    const auto expectReadingOrder = [&](const std::vector<std::string>& tasks) {
        Names landmarks = {"app-shell-task-list-workspace-menu",
                           "app-shell-open-search",
                           "app-shell-open-settings",
                           "app-shell-task-list-today-tab",
                           "app-shell-list-row-l1",
                           "app-shell-open-lists",
                           kInput.toStdString()};
        for (const std::string& task : tasks) {
            landmarks.push_back("app-shell-task-row-" + task);
            landmarks.push_back("app-shell-task-row-" + task + "-completion");
        }
        // The landmarks in the order first reached, over more steps than the chain is long.
        const auto walk = [&](Qt::Key key) {
            Names visited;
            for (int step = 0; step < 40; ++step) {
                scene_->scope.window().pressKey(
                    key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                runtime::runUntilIdle();
                const std::string focused = focusedIdentifier(window);
                if (std::ranges::find(landmarks, focused) != landmarks.end() &&
                    std::ranges::find(visited, focused) == visited.end()) {
                    visited.push_back(focused);
                }
            }
            return visited;
        };
        scene_->scope.item(QStringLiteral("app-shell-task-list-workspace-menu"))
            ->forceActiveFocus(Qt::BacktabFocusReason);

        // Tab from the leading toolbar item, then Shift+Tab from where that ended, the last ring.
        const Names forwards = walk(Qt::Key_Tab);
        scene_->scope.item(QString::fromStdString(landmarks.back()))
            ->forceActiveFocus(Qt::TabFocusReason);
        const Names backwards = walk(Qt::Key_Backtab);

        Names fromSearch(landmarks.begin() + 1, landmarks.end());
        fromSearch.push_back(landmarks.front());
        EXPECT_EQ(forwards, fromSearch) << joined(forwards);
        Names fromLastRing(landmarks.rbegin() + 1, landmarks.rend());
        fromLastRing.push_back(landmarks.back());
        EXPECT_EQ(backwards, fromLastRing) << joined(backwards);
    };

    {
        SCOPED_TRACE("stored rows");
        expectReadingOrder({"a", "b"});
    }
    submit(QStringLiteral("Buy milk"));
    // The row can show from the database while the creation is still under way, the input
    // disabled and so out of the chain.
    ASSERT_TRUE(runtime::runUntil([&] {
        const Names rows = shown();
        return !rows.empty() && rows.front() == "app-shell-task-row-new-task-swipeable" &&
               !store_->creating() && scene_->settled();
    }));
    {
        SCOPED_TRACE("a new row at the top");
        expectReadingOrder({"new-task", "a", "b"});
    }
}

TEST_F(TaskListScreenEndToEndTest, ABlankTitleStoresNothing) {
    const std::optional<domain::Task> a = account_.storedTask("a");
    const std::optional<domain::Task> b = account_.storedTask("b");
    const std::size_t pending = account_.pendingTaskMutations();

    submit(QStringLiteral("   "));
    runtime::runUntilIdle();

    EXPECT_EQ(account_.storedTask("new-task"), std::nullopt);
    EXPECT_EQ(account_.storedTask("a"), a);
    EXPECT_EQ(account_.storedTask("b"), b);
    EXPECT_EQ(account_.pendingTaskMutations(), pending);
    EXPECT_EQ(shown(), (Names{"app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable"}));
}

TEST_F(TaskListScreenEndToEndTest, ARowDraggedBelowAnotherIsStoredThereAndShownInTheStoredOrder) {
    scene_->scope.window().renderFrame();
    QQuickItem* first = scene_->scope.item(QStringLiteral("app-shell-task-row-a"));
    QQuickItem* second = scene_->scope.item(QStringLiteral("app-shell-task-row-b"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* window = &scene_->scope.window().window();
    const QPoint start = first->mapToScene({first->width() / 2, first->height() / 2}).toPoint();
    const QPoint end = second->mapToScene({second->width() / 2, second->height() * 0.75}).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, start + (end - start) * step / 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);

    ASSERT_TRUE(runtime::runUntil([&] {
        const auto a = account_.storedTask("a");
        const auto b = account_.storedTask("b");
        return a && b && b->orderKey.value < a->orderKey.value;
    }));
    // The database holds the order before the move is back on this thread and ends.
    ASSERT_TRUE(runtime::runUntil([&] { return !store_->reordering(); }));
    ASSERT_TRUE(runtime::runUntil([&] {
        return shown() == Names{"app-shell-task-row-b-swipeable", "app-shell-task-row-a-swipeable"};
    })) << joined(shown());
}

TEST_F(TaskListScreenEndToEndTest, ARowsDeleteAsksAndOnlyTheConfirmationDeletesTheStoredTask) {
    const QString confirm = QStringLiteral("app-shell-task-list-tasks-delete-confirm");
    scene_->scope.window().renderFrame();
    scene_->scope.item(QStringLiteral("app-shell-task-row-a"))
        ->forceActiveFocus(Qt::TabFocusReason);
    scene_->scope.window().pressKey(Qt::Key_Delete);
    ASSERT_TRUE(runtime::runUntil(
        [&] { return testing::shownCount(scene_->scope.window(), confirm) == 1; }));
    runtime::runUntilIdle();
    EXPECT_TRUE(account_.storedTask("a").has_value()) << "nothing is deleted while asking";

    testing::clickIdentified(scene_->scope.window(), confirm);
    ASSERT_TRUE(runtime::runUntil([&] { return !account_.storedTask("a").has_value(); }));
    ASSERT_TRUE(runtime::runUntil([&] {
        return shown() == Names{"app-shell-task-row-b-swipeable"};
    })) << joined(shown());
    EXPECT_TRUE(account_.storedTask("b").has_value());
}

class TaskListScreenKeyboardDeletionTest : public TaskListScreenEndToEndTest,
                                           public ::testing::WithParamInterface<RowFocusCase> {};

// A keyboard user deletes the focused task (Delete, then Tab to the alert's Delete and Space): as
// its row leaves the list, the row that takes its place has the focus, with its ring (the previous
// one when the last row went), not the list itself.
TEST_P(TaskListScreenKeyboardDeletionTest, TheRowInThePlaceOfTheDeletedOneHasTheFocus) {
    const QString prefix = QStringLiteral("app-shell-task-row-");
    const QString confirm = QStringLiteral("app-shell-task-list-tasks-delete-confirm");
    scene_->scope.window().renderFrame();
    QQuickItem* deleted = scene_->scope.item(prefix + QLatin1String(GetParam().acted));
    ASSERT_NE(deleted, nullptr);
    deleted->forceActiveFocus(Qt::TabFocusReason);
    scene_->scope.window().pressKey(Qt::Key_Delete);
    ASSERT_TRUE(runtime::runUntil(
        [&] { return testing::shownCount(scene_->scope.window(), confirm) == 1; }));
    QQuickItem* confirmButton = scene_->scope.window().findByIdentifier(confirm);
    ASSERT_NE(confirmButton, nullptr);
    for (int presses = 0; presses < 3 && !confirmButton->hasActiveFocus(); ++presses) {
        scene_->scope.window().pressKey(Qt::Key_Tab);
    }
    ASSERT_TRUE(confirmButton->hasActiveFocus());

    scene_->scope.window().pressKey(Qt::Key_Space);

    ASSERT_TRUE(runtime::runUntil([&] {
        return !account_.storedTask(GetParam().acted).has_value() && shown().size() == 1;
    })) << joined(shown());
    QQuickItem* next = scene_->scope.item(prefix + QLatin1String(GetParam().focused));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(runtime::runUntil([&] { return next->hasActiveFocus(); }))
        << focusedIdentifier(scene_->scope.window().window());
    EXPECT_TRUE(next->property("visualFocus").toBool()) << "with its ring";
}

INSTANTIATE_TEST_SUITE_P(Rows, TaskListScreenKeyboardDeletionTest,
                         ::testing::Values(RowFocusCase{"a", "b"}, RowFocusCase{"b", "a"}),
                         [](const auto& info) {
                             return info.param.acted == std::string("a") ? "First" : "Last";
                         });

}  // namespace screen_end_to_end_test
}  // namespace quorla::ui
