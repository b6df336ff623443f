/*
 * Creates tasks through the title field and chips of a real task list page, then reads them back
 * from the account. The scene gives the host a second member and waits until the page is ready;
 * the tests click and type as a user would. A choice travels from a chip or sheet into the store's
 * composer, and Return turns the composer into a stored task. So each step waits for its visible
 * or stored effect before the next one begins, above all before Return.
 */
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Quorla/tests/Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/testing/TaskList/TaskInputChipSettling.h"

namespace quorla::app {
namespace root_task_list_composer_test {

using runtime::runUntil;
using testing::HostScene;
using testing::list;
using testing::listRoute;
using testing::task;

// The title field's name is also the prefix of its chips' names: "-list", "-due" and "-assignees"
// follow it, and a choice adds its own ending, such as "-list-l2".
const QString kComposer = QStringLiteral("app-shell-task-list-create-title");
constexpr int kComposerSceneWidth = 700;

// "Inbox" ("l1", shown) and "Errands" ("l2") of the shared workspace "w1", whose members are the
// user u1 and u2 ("Sam"), on the real host in a window 700 × 640; the display zone is UTC, where
// it is 10:00 on 2025-03-08.
struct ComposerScene : HostScene {
    // The base has built the store and host by now, but its window exists only after show(), so
    // item() and shown() must wait for that call. Google Test's fatal assertions cannot be used in
    // a constructor, hence EXPECT_TRUE: a failed wait is recorded and the test goes on.
    ComposerScene()
        : HostScene({list("l1", "Inbox", "a"), list("l2", "Errands", "b")},
                    {task("t1", "Pay rent", "m")}, listRoute("l1")) {
        account.receiveWorkspace(domain::makeWorkspace(
            domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
            {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1"),
             domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", "Sam")},
            "Team", true));
        show(kComposerSceneWidth);
        // The window's bounds, which size its sheets, as the application's window sets them.
        ui::Env::of(item(QStringLiteral("app-shell-task-list-screen")))
            ->setMacPresentationBounds(QSizeF(kComposerSceneWidth, 640));
        // Two memberships prove that the received workspace has reached the store; without that
        // wait the assignee choices could still lack "u2".
        EXPECT_TRUE(runUntil([&] {
            const auto* ready = store->ready();
            return host->storeShowsRoute() && ready != nullptr &&
                   ready->workspace.memberships.size() == 2 &&
                   shown(QStringLiteral("app-shell-task-row-t1")) == 1;
        }));
    }

    // Once it shows whole inside the window, as the card grows while the composer expands.
    void click(const QString& identifier) {
        // A failed wait returns from click only, before the item is dereferenced below; the
        // calling test goes on with the failure recorded.
        ASSERT_TRUE(runUntil([&] {
            if (shown(identifier) != 1) {
                return false;
            }
            const QQuickItem* found = item(identifier);
            // Scene coordinates are the window's. An item 200 wide at x 600 would end at 800, past
            // the width of 700, so the wait would go on.
            const QRectF rect =
                found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
            return QRectF(0, 0, kComposerSceneWidth, 640).contains(rect) &&
                   !ui::testing::taskInputChipsSettling(scope->window().window().contentItem());
        })) << identifier.toStdString();
        ui::testing::clickItem(scope->window().window(), *item(identifier));
    }
    // Keys go to the item with focus, so typing waits for it. The last wait is on the store's
    // text, not the field's, because the store's composer is what the task is made from.
    void typeIntoComposer(const QString& text) {
        click(kComposer);
        ASSERT_TRUE(runUntil([&] { return item(kComposer)->hasActiveFocus(); }));
        scope->window().typeText(text);
        ASSERT_TRUE(runUntil([&] { return store->composer().text == text.toStdString(); }));
    }
    // The title is looked up by object name among the chip's QObject descendants. The chip must
    // already be on screen, as it is wherever click() has just used it.
    [[nodiscard]] QString chipTitle(const QString& chip) const {
        return item(chip)
            ->findChild<QQuickItem*>(QStringLiteral("task-input-chip-title"))
            ->property("text")
            .toString();
    }
};

TEST(RootTaskListComposerTest, ListTomorrowAndAMemberChosenWhileComposingAreStoredWithTheTask) {
    ComposerScene scene;
    scene.typeIntoComposer(QStringLiteral("Buy milk"));

    // No wait is needed between opening the choices and taking one: click() itself polls until the
    // choice is shown whole.
    scene.click(QStringLiteral("app-shell-task-list-create-title-list"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-list-l2"));
    ASSERT_TRUE(runUntil([&] {
        return scene.chipTitle(QStringLiteral("app-shell-task-list-create-title-list")) ==
               QStringLiteral("Errands");
    }));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-tomorrow"));
    ASSERT_TRUE(runUntil([&] {
        // The time as ICU writes it, with its own space before "AM".
        return scene.chipTitle(QStringLiteral("app-shell-task-list-create-title-due"))
            .startsWith(QStringLiteral("Tomorrow 9:00"));
    }));
    scene.click(QStringLiteral("app-shell-task-list-create-title-assignees"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-assignees-u2"));
    ASSERT_TRUE(runUntil([&] {
        return scene.chipTitle(QStringLiteral("app-shell-task-list-create-title-assignees")) ==
               QStringLiteral("Sam");
    }));
    // The Return pressed below goes to the focused item, so the title must have the focus back by
    // then.
    ASSERT_TRUE(runUntil([&] { return scene.item(kComposer)->hasActiveFocus(); }))
        << "every choice leaves the keyboard with the title";
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("composer-chosen"), [&](const auto&) {
        ASSERT_TRUE(runUntil([&] {
            return !ui::testing::taskInputChipsSettling(
                scene.scope->window().window().contentItem());
        }));
    });

    scene.scope->window().pressKey(Qt::Key_Return);

    std::optional<domain::Task> stored;
    // The wait asks for the assignee and the due together, so a task stored with only part of the
    // choices is read again rather than compared. It also makes std::get below valid.
    ASSERT_TRUE(runUntil([&] {
        stored = scene.account.storedTask("new-task");
        return stored && !stored->assigneeUserIds.empty() &&
               std::holds_alternative<domain::ScheduledDue>(stored->due);
    }));
    EXPECT_EQ(stored->title.value, "Buy milk");
    // The page shows "l1", so "l2" can only come from the list chip.
    EXPECT_EQ(stored->listId.value, "l2");
    EXPECT_EQ(stored->assigneeUserIds, std::vector{domain::UserId{"u2"}});
    const auto& due = std::get<domain::ScheduledDue>(stored->due);
    EXPECT_EQ(due.at.seconds, 1'741'510'800) << "2025-03-09 09:00 in the display zone";
    EXPECT_EQ(due.timeZone.value, "UTC");
}

TEST(RootTaskListComposerTest, ADayAndTimeChosenInTheDueSheetBecomeTheStoredDue) {
    ComposerScene scene;
    scene.typeIntoComposer(QStringLiteral("Dentist"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-choose-date"));
    const QString done = QStringLiteral("app-shell-task-list-create-title-due-calendar-done");
    ASSERT_TRUE(runUntil([&] { return scene.shown(done) == 1; }));

    // Month and day stand unpadded in the day's name: 12 March is "2025-3-12".
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-calendar-day-2025-3-12"));
    ASSERT_TRUE(runUntil([&] {
        return scene.shown(QStringLiteral("app-shell-task-list-create-title-due-time")) == 1;
    }));
    scene.scope->snapshotEachLook(QStringLiteral("composer-due-sheet"), [&](const auto&) {
        // Going through the looks may leave the sheet closed, in which case its done button counts
        // 0 and the sheet is opened again for the picture.
        if (scene.shown(done) == 0) {
            scene.click(QStringLiteral("app-shell-task-list-create-title-due"));
            scene.click(QStringLiteral("app-shell-task-list-create-title-due-choose-date"));
            ASSERT_TRUE(runUntil([&] { return scene.shown(done) == 1; }));
        }
    });
    if (scene.shown(done) == 0) {
        scene.click(QStringLiteral("app-shell-task-list-create-title-due"));
        scene.click(QStringLiteral("app-shell-task-list-create-title-due-choose-date"));
    }
    // The day is picked again because a reopened sheet need not hold the earlier pick; with the
    // sheet still open this only repeats the choice.
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-calendar-day-2025-3-12"));
    scene.click(done);
    ASSERT_TRUE(runUntil([&] { return scene.shown(done) == 0; }));
    // The sheet being gone is not enough: Return must find the due in the store's composer, or the
    // task would be stored without it.
    ASSERT_TRUE(runUntil([&] { return scene.store->composerDue().has_value(); }));
    ASSERT_TRUE(runUntil([&] { return scene.item(kComposer)->hasActiveFocus(); }))
        << "the title has the keyboard again";

    scene.scope->window().pressKey(Qt::Key_Return);

    std::optional<domain::Task> stored;
    ASSERT_TRUE(runUntil([&] {
        stored = scene.account.storedTask("new-task");
        return stored && std::holds_alternative<domain::ScheduledDue>(stored->due);
    }));
    EXPECT_EQ(stored->title.value, "Dentist");
    // No list was chosen here, so the task goes to the list on the page.
    EXPECT_EQ(stored->listId.value, "l1");
    const auto& due = std::get<domain::ScheduledDue>(stored->due);
    EXPECT_EQ(due.at.seconds, 1'741'770'000) << "2025-03-12 09:00, another day's default time";
    EXPECT_EQ(due.timeZone.value, "UTC");
}

}  // namespace root_task_list_composer_test
}  // namespace quorla::app
