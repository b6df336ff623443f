/*
 * Exercises the subtask section of the task detail screen with real key, mouse and typing events,
 * from the composer and the rows to the editor, the menu and the swipe. An event reaches the
 * screen, the binder records the call it causes, and the store then writes the task, which the
 * tests read back from the account. The write can land before the screen hears of it, so several
 * tests wait for the stored order and then for childSaving() to end before they touch the rows
 * again. Motion is reduced throughout, so positions are final after settle().
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_subtask_section_test {

using app_logic::testing::listOf;
using Calls = std::vector<std::string>;
using IDs = std::vector<std::string>;

// Both the identifier of the composer and the prefix of the identifiers of the rows.
const QString kComposer = QStringLiteral("app-shell-task-detail-subtask");

// The ID goes in as it is, without escaping, and the suffix picks a part of the row: "B" with
// "-edit" gives "app-shell-task-detail-subtask-B-edit".
QString subtaskItem(const std::string& id, const char* suffix = "") {
    return kComposer + QStringLiteral("-") + QString::fromStdString(id) + QString::fromUtf8(suffix);
}

// Open Apples (A), Bread (B) and Cheese (C), then the completed Milk, whose ID has a space and a
// slash.
domain::Task groceries() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Groceries"};
    task.createdByUserId = domain::UserId{app_composition::testing::kUserID};
    const struct {
        const char* id;
        const char* text;
        bool completed;
    } subtasks[] = {{"A", "Apples", false},
                    {"B", "Bread", false},
                    {"C", "Cheese", false},
                    {"s 1/x", "Milk", true}};
    // Grows by one "b" before each use, giving "ab", "abb", "abbb" and "abbbb", which sort in the
    // order of the table.
    std::string orderKey = "a";
    for (const auto& subtask : subtasks) {
        orderKey += "b";
        task.subtasks.push_back({.completed = subtask.completed,
                                 .id = domain::SubtaskId{subtask.id},
                                 .orderKey = domain::OrderKey{orderKey},
                                 .text = domain::SubtaskText{subtask.text},
                                 .textReadingJa = std::nullopt});
    }
    return task;
}

// The screen over a started store of the groceries task.
class SubtaskSectionFixture {
public:
    // The store is started first, then the binder is made over it, then the screen is shown with
    // the binder. The environment belongs to the view, so motion can be reduced only after show().
    SubtaskSectionFixture() : stores_({listOf("l1", "a")}, {groceries()}) {
        auto store = stores_.makeStore("l1", std::nullopt, "t1");
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        scope.show(testing::taskDetailScreenQml(),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, 680, 800);
        Env::of(scope.view())->setReduceMotion(true);
        settle();
    }
    // Finishes outstanding work while the members it may use still exist; they are destroyed after
    // this body.
    ~SubtaskSectionFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    [[nodiscard]] app_composition::TaskDetailStore& store() const { return binder_->store(); }
    [[nodiscard]] app_composition::testing::TaskDetailStoreHarness& stores() { return stores_; }
    [[nodiscard]] TaskDetailScreenModel& model() const {
        return *scope.view()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    // Tests compare the result with null where a row or editor may not have appeared yet;
    // elsewhere the item has to be there.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return window().findByIdentifier(identifier);
    }
    // Reads the order from the account and not from the screen, so it shows what was really saved.
    // The task must still be stored, since the optional is dereferenced unchecked.
    [[nodiscard]] IDs storedOrder() const {
        IDs ids;
        const std::optional<domain::Task> task = stores_.account.storedTask("t1");
        for (const domain::Subtask& subtask : task->subtasks) {
            ids.push_back(subtask.id.value);
        }
        return ids;
    }
    // The frame between the two runs lays out changed rows, and the second run handles what that
    // layout queued.
    void settle() const {
        runtime::runUntilIdle();
        window().renderFrame();
        runtime::runUntilIdle();
    }
    void click(const QString& identifier) const {
        testing::clickIdentified(window(), identifier);
        settle();
    }
    void drag(QQuickItem* from, QPointF by) const {
        // A fresh frame makes sure the starting point comes from the current layout.
        window().renderFrame();
        auto* target = &window().window();
        const QPoint start =
            from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end = start + by.toPoint();
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        // Moves in ten equal steps, the last of which is the end point, so the drag is seen as a
        // movement and not as one jump between press and release.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(target, start + (end - start) * step / 10);
        }
        QTest::mouseRelease(target, Qt::LeftButton, {}, end);
        settle();
    }
    // Gives the subtask's text button the keyboard focus and presses the key on it.
    void pressOn(const std::string& id, Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        // Taking the focus is a side effect to count on: an editor that is open elsewhere loses it
        // and sees its blur before the key arrives.
        item(subtaskItem(id))->forceActiveFocus();
        window().pressKey(key, modifiers);
        settle();
    }

private:
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailSubtaskSectionTest, TheComposerLeadsTheOpenRowsAndACompletedRowReadsSo) {
    SubtaskSectionFixture fixture;

    // Holds the top of the item before. Starting from the composer, the loop demands that each row
    // lies strictly below its predecessor.
    double above = fixture.item(kComposer)->mapToScene({0, 0}).y();
    for (const std::string id : {"A", "B", "C", "s 1/x"}) {
        SCOPED_TRACE(id);
        const double top = fixture.item(subtaskItem(id))->mapToScene({0, 0}).y();
        EXPECT_GT(top, above);
        above = top;
    }
    QQuickItem* milk = fixture.item(subtaskItem("s 1/x"));
    // The text style belongs to the button's content item and not to the button.
    QQuickItem* label = milk->property("contentItem").value<QQuickItem*>();
    EXPECT_TRUE(label->property("font").value<QFont>().strikeOut());
    EXPECT_FALSE(fixture.item(subtaskItem("A"))
                     ->property("contentItem")
                     .value<QQuickItem*>()
                     ->property("font")
                     .value<QFont>()
                     .strikeOut());
    // The section's header is in the secondary text colour too.
    QQuickItem* header = fixture.item(QStringLiteral("app-shell-task-detail-subtask-list"));
    // The header gives the reference colour, so the check holds for whatever colour the theme
    // uses.
    const QColor secondary = header->property("color").value<QColor>();
    EXPECT_EQ(label->property("color").value<QColor>(), secondary);
    EXPECT_NE(fixture.item(subtaskItem("A"))
                  ->property("contentItem")
                  .value<QQuickItem*>()
                  ->property("color")
                  .value<QColor>(),
              secondary);
    // Strikeout and colour say nothing to a screen reader, so the completed state must also be in
    // the accessible description.
    QAccessibleInterface* milkAccessible = QAccessible::queryAccessibleInterface(milk);
    EXPECT_EQ(milkAccessible->text(QAccessible::Description), QStringLiteral("Completed"));
    QQuickItem* ring = fixture.item(subtaskItem("s 1/x", "-completion"));
    ASSERT_NE(ring, nullptr) << "the ID unchanged in the identifier";
    // The name tells what pressing the ring will do, which for a completed subtask is to mark it
    // incomplete.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ring)->text(QAccessible::Name),
              QStringLiteral("Mark “Milk” incomplete"));
    EXPECT_EQ(header->property("text").toString(), QStringLiteral("Subtasks"));
    fixture.scope.snapshotEachLook(QStringLiteral("subtask-rows"));
}

TEST(TaskDetailSubtaskSectionTest, OneStepMovesStayInTheirGroupAndAreStored) {
    SubtaskSectionFixture fixture;

    // Four moves that have nowhere to go: A is the first open row, C the last open one, and Milk
    // is alone in the completed group. C moving down would cross into that group, so it is refused
    // although a row follows it.
    fixture.pressOn("A", Qt::Key_Up, Qt::AltModifier);
    fixture.pressOn("C", Qt::Key_Down, Qt::AltModifier);
    fixture.pressOn("s 1/x", Qt::Key_Up, Qt::AltModifier);
    fixture.pressOn("s 1/x", Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(fixture.binder().calls.empty())
        << "no earlier for the first, no later for the last";

    fixture.pressOn("B", Qt::Key_Down, Qt::AltModifier);

    EXPECT_EQ(fixture.binder().calls, Calls{"onMoveSubtask B"});
    // The call is recorded at once, but the write comes later and has to be awaited.
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.storedOrder() == IDs{"A", "C", "B", "s 1/x"};
    }));
    // The stored order can be right while the save is still open on the screen's side. The row
    // positions are compared once both have ended.
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    fixture.settle();
    EXPECT_LT(fixture.item(subtaskItem("C"))->mapToScene({0, 0}).y(),
              fixture.item(subtaskItem("B"))->mapToScene({0, 0}).y());
}

TEST(TaskDetailSubtaskSectionTest, DraggingARowOntoAnotherStoresTheNewOrder) {
    SubtaskSectionFixture fixture;
    QQuickItem* apples = fixture.item(subtaskItem("A"));
    QQuickItem* cheese = fixture.item(subtaskItem("C"));
    // The distance between the tops of the two rows. Since drag() starts in the middle of Apples,
    // moving by it ends at the same height within Cheese.
    const QPointF down = cheese->mapToScene({0, 0}) - apples->mapToScene({0, 0});

    fixture.drag(apples, {0, down.y()});

    EXPECT_EQ(fixture.binder().calls, Calls{"onMoveSubtask A"});
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    ASSERT_TRUE(runtime::runUntil([&] {
        // Apples ends up after Cheese, the row it was dropped on, and before the completed Milk.
        return fixture.storedOrder() == IDs{"B", "C", "A", "s 1/x"};
    }));
    // An unknown ID and an empty list are both refused with false, whatever the target.
    EXPECT_FALSE(fixture.model().dropSubtask({QStringLiteral("zzz")}, QStringLiteral("B"), false));
    EXPECT_FALSE(fixture.model().dropSubtask({}, QStringLiteral("B"), false));
    EXPECT_TRUE(fixture.model().dropSubtask({QStringLiteral("A")}, QStringLiteral("s 1/x"), false))
        << "already the last open one: taken, nothing to move";
    // None of the three direct drops added a call, so the list still holds the one from the drag.
    EXPECT_EQ(fixture.binder().calls, Calls{"onMoveSubtask A"});
}

TEST(TaskDetailSubtaskSectionTest, ReturnAddsTheSubtaskAndTheComposerKeepsTheFocus) {
    SubtaskSectionFixture fixture;
    fixture.click(kComposer);

    fixture.window().typeText(QStringLiteral("Buy milk"));
    fixture.window().pressKey(Qt::Key_Return);

    // Four seeded subtasks and the new one.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.storedOrder().size() == 5; }));
    fixture.settle();
    // The focus stays in the composer, so another subtask can be typed without a click.
    EXPECT_TRUE(fixture.item(kComposer)->hasActiveFocus());
    EXPECT_EQ(fixture.model().focusedInputID(), kComposer);
    // The new ID is needed to find the row, and it may become known after the stored task has
    // grown.
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.store().lastAddedSubtaskID().has_value() && !fixture.binder().childSaving();
    }));
    fixture.settle();
    const std::string added = *fixture.store().lastAddedSubtaskID();
    QQuickItem* row = fixture.item(subtaskItem(added, "-swipeable"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("text").toString(), QStringLiteral("Buy milk"));
    // One match means that the new row is not shown twice, for instance once as a draft and once
    // as stored.
    EXPECT_EQ(testing::shownCount(fixture.window(), subtaskItem(added)), 1);
    // Both edges are checked against the form, so the whole row is in view and not just its top.
    const double top = row->mapToItem(fixture.model().form(), QPointF(0, 0)).y();
    EXPECT_GE(top, 0) << "in view";
    EXPECT_LE(top + row->height(), fixture.model().form()->height());

    // Typing 320 characters leaves 300 in the draft: the input itself stops at its limit.
    fixture.window().typeText(QString(320, QLatin1Char('x')));
    EXPECT_EQ(fixture.binder().subtaskDraft().size(), 300);
}

TEST(TaskDetailSubtaskSectionTest, TooLongATextIsRefusedWithItsMessageAndTheDraftKept) {
    SubtaskSectionFixture fixture;
    fixture.click(kComposer);
    // Each round adds an e and a combining accent, two code units that read as one character. The
    // draft ends up with 600 code units but 300 visible characters.
    QString accented;
    for (int index = 0; index < 300; ++index) {
        accented += QStringLiteral("e\u0301");
    }

    fixture.window().typeText(accented);
    // The input takes the whole text, so the refusal below comes from the check on Return and not
    // from the typing limit.
    EXPECT_EQ(fixture.binder().subtaskDraft(), accented) << "300 characters as the input counts";
    fixture.window().pressKey(Qt::Key_Return);

    const QString error = QStringLiteral("app-shell-task-detail-subtask-error");
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().subtaskError().size() > 0; }));
    fixture.settle();
    EXPECT_EQ(fixture.item(error)->property("message").toString(),
              QStringLiteral("Keep subtasks within 300 characters."));
    EXPECT_EQ(testing::shownCount(fixture.window(), error), 1);
    // The refused text stays in the composer to be shortened, and the stored task keeps its four
    // subtasks.
    EXPECT_EQ(fixture.binder().subtaskDraft(), accented);
    EXPECT_EQ(fixture.storedOrder().size(), 4U);
    fixture.scope.snapshotEachLook(QStringLiteral("subtask-composer-error"));
}

TEST(TaskDetailSubtaskSectionTest, TheEditorCommitsOnReturnOnceAndAfterItsBlur) {
    SubtaskSectionFixture fixture;
    const QString editor = subtaskItem("B", "-edit");

    fixture.click(subtaskItem("B"));
    // The editor is created and focused after the click has been handled, so it may be null at
    // first. The condition looks it up anew on each try.
    ASSERT_TRUE(runtime::runUntil([&] {
        QQuickItem* input = fixture.item(editor);
        return input != nullptr && input->hasActiveFocus();
    }));
    EXPECT_EQ(fixture.model().focusedInputID(), editor);
    fixture.scope.snapshotEachLook(QStringLiteral("subtask-editing"));
    // Puts the cursor behind "Bread", so the typed text is appended wherever the editor placed it.
    fixture.window().pressKey(Qt::Key_End);
    fixture.window().typeText(QStringLiteral(" rolls"));
    fixture.window().pressKey(Qt::Key_Return);

    // Return gives one commit, with no second one recorded for the same edit.
    EXPECT_EQ(fixture.binder().calls,
              (Calls{"onBeginSubtaskEditing B", "onCommitSubtaskEditing B"}));
    ASSERT_TRUE(runtime::runUntil([&] {
        // Index 1 is Bread, as the order has not changed.
        return fixture.stores().account.storedTask("t1")->subtasks[1].text.value == "Bread rolls";
    }));
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    fixture.settle();
    EXPECT_TRUE(fixture.model().focusedInputID().isEmpty());

    // Starts a new record, so the next comparison covers the edit of Cheese alone.
    fixture.binder().calls.clear();
    fixture.click(subtaskItem("C"));
    ASSERT_TRUE(runtime::runUntil([&] {
        QQuickItem* input = fixture.item(subtaskItem("C", "-edit"));
        return input != nullptr && input->hasActiveFocus();
    }));
    // No Return this time: moving the focus to the composer is what commits the edit.
    fixture.click(kComposer);

    EXPECT_EQ(fixture.binder().calls,
              (Calls{"onBeginSubtaskEditing C", "onCommitSubtaskEditing C"}));
    EXPECT_EQ(fixture.model().focusedInputID(), kComposer) << "the editor's blur came first";

    // A composer's blur that arrives after an editor took the focus leaves the editor's.
    fixture.binder().calls.clear();
    fixture.model().focusGained(subtaskItem("C", "-edit"));
    fixture.model().subtaskInputBlurred();
    EXPECT_EQ(fixture.model().focusedInputID(), subtaskItem("C", "-edit"));
    EXPECT_EQ(fixture.binder().calls, Calls{"onSubtaskInputBlur"});
}

TEST(TaskDetailSubtaskSectionTest, TheMenuAndAFullSwipeDelete) {
    SubtaskSectionFixture fixture;
    QQuickItem* bread = fixture.item(subtaskItem("B"));

    // A right click in the middle of the row opens the menu from which the subtask is deleted.
    QTest::mouseClick(&fixture.window().window(), Qt::RightButton, {},
                      bread->mapToScene({bread->width() / 2, bread->height() / 2}).toPoint());
    fixture.settle();
    fixture.click(QStringLiteral("app-shell-task-detail-screen-child-menu-delete"));

    EXPECT_EQ(fixture.binder().calls, Calls{"onDeleteSubtask B"});
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.storedOrder().size() == 3; }));
    // Stored before the deletion is back here: until then the rows wait and take no swipe.
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    fixture.settle();

    // Looked up after the deletion has settled, so the row and its width belong to the new list.
    QQuickItem* cheese = fixture.item(subtaskItem("C"));
    // A swipe deletes once it passes half the width of the row. At 0.3 the row stays and no call
    // is made; at 0.7 Cheese is deleted.
    fixture.drag(cheese, {-0.3 * cheese->width(), 0});
    EXPECT_EQ(fixture.binder().calls, Calls{"onDeleteSubtask B"}) << "not past half";
    fixture.drag(cheese, {-0.7 * cheese->width(), 0});

    EXPECT_EQ(fixture.binder().calls, (Calls{"onDeleteSubtask B", "onDeleteSubtask C"}));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.storedOrder() == IDs{"A", "s 1/x"}; }));
}

TEST(TaskDetailSubtaskSectionTest, WhileASubtaskSavesTheRowsWaitAndAnOpenEditorStillTypes) {
    SubtaskSectionFixture fixture;
    // The editor is opened before the save begins, since the rows take no clicks while one is
    // under way.
    fixture.click(subtaskItem("B"));
    const QString editor = subtaskItem("B", "-edit");
    ASSERT_TRUE(runtime::runUntil([&] {
        QQuickItem* input = fixture.item(editor);
        return input != nullptr && input->hasActiveFocus();
    }));
    runtime::Promise<> release;
    // Set before the toggle, so that its commit is held and childSaving() stays true until release
    // is resolved.
    fixture.stores().account.pauseAfterCommits(
        [release]() -> QCoro::Task<void> { co_await release.wait(); });

    fixture.store().startToggleSubtask(QStringLiteral("A"));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().childSaving(); }));
    fixture.settle();

    // Cheese is not the subtask being saved, yet its text button, ring and delete action wait as
    // well.
    EXPECT_FALSE(fixture.item(subtaskItem("C"))->isEnabled());
    EXPECT_FALSE(fixture.item(subtaskItem("C", "-completion"))->isEnabled()) << "busy";
    EXPECT_FALSE(fixture.item(subtaskItem("C", "-delete"))->isEnabled());
    // The open editor is exempt from the waiting: it accepts the key and the text, and its draft
    // becomes "Bread!".
    fixture.window().pressKey(Qt::Key_End);
    fixture.window().typeText(QStringLiteral("!"));
    EXPECT_EQ(fixture.binder().subtaskEditDraft(), QStringLiteral("Bread!"));
    fixture.binder().calls.clear();
    // pressOn() first moves the focus to Cheese, which takes it from the editor and so commits
    // Bread. The second call finds no editor to blur, so one commit is recorded for the two.
    fixture.pressOn("C", Qt::Key_Delete, Qt::NoModifier);
    fixture.pressOn("C", Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(fixture.binder().calls, Calls{"onCommitSubtaskEditing B"})
        << "the editor's blur commits; the disabled row takes neither Delete nor a move";

    // Lets the held save finish before the fixture goes, as its destructor runs the remaining work
    // to the end.
    release.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
}

}  // namespace task_detail_subtask_section_test
}  // namespace quorla::ui
