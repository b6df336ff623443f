/*
 * Drives the task list's composer with clicks and keys and checks what ends up in the account
 * database. Input goes through the scene to the screen, from there to the store, and from the
 * store to the database, which the tests read back through the account fixture. Since these steps
 * finish on the event loop, a test waits for the store or the focus to catch up before its next
 * input. One test follows a task with chosen options to its stored row; the other makes the insert
 * fail and then tries again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Persistence/testing/BareSqlite.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/TaskList/TaskInputChipSettling.h"
#include "UI/testing/TaskList/TaskListPageScene.h"
#include "UI/testing/TaskList/TaskListStoreScreenHost.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace composer_end_to_end_test {

using app_composition::testing::LocalAccountFixture;
using app_composition::testing::TaskListStoreHarness;
using app_logic::testing::listOf;

const QString kInput = QStringLiteral("app-shell-task-list-create-title");

// The screen over the store of an account database holding "A" (shown) and "B" of the shared
// workspace "w1", whose members are the user u1 and u2 ("Sam"); the store's zone is Tokyo, where
// it is 10:00 on 2025-01-15. The new task's identifier is "new-task".
class TaskListComposerEndToEndTest : public ::testing::Test {
protected:
    // The workspace is received before the store is made, and the screen is built once the store
    // is ready and knows both members. Otherwise the composer could be clicked before there is a
    // member to assign.
    void SetUp() override {
        account_.receiveWorkspace(domain::makeWorkspace(
            domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
            {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1"),
             domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", "Sam")},
            "Team", true));
        store_ = harness_.makeStore(false, false);
        ASSERT_TRUE(runtime::runUntil([&] {
            const auto* ready = store_->ready();
            return ready != nullptr && ready->workspace.memberships.size() == 2;
        }));
        // The screen reads its time from the harness's clock, so it agrees with the store on which
        // day is tomorrow.
        host_ = std::make_unique<testing::TaskListStoreScreenHost>(
            *store_, [this] { return static_cast<double>(harness_.clock.nowMilliseconds()); });
        scene_ = std::make_unique<testing::TaskListPageScene>(host_->screen(), 600, 760);
    }
    // Taken down from the outside in: the scene shows the host's screen, and the host refers to
    // the store. The store itself goes with the fixture's members.
    void TearDown() override {
        scene_.reset();
        host_.reset();
        harness_.clock.cancelSleepers();
    }

    // Once it shows inside the window: the card grows as the composer expands.
    void click(const QString& identifier) {
        // Each poll renders a frame first, so that the item's geometry is current. The item has to
        // be shown exactly once and lie wholly inside the 600 by 760 scene made in SetUp; on a
        // timeout the helper returns without clicking.
        ASSERT_TRUE(runtime::runUntil([&] {
            scene_->scope.window().renderFrame();
            if (testing::shownCount(scene_->scope.window(), identifier) != 1) {
                return false;
            }
            const QQuickItem* item = scene_->scope.window().findByIdentifier(identifier);
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return QRectF(0, 0, 600, 760).contains(rect);
        })) << identifier.toStdString();
        testing::clickIdentified(scene_->scope.window(), identifier);
    }
    [[nodiscard]] bool inputFocused() const { return scene_->scope.item(kInput)->hasActiveFocus(); }

    // The order of these members matters: the harness is built on the account's controller, and
    // destruction in reverse order removes the users of an object before the object.
    LocalAccountFixture account_{{listOf("a", "a"), listOf("b", "b")}, {}};
    TaskListStoreHarness harness_{account_.controller()};
    std::unique_ptr<app_composition::TaskListStore> store_;
    std::unique_ptr<testing::TaskListStoreScreenHost> host_;
    std::unique_ptr<testing::TaskListPageScene> scene_;
};

TEST_F(TaskListComposerEndToEndTest, AListTomorrowAndAMemberChosenInTheComposerAreStored) {
    click(kInput);
    ASSERT_TRUE(runtime::runUntil([&] { return inputFocused(); }));
    scene_->scope.window().typeText(QStringLiteral("Buy milk"));

    // Each choice takes two clicks, one to open the menu and one on its entry. The store is then
    // awaited, so that the next menu is opened over the state the last choice left.
    click(QStringLiteral("app-shell-task-list-create-title-list"));
    click(QStringLiteral("app-shell-task-list-create-title-list-b"));
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto list = store_->composerList();
        return list && list->id.value == "b";
    }));
    click(QStringLiteral("app-shell-task-list-create-title-due"));
    click(QStringLiteral("app-shell-task-list-create-title-due-tomorrow"));
    ASSERT_TRUE(runtime::runUntil([&] { return store_->composerDue().has_value(); }));
    click(QStringLiteral("app-shell-task-list-create-title-assignees"));
    click(QStringLiteral("app-shell-task-list-create-title-assignees-u2"));
    ASSERT_TRUE(runtime::runUntil(
        [&] { return store_->composer().assigneeUserIds == std::vector{domain::UserId{"u2"}}; }));
    ASSERT_TRUE(runtime::runUntil([&] { return inputFocused(); })) << "the input's again";
    // The chips are given time to settle for each look, so that a snapshot doesn't catch them
    // halfway through a change.
    scene_->scope.snapshotEachLook(QStringLiteral("composer-end-to-end-chosen"), [&](const auto&) {
        ASSERT_TRUE(runtime::runUntil([&] {
            scene_->scope.window().renderFrame();
            return !testing::taskInputChipsSettling(scene_->scope.window().window().contentItem());
        }));
    });

    scene_->scope.window().pressKey(Qt::Key_Return);

    // The wait asks for the assignee and the due as well as the row, so a row seen without them
    // doesn't end it early. It also makes the `std::get` on the due below valid.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto stored = account_.storedTask("new-task");
        return stored && !stored->assigneeUserIds.empty() &&
               std::holds_alternative<domain::ScheduledDue>(stored->due);
    }));
    const domain::Task stored = *account_.storedTask("new-task");
    EXPECT_EQ(stored.title.value, "Buy milk");
    EXPECT_EQ(stored.listId.value, "b");
    EXPECT_EQ(stored.assigneeUserIds, std::vector{domain::UserId{"u2"}});
    const auto& due = std::get<domain::ScheduledDue>(stored.due);
    // 2025-01-16 09:00 in Tokyo.
    EXPECT_EQ(due.at.seconds, 1'736'985'600);
    EXPECT_EQ(due.timeZone.value, "Asia/Tokyo");
}

TEST_F(TaskListComposerEndToEndTest, TextKeptAfterAFailedSaveGivesWayToTheNextTyped) {
    // The account's file takes no task for a while, as a full disk takes none.
    persistence::testing::BareSqliteConnection bare(account_.database().database.fileURL());
    // The trigger is set through a second connection to the same file. It refuses inserts into
    // `tasks` alone, so the rest of the database keeps working until the trigger is dropped.
    bare.execute(
        "CREATE TRIGGER no_room BEFORE INSERT ON tasks "
        "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END");
    click(kInput);
    ASSERT_TRUE(runtime::runUntil([&] { return inputFocused(); }));
    scene_->scope.window().typeText(QStringLiteral("Full one"));
    scene_->scope.window().pressKey(Qt::Key_Return);
    // The notice alone is not enough: the draft must also have stopped creating before its text
    // and selection are read.
    ASSERT_TRUE(runtime::runUntil([&] {
        return store_->notice() &&
               store_->notice()->translationKey == "taskList.createFailedMessage" &&
               !store_->composerDraft().creating;
    }));
    EXPECT_EQ(store_->composerDraft().state.text, "Full one") << "kept for another attempt";
    // The kept text is wholly selected, which is why typing replaces it. Without the selection the
    // next text would be added to "Full one".
    ASSERT_TRUE(inputFocused());
    EXPECT_EQ(scene_->scope.item(kInput)->property("selectedText").toString(),
              QStringLiteral("Full one"));
    scene_->scope.snapshotEachLook(QStringLiteral("composer-kept-after-a-failed-save"),
                                   [&](const auto&) {
                                       ASSERT_TRUE(runtime::runUntil([&] {
                                           scene_->scope.window().renderFrame();
                                           return !testing::taskInputChipsSettling(
                                               scene_->scope.window().window().contentItem());
                                       }));
                                   });

    scene_->scope.window().typeText(QStringLiteral("Full two"));

    // The store's draft has to hold the new text before Return is pressed, since the saved title
    // is checked against it.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->composerDraft().state.text == "Full two"; }))
        << "the composer holds \"" << store_->composerDraft().state.text << "\"";
    EXPECT_EQ(scene_->scope.item(kInput)->property("text").toString(), QStringLiteral("Full two"));
    // Dropped before Return, so that the second attempt can be stored.
    bare.execute("DROP TRIGGER no_room");
    scene_->scope.window().pressKey(Qt::Key_Return);
    // The refused insert left no row, so a task found under this identifier comes from the second
    // attempt.
    ASSERT_TRUE(runtime::runUntil([&] { return account_.storedTask("new-task").has_value(); }));
    EXPECT_EQ(account_.storedTask("new-task")->title.value, "Full two");
}

}  // namespace composer_end_to_end_test
}  // namespace quorla::ui
