/*
 * Drives the task list page with clicks, typing, drags and menu choices, or through the host's own
 * callbacks, and checks the outcome in the store, in the account database with its outbox, in the
 * navigator's route and on the page. Most tests build their own InboxScene, which waits for the
 * route and the rows before the test acts. Changes arrive through the event loop, so an expected
 * change is polled for with runUntil, while a check that nothing happened first drains the loop
 * with runUntilIdle. Pauses and notices run on the fixtures' clocks, which a test moves forward by
 * hand.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/Navigation/Route.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "L10n/Runtime/AppLocale.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Quorla/tests/Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace root_task_list_actions_test {

using app_logic::TaskListRoute;
using runtime::runUntil;
using testing::HostScene;
using testing::list;
using testing::listRoute;
using testing::task;
using testing::today;

// Also serves as a probe for selection mode: the composer is shown 0 times while the selection bar
// is up and once again after its exit.
const QString kComposer = QStringLiteral("app-shell-task-list-create-title");

// Keeps the order of taskOutbox(), so back() is read as the latest queued change. Callers wait for
// a write before using back(), which is undefined on an empty vector.
std::vector<std::string> outboxKinds(const app_composition::testing::LocalAccountFixture& account) {
    std::vector<std::string> kinds;
    for (const auto& entry : account.taskOutbox()) {
        kinds.push_back(entry.kind);
    }
    return kinds;
}

// Every later write that queues a task change fails in the database itself, as on a full disk.
void failTaskWrites(const app_composition::testing::LocalAccountFixture& account) {
    // The search goes through all levels below "containers" and matches on the file name alone, so
    // it does not depend on the directories in between. It stops at the first match.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(account.file("containers"))) {
        if (entry.path().filename() !=
            local_db::createAccountDatabaseName(app_composition::testing::kUserID)) {
            continue;
        }
        // This is a connection of its own. A trigger belongs to the database file's schema, so it
        // stays in force after this connection closes and also applies to the connection the store
        // writes through.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(entry.path().c_str(), &database), SQLITE_OK);
        // RAISE(ABORT) undoes the inserting statement and hands its caller an error. Only inserts
        // into outbox are hit, so reading tasks back still works. The result is kept in a variable
        // so that the connection is closed before an assertion can return.
        const int written = sqlite3_exec(database,
                                         "CREATE TRIGGER full_disk BEFORE INSERT ON outbox "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                                         nullptr, nullptr, nullptr);
        sqlite3_close(database);
        ASSERT_EQ(written, SQLITE_OK);
        return;
    }
    // Reached only when no file matched. Without this failure a test would carry on with writes
    // that still succeed.
    FAIL() << "no account database";
}

// A scene of "Inbox" ("l1": "Pay rent", "Call mum") and "Errands" ("l2"), shown on "l1" with
// the store following the route.
struct InboxScene : HostScene {
    // The order keys "m" and "n" put "t1" above "t2", which the ordering tests rely on. The
    // callback defaults to empty and matters only to the test that chooses "invite-members".
    explicit InboxScene(std::function<void()> onInviteMembers = {})
        : HostScene({list("l1", "Inbox", "a"), list("l2", "Errands", "b")},
                    {task("t1", "Pay rent", "m"), task("t2", "Call mum", "n")}, listRoute("l1"), {},
                    std::move(onInviteMembers)) {
        show();
        // Both conditions are needed, because tests click rows as soon as the constructor returns.
        // EXPECT is used because ASSERT returns from its function, which a constructor does not
        // allow.
        EXPECT_TRUE(runUntil([&] {
            return host->storeShowsRoute() && shown(QStringLiteral("app-shell-task-row-t2")) == 1;
        }));
    }

    // Does not wait: the item must already be on the page, so callers poll with shown() first
    // where it appears late. A failed ASSERT leaves only this helper, and the test itself goes on.
    void click(const QString& identifier) {
        QQuickItem* found = item(identifier);
        ASSERT_NE(found, nullptr) << identifier.toStdString();
        ui::testing::clickItem(scope->window().window(), *found);
    }
    void typeIntoComposer(const QString& text) {
        click(kComposer);
        // Keys go to whatever has focus, so typing before the field has it would lose the first
        // letters.
        ASSERT_TRUE(runUntil([&] { return item(kComposer)->hasActiveFocus(); }));
        scope->window().typeText(text);
        // Compares the whole text, so the composer has to be empty when this helper is called.
        ASSERT_TRUE(runUntil([&] { return store->composer().text == text.toStdString(); }))
            << store->composer().text.size() << " characters arrived";
    }
    // Reads the field itself, not the store, so a test can check that the two agree. The composer
    // must be on the page, as the item is not checked for null.
    [[nodiscard]] QString composerText() const {
        return item(kComposer)->property("text").toString();
    }
    // Opens the row menu of `taskID` with a secondary click on its row.
    void openMenu(const char* taskID) {
        QQuickItem* row = item(QStringLiteral("app-shell-task-row-%1").arg(taskID));
        ASSERT_NE(row, nullptr);
        // The point is worked out inside the row and then mapped to the window: a row 300 wide and
        // 40 high is clicked at (100, 20) from its own corner.
        const QPointF point = row->mapToScene({row->width() / 3, row->height() / 2});
        QTest::mouseClick(&scope->window().window(), Qt::RightButton, {}, point.toPoint());
    }
    // Waits for the entry, so calls can be chained into a submenu: "assignees" first, then
    // "assignee:u1" once that entry shows. The key is the action's id, appended to the common
    // prefix.
    void chooseMenuItem(const QString& key) {
        const QString identifier = QStringLiteral("app-shell-task-list-tasks-menu-") + key;
        ASSERT_TRUE(runUntil([&] { return shown(identifier) == 1; })) << key.toStdString();
        click(identifier);
    }
};

TEST(RootTaskListActionsTest,
     ATitleTypedAndReturnStoresTheTaskFirstInTheListAndEmptiesTheComposer) {
    InboxScene scene;
    scene.typeIntoComposer(QStringLiteral("Buy milk"));
    scene.scope->window().pressKey(Qt::Key_Return);

    // Two tasks come with the scene, so three means the new one is in. front() below is read only
    // after this wait.
    ASSERT_TRUE(runUntil([&] { return scene.store->tasks().size() == 3; }));
    const domain::Task created = scene.store->tasks().front();
    EXPECT_EQ(created.title.value, "Buy milk");
    const std::optional<domain::Task> stored = scene.account.storedTask(created.id.value);
    ASSERT_TRUE(stored.has_value()) << "read back from the database";
    EXPECT_EQ(stored->title.value, "Buy milk");
    EXPECT_EQ(stored->listId.value, "l1");
    // Keys compare by value: "t1" holds "m", the lowest in "l1", so the new key has to sort before
    // "m".
    EXPECT_LT(stored->orderKey.value, scene.account.storedTask("t1")->orderKey.value)
        << "placed before the list's other open tasks";
    EXPECT_EQ(outboxKinds(scene.account).back(), "CREATE_TASK");

    const QString row =
        QStringLiteral("app-shell-task-row-") + QString::fromStdString(created.id.value);
    // The task's id is made at run time, so its row is looked up by the id the store gave it.
    // shown() is tested first, so item() is not dereferenced before the row exists.
    ASSERT_TRUE(runUntil([&] {
        return scene.shown(row) == 1 &&
               scene.item(row)->mapToScene({0, 0}).y() <
                   scene.item(QStringLiteral("app-shell-task-row-t1"))->mapToScene({0, 0}).y();
    })) << "the new row shows first";
    ASSERT_TRUE(runUntil([&] { return scene.composerText().isEmpty(); }));
    EXPECT_EQ(scene.store->composer().text, "");
}

// The screen offers no submission of a blank title and its field takes no 201st letter, but the
// composer's text is the store's and may come from elsewhere: the store refuses both.
TEST(RootTaskListActionsTest, ATitleTheStoreRefusesShowsWhyAndChangesNothing) {
    struct Case {
        std::string text;
        const char* message;
    };
    // 201 letters is one past the limit of 200, and three spaces are a text that is not empty yet
    // blank. Each case gets a new scene, so the first message cannot pass for the second.
    for (const Case& given : {Case{std::string(201, 'a'), "Keep the title within 200 characters."},
                              Case{"   ", "Enter a title."}}) {
        SCOPED_TRACE(given.message);
        InboxScene scene;
        const std::size_t queued = scene.account.taskOutbox().size();
        // Goes straight to the store, past the field that would cut the text short. The loop is
        // drained before the submission so that work started by the change is finished.
        scene.store->changeComposerText(given.text);
        runtime::runUntilIdle();
        scene.host->inputs().onSubmit();

        const QString error = QStringLiteral("app-shell-task-list-create-title-error");
        ASSERT_TRUE(runUntil([&] { return scene.shown(error) == 1; }));
        EXPECT_EQ(scene.item(error)->property("text").toString(), QString::fromUtf8(given.message));
        // One case takes the pictures, as both would use the same snapshot name.
        if (given.text.size() > 200) {
            ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
            scene.scope->snapshotEachLook(QStringLiteral("composer-error"));
        }
        // A refused text stays in the composer, so the user can correct it.
        EXPECT_EQ(scene.store->composer().text, given.text);
        EXPECT_EQ(scene.store->tasks().size(), 2U);
        EXPECT_EQ(scene.account.taskOutbox().size(), queued);
    }
}

// Return on a blank title submits nothing, and the field takes no letter past the limit.
TEST(RootTaskListActionsTest, ReturnOnABlankTitleAndLettersPastTheLimitDoNothing) {
    InboxScene scene;
    scene.typeIntoComposer(QStringLiteral("   "));
    scene.scope->window().pressKey(Qt::Key_Return);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-create-title-error")), 0);
    EXPECT_EQ(scene.store->composer().text, "   ");
    // The scene starts with an empty outbox, so empty here means that Return queued nothing.
    EXPECT_TRUE(outboxKinds(scene.account).empty());
    // Selects and removes the three spaces. If they stayed, they would count towards the limit and
    // 197 letters would already fill the field.
    scene.scope->window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scene.scope->window().pressKey(Qt::Key_Backspace);
    ASSERT_TRUE(runUntil([&] { return scene.store->composer().text.empty(); }));

    scene.scope->window().typeText(QString(201, QLatin1Char('a')));
    ASSERT_TRUE(runUntil([&] { return scene.store->composer().text.size() == 200; }));
    // The wait above can end on the 200th letter, before the last key is handled. Draining the
    // loop gives the 201st its chance to arrive before the size is checked.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.composerText().size(), 200);
}

TEST(RootTaskListActionsTest, ASubmissionRunsOnlyWhileTheWindowAndTheStoreStillShowTheRoute) {
    {
        SCOPED_TRACE("the window moved to another list after the press");
        InboxScene scene;
        scene.store->changeComposerText("Buy milk");
        runtime::runUntilIdle();
        // The route changes after the press with no turn of the loop in between. That order makes
        // the case: the submission is still pending when the window leaves "l1", and it must then
        // drop itself and keep the text.
        scene.host->inputs().onSubmit();
        scene.navigator.showTaskList(listRoute("l2"));
        runtime::runUntilIdle();
        EXPECT_EQ(scene.store->composer().text, "Buy milk");
        EXPECT_TRUE(outboxKinds(scene.account).empty());
    }
    {
        SCOPED_TRACE("the store has not applied the route yet");
        // Uses HostScene directly, because InboxScene waits until the store has caught up with the
        // route, the very state this case must stay ahead of.
        HostScene scene({list("l1", "Inbox", "a"), list("l2", "Errands", "b")}, {},
                        listRoute("l2"));
        scene.navigator.showTaskList(listRoute("l2"));
        // Not shown yet: the route's task has not run, the store still shows the first list.
        ASSERT_TRUE(runUntil([&] { return scene.store->ready() != nullptr; }));
        ASSERT_FALSE(scene.host->storeShowsRoute());
        scene.store->changeComposerText("Buy milk");
        runtime::runUntilIdle();
        EXPECT_TRUE(scene.host->inputs().creating) << "the screen offers no submission";
        // Called although the screen offers no submission, so the host's own check is tested and
        // not just the disabled control.
        scene.host->inputs().onSubmit();
        runtime::runUntilIdle();
        EXPECT_EQ(scene.store->composer().text, "Buy milk");
        EXPECT_TRUE(outboxKinds(scene.account).empty());
    }
}

TEST(RootTaskListActionsTest, TabAndWorkspaceChoicesShowTheTaskListTheyName) {
    // Two scenes are needed because the result depends on what is selected: Today stays Today in
    // workspace "w2", while the chosen list "l1" is not carried over and becomes that workspace's
    // first list.
    HostScene onToday({list("l1", "Inbox", "a")}, {}, today());
    HostScene onList({list("l1", "Inbox", "a")}, {}, listRoute("l1"));
    onToday.host->inputs().onSelectWorkspace("w2");
    EXPECT_EQ(onToday.navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::Today{}, .workspaceId = "w2"}));
    onList.host->inputs().onSelectWorkspace("w2");
    EXPECT_EQ(onList.navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = "w2"}));
    // Choosing a list by id also drops the "w2" left in the route by the step before.
    onList.host->inputs().onSelectList("l3");
    EXPECT_EQ(onList.navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::List{"l3"}, .workspaceId = std::nullopt}));
    onList.host->inputs().onSelectToday();
    EXPECT_EQ(onList.navigator.state().taskList, today());

    const auto visibleBefore = onList.store->firstVisibleTaskIDs();
    onList.host->inputs().onColumnVisibilityChange(ui::TaskListTab::today(), false);
    EXPECT_EQ(onList.store->firstVisibleTaskIDs(), visibleBefore);
    runtime::runUntilIdle();
}

TEST(RootTaskListActionsTest, ClickingARowOpensItsTaskAndATaskShownNowhereOpensNothing) {
    InboxScene scene;
    scene.click(QStringLiteral("app-shell-task-row-t1"));
    EXPECT_EQ(
        scene.navigator.state().taskDetail,
        (app_logic::Route{app_logic::TaskRoute{
            .taskId = "t1", .listId = "l1", .workspaceId = "w1", .commentId = std::nullopt}}));

    // The detail of "t1" is closed first. Otherwise its route would still be set and the check
    // below could not tell whether "t9" had opened something.
    scene.navigator.dismissTaskDetail();
    scene.host->openTask(QStringLiteral("t9"));
    EXPECT_FALSE(scene.navigator.state().taskDetail.has_value());
    EXPECT_TRUE(scene.navigator.state().path.empty());
}

TEST(RootTaskListActionsTest, TheRingCompletesTheTaskAndAFailedSaveIsToldOnce) {
    InboxScene scene;
    scene.click(QStringLiteral("app-shell-task-row-t1-completion"));
    ASSERT_TRUE(runUntil([&] {
        const auto stored = scene.account.storedTask("t1");
        return stored && stored->status == domain::TaskStatus::completed;
    }));
    EXPECT_EQ(outboxKinds(scene.account).back(), "SET_TASK_STATUS");
    // The row waits out the completion pause beside the minute clock's sleep.
    ASSERT_TRUE(runUntil([&] { return scene.harness.clock.sleeperCount() == 2; }));
    scene.harness.clock.advanceBy(1000);
    ASSERT_TRUE(runUntil([&] { return !scene.store->updatingTaskID(); }));

    // Installed after "t1" has been saved, so only the change to "t2" fails. The outbox is counted
    // afterwards and therefore includes the entry for "t1".
    failTaskWrites(scene.account);
    const std::size_t queued = scene.account.taskOutbox().size();
    // The rows are moving now (the completed one under its heading): the ring's own action.
    scene.host->toggleCompletion(QStringLiteral("t2"));
    ASSERT_TRUE(runUntil([&] { return scene.notices->activeNotice().has_value(); }));
    EXPECT_EQ(scene.notices->activeNotice()->message,
              "Couldn’t change the task status. Please try again.");
    const auto id = scene.notices->activeNotice()->id;
    // Notices run on a clock separate from the one that timed the completion pause. This step
    // covers the display time and the exit animation together.
    scene.noticeFixture.clock->advanceBy(4000 + ui::NoticeSlot::kExitMilliseconds);
    ASSERT_TRUE(runUntil([&] { return !scene.notices->activeNotice(); }));
    // Another minute passes with no new notice, which shows that the failure is not reported
    // again.
    scene.noticeFixture.clock->advanceBy(60'000);
    runtime::runUntilIdle();
    EXPECT_FALSE(scene.notices->activeNotice()) << "told once, notice " << id;
    EXPECT_EQ(scene.account.storedTask("t2")->status, domain::TaskStatus::open);
    EXPECT_EQ(scene.account.taskOutbox().size(), queued);
}

TEST(RootTaskListActionsTest, TheRowMenuTogglesTheUsersAssignmentAndOffersTheOtherLists) {
    int invitations = 0;
    InboxScene scene([&] { ++invitations; });
    // Repeats the title and order key of the scene's "t1", so the assignee is the only difference.
    // The wait below matters because the menu entry toggles: it removes the user only if the
    // assignment is already known.
    domain::Task assigned = task("t1", "Pay rent", "m");
    assigned.assigneeUserIds = {domain::UserId{"u1"}};
    scene.account.receiveTasks({assigned});
    ASSERT_TRUE(runUntil([&] {
        const auto shown = scene.store->presentationTask("t1");
        return shown && !shown->assigneeUserIds.empty();
    }));

    // The screen's menu: the host's entries with the screen's "select" before "delete".
    const std::vector<ui::TaskListMenuAction> menu =
        scene.host->screen()->menuActions("t1", l10n::AppLocale::en);
    std::vector<std::string> keys;
    for (const ui::TaskListMenuAction& entry : menu) {
        keys.push_back(entry.id);
    }
    // Guards the index below: with fewer than two keys the unsigned subtraction would wrap round
    // to a huge value.
    ASSERT_GE(keys.size(), 2U);
    EXPECT_NE(std::ranges::find(keys, "assignees"), keys.end());
    EXPECT_EQ(keys.back(), "delete");
    EXPECT_EQ(keys[keys.size() - 2], "select");
    const auto moves = std::ranges::find(menu, "move-to-list", &ui::TaskListMenuAction::id);
    ASSERT_NE(moves, menu.end());
    // The scene has two lists and "t1" lives in "l1", so "l2" is the one target left.
    ASSERT_EQ(moves->children.size(), 1U);
    EXPECT_EQ(moves->children.front().id, "list:l2");

    // A new look closes the window's popups: each look opens the menu again.
    scene.scope->snapshotEachLook(QStringLiteral("row-menu"), [&](const auto&) {
        scene.openMenu("t1");
        ASSERT_TRUE(runUntil([&] {
            return scene.shown(QStringLiteral("app-shell-task-list-tasks-menu-delete")) == 1;
        }));
    });
    // The menu opened for the last look is still up, and has to be gone before the next one is
    // opened.
    scene.scope->window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runUntil(
        [&] { return scene.shown(QStringLiteral("app-shell-task-list-tasks-menu-delete")) == 0; }));

    scene.openMenu("t1");
    scene.chooseMenuItem(QStringLiteral("assignees"));
    scene.chooseMenuItem(QStringLiteral("invite-members"));
    runtime::runUntilIdle();
    EXPECT_EQ(invitations, 1);
    const std::size_t queued = scene.account.taskOutbox().size();

    scene.openMenu("t1");
    scene.chooseMenuItem(QStringLiteral("assignees"));
    scene.chooseMenuItem(QStringLiteral("assignee:u1"));
    // "u1" was the sole assignee, so choosing that entry takes the user off and leaves the stored
    // set empty.
    ASSERT_TRUE(runUntil([&] {
        const auto stored = scene.account.storedTask("t1");
        return stored && stored->assigneeUserIds.empty();
    }));
    EXPECT_EQ(scene.account.taskOutbox().size(), queued + 1) << "the invitation wrote nothing";
    EXPECT_EQ(outboxKinds(scene.account).back(), "SET_TASK_ASSIGNEES");
    EXPECT_EQ(invitations, 1);

    // A task id the store does not know yields an empty menu, not a failure.
    EXPECT_TRUE(scene.host->inputs().menu("gone").empty());
}

TEST(RootTaskListActionsTest, DeletingFromTheRowMenuAsksFirstAndOnlyConfirmingDeletes) {
    InboxScene scene;
    scene.openMenu("t1");
    scene.chooseMenuItem(QStringLiteral("delete"));
    const QString cancel = QStringLiteral("app-shell-task-list-tasks-delete-cancel");
    ASSERT_TRUE(runUntil([&] { return scene.shown(cancel) == 1; }));
    EXPECT_TRUE(scene.account.storedTask("t1").has_value()) << "nothing is deleted while asking";
    // Cancelling comes first, so the same scene still has "t1" for the confirmed deletion.
    scene.click(cancel);
    ASSERT_TRUE(runUntil([&] { return scene.shown(cancel) == 0; }));
    runtime::runUntilIdle();
    EXPECT_TRUE(scene.account.storedTask("t1").has_value());

    scene.openMenu("t1");
    scene.chooseMenuItem(QStringLiteral("delete"));
    const QString confirm = QStringLiteral("app-shell-task-list-tasks-delete-confirm");
    ASSERT_TRUE(runUntil([&] { return scene.shown(confirm) == 1; }));
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("delete-confirmation"));
    scene.click(confirm);
    ASSERT_TRUE(runUntil([&] { return scene.store->tasks().size() == 1; }));
    EXPECT_EQ(outboxKinds(scene.account).back(), "DELETE_TASK");
    EXPECT_TRUE(
        runUntil([&] { return scene.shown(QStringLiteral("app-shell-task-row-t1")) == 0; }));
}

TEST(RootTaskListActionsTest, ARowDraggedBelowAnotherIsStoredThereAndShownSo) {
    InboxScene scene;
    QQuickItem* first = scene.item(QStringLiteral("app-shell-task-row-t1"));
    QQuickItem* second = scene.item(QStringLiteral("app-shell-task-row-t2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* window = &scene.scope->window().window();
    const QPoint start = first->mapToScene({first->width() / 2, first->height() / 2}).toPoint();
    // Three quarters down the second row is past its middle: in a row 40 high, the drop lands at
    // 30.
    const QPoint end = second->mapToScene({second->width() / 2, second->height() * 0.75}).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The pointer travels in ten moves, so the drag has a path to follow before the release.
    // Multiplying before dividing makes the tenth step land exactly on the end point.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, start + (end - start) * step / 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);

    ASSERT_TRUE(runUntil([&] {
        const auto t1 = scene.account.storedTask("t1");
        const auto t2 = scene.account.storedTask("t2");
        // The keys start as "m" for "t1" and "n" for "t2". Only their relation is checked, so it
        // does not matter what new key the move assigns.
        return t1 && t2 && t2->orderKey.value < t1->orderKey.value;
    }));
    // The rows are looked up again here, not through the pointers taken before the drag.
    ASSERT_TRUE(runUntil([&] {
        return scene.item(QStringLiteral("app-shell-task-row-t2"))->mapToScene({0, 0}).y() <
               scene.item(QStringLiteral("app-shell-task-row-t1"))->mapToScene({0, 0}).y();
    })) << "the page shows the stored order";
    EXPECT_FALSE(scene.store->reordering());
}

TEST(RootTaskListActionsTest, TheRowsMenuDialogRunsAnEntryOnTheStore) {
    InboxScene scene;
    // Shift+F10 is the usual keyboard shortcut for a context menu and acts on the focused item, so
    // the row gets focus first. The title then confirms that the dialog belongs to "t2".
    scene.item(QStringLiteral("app-shell-task-row-t2"))->forceActiveFocus(Qt::TabFocusReason);
    scene.scope->window().pressKey(Qt::Key_F10, Qt::ShiftModifier);
    const QString title = QStringLiteral("app-shell-task-list-tasks-menu-title");
    ASSERT_TRUE(runUntil([&] { return scene.shown(title) == 1; }));
    EXPECT_EQ(scene.item(title)->property("text").toString(), QStringLiteral("Call mum"));

    scene.chooseMenuItem(QStringLiteral("due-today"));
    ASSERT_TRUE(runUntil([&] {
        const auto stored = scene.account.storedTask("t2");
        // Accepts any due value other than NoDue, so the test does not depend on the day it runs.
        return stored && !std::holds_alternative<domain::NoDue>(stored->due);
    }));
    EXPECT_TRUE(runUntil([&] { return scene.shown(title) == 0; }));
}

TEST(RootTaskListActionsTest, SelectFromTheRowMenuShowsTheSelectionBarUntilItsExit) {
    InboxScene scene;
    scene.openMenu("t1");
    scene.chooseMenuItem(QStringLiteral("select"));
    const QString count = QStringLiteral("app-shell-task-list-screen-selection-count");
    ASSERT_TRUE(runUntil([&] { return scene.shown(count) == 1; }));
    EXPECT_EQ(scene.item(count)->property("text").toString(), QStringLiteral("1 selected"));
    EXPECT_EQ(scene.shown(kComposer), 0) << "the bar takes the composer's place";

    // The same click that opens a task in normal mode adds the row to the selection here, so the
    // route must stay without a detail.
    scene.click(QStringLiteral("app-shell-task-row-t2"));
    ASSERT_TRUE(
        runUntil([&] { return scene.item(count)->property("text").toString() == "2 selected"; }));
    EXPECT_FALSE(scene.navigator.state().taskDetail.has_value()) << "a click selects, not opens";
    // There is no change to wait for, so the loop is drained to give a menu time to appear before
    // its absence is checked.
    scene.openMenu("t1");
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-tasks-menu-delete")), 0)
        << "no menu while selecting";

    scene.click(QStringLiteral("app-shell-task-list-screen-selection-exit"));
    // The composer's return shows that the page has left selection mode, and the flag below checks
    // the same in the store.
    ASSERT_TRUE(runUntil([&] { return scene.shown(kComposer) == 1; }));
    EXPECT_FALSE(scene.store->batchSelection().isSelecting);
}

}  // namespace root_task_list_actions_test
}  // namespace quorla::app
