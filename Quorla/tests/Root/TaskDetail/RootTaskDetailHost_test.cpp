/*
 * Drives a task detail host over the scene's stores and checks what reaches the stored task, the
 * outbox, the navigator and the screen. Tests that need focus, typing or clicks open the host and
 * then show its view in the scene's window; the others call the host directly, with appear()
 * standing in for the view where the task has to load. Effects arrive through the event loop, so a
 * test acts, waits with runUntil for the new state and then asserts. Where nothing may change,
 * runUntilIdle first gives a late effect the chance to land. Each test or table row builds its own
 * scene, so no edit or outbox entry carries over.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Quorla/tests/Root/TaskDetail/RootTaskDetailHostScene.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Editors/TaskRecurrenceDueEditorModel.h"
#include "UI/Editors/TaskScheduleEditorModel.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"

namespace quorla::app {
namespace root_task_detail_host_test {

using runtime::runUntil;
using testing::buyMilk;
using testing::DetailScene;
using testing::taskRoute;

// These identifiers find the items in the rendered window, so they have to match the ones the
// detail's view gives its items.
const QString kTitle = QStringLiteral("app-shell-task-detail-title");
const QString kNote = QStringLiteral("app-shell-task-detail-note");
const QString kScreen = QStringLiteral("app-shell-task-detail-screen");

// The kinds of the task outbox's entries, oldest first.
std::vector<std::string> outboxKinds(const DetailScene& scene) {
    // An empty result means that no write to the task was queued, which is how the tests for
    // rejected edits use it.
    std::vector<std::string> kinds;
    for (const auto& entry : scene.stores.account.taskOutbox()) {
        kinds.push_back(entry.kind);
    }
    return kinds;
}

TEST(RootTaskDetailHostTest, TheLoadingStateShowsUntilTheFirstReadThenTheTask) {
    DetailScene scene;
    // Set before the host opens, so that the host's first read is the one that waits. Set later,
    // the read could finish first and the loading state would be missed.
    scene.stores.account.holdNextTaskRead();
    RootTaskDetailHost& host = scene.open();
    scene.show();

    // Once the read is known to be held, the loading state below is there because of that read and
    // cannot vanish between the checks.
    ASSERT_TRUE(runUntil([&] { return scene.stores.account.taskReadHeld(); }));
    EXPECT_TRUE(host.loading());
    EXPECT_EQ(scene.shown(kScreen), 1);
    EXPECT_EQ(scene.shown(kTitle), 0);
    EXPECT_EQ(scene.item(QStringLiteral("app-shell-task-detail-screen-title"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Getting things ready"));
    EXPECT_EQ(scene.item(QStringLiteral("app-shell-task-detail-screen-message"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Setting up your first workspace. Just a moment."));
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-detail-screen-primary-action")), 0);
    scene.scope->snapshotEachLook(QStringLiteral("loading"));

    scene.stores.account.releaseTaskRead();

    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    EXPECT_EQ(scene.item(kTitle)->property("text").toString(), QStringLiteral("Buy milk"));
    // The screen has to hold the very store the host was given, so this compares addresses and not
    // contents.
    EXPECT_EQ(scene.item(kScreen)->property("notices").value<QObject*>(), scene.notices.get());
    scene.scope->snapshotEachLook(QStringLiteral("detail"));
}

TEST(RootTaskDetailHostTest, EachBlurCommitsItsEditOnceInTheOrderOfTheBlurs) {
    DetailScene scene;
    scene.open();
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    scene.focus(kTitle);
    // Selecting all makes the typed text replace "Buy milk"; without it the letters would go in at
    // the place of the click.
    scene.scope->window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scene.scope->window().typeText(QStringLiteral("Buy oat milk"));

    // Moving the focus to the note is what blurs the title; nothing else in the test asks for a
    // commit.
    scene.focus(kNote);

    ASSERT_TRUE(runUntil(
        [&] { return scene.stores.account.storedTask("t1")->title.value == "Buy oat milk"; }));
    // The comparison is with the whole list, so a second entry for the same blur would fail here
    // as well as a wrong kind.
    EXPECT_EQ(outboxKinds(scene), std::vector<std::string>{"UPDATE_TASK_CONTENT"});
    scene.scope->window().typeText(QStringLiteral("Oat, not soy"));
    scene.focus(kTitle);
    // The task starts without a note, so the note's mere presence shows that the second blur was
    // stored.
    ASSERT_TRUE(runUntil([&] { return scene.stores.account.storedTask("t1")->note.has_value(); }));
    EXPECT_EQ(scene.stores.account.storedTask("t1")->note->value, "Oat, not soy");
    // Two blurs, two entries: the title's at index 0 and the note's at index 1. The size is
    // asserted first because the lines after it index into the outbox.
    const auto outbox = scene.stores.account.taskOutbox();
    ASSERT_EQ(outbox.size(), 2U);
    EXPECT_NE(outbox[0].payload.find("Buy oat milk"), std::string::npos);
    EXPECT_NE(outbox[1].payload.find("Oat, not soy"), std::string::npos);
}

TEST(RootTaskDetailHostTest, BadTextsShowTheirErrorsAndLeaveTheStoredTaskAsItWas) {
    struct Case {
        const char* name;
        QString title;
        QString note;
        const char* titleError;
        const char* noteError;
    };
    // The long texts are each one character over their limit, 201 against 200 and 10,001 against
    // 10,000. An empty error string means that the field must show no error, so each row also
    // checks that the other field stays clear.
    const Case cases[] = {
        {"empty title", QString(), QString(), "Enter a title.", ""},
        {"201 letters", QString(201, QLatin1Char('a')), QString(),
         "Keep the title within 200 characters.", ""},
        {"10,001 characters of note", QStringLiteral("Buy milk"), QString(10001, QLatin1Char('n')),
         "", "Keep the note within 10,000 characters."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DetailScene scene;
        RootTaskDetailHost& host = scene.open();
        // No window is shown here, so the test itself tells the host that it appeared, and then
        // waits for the task before it edits the drafts.
        host.appear();
        ASSERT_TRUE(runUntil([&] { return !host.loading(); }));
        const std::optional<domain::Task> before = scene.stores.account.storedTask("t1");
        // Both drafts are set before the one blur. In the third row the title is still "Buy milk"
        // and the fault lies in the note, yet the title's blur has to bring up the note's error.
        host.setTitle(row.title);
        host.setNote(row.note);

        host.actions().onTitleBlur();

        // Both errors are compared in one condition, so an error at the wrong field ends in a
        // failed wait; the streamed text then tells which errors the host did show.
        ASSERT_TRUE(runUntil([&] {
            return host.titleError() == QString::fromUtf8(row.titleError) &&
                   host.noteError() == QString::fromUtf8(row.noteError);
        })) << host.titleError().toStdString()
            << " / " << host.noteError().toStdString();
        // The errors may show before a wrongly queued write would run, so the loop is emptied
        // before the task and the outbox are compared with their state before the edit.
        runtime::runUntilIdle();
        EXPECT_EQ(scene.stores.account.storedTask("t1"), before);
        EXPECT_TRUE(outboxKinds(scene).empty());
    }
}

// Takes the empty title of the table above through the real input: select all, delete, and blur by
// clicking into the note.
TEST(RootTaskDetailHostTest, AnEmptiedTitleShowsItsErrorAtTheBlurAndKeepsTheStoredTitle) {
    DetailScene scene;
    scene.open();
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    scene.focus(kTitle);
    scene.scope->window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scene.scope->window().pressKey(Qt::Key_Backspace);

    scene.focus(kNote);

    const QString error = QStringLiteral("app-shell-task-detail-title-error");
    ASSERT_TRUE(runUntil([&] { return scene.shown(error) == 1; }));
    EXPECT_EQ(scene.item(error)->property("text").toString(), QStringLiteral("Enter a title."));
    runtime::runUntilIdle();
    EXPECT_EQ(scene.stores.account.storedTask("t1")->title.value, "Buy milk");
    EXPECT_TRUE(outboxKinds(scene).empty());
    scene.scope->snapshotEachLook(QStringLiteral("title-error"));
}

TEST(RootTaskDetailHostTest, MarkedTextOfTheTitleIsStoredWhenTheDetailCloses) {
    DetailScene scene;
    RootTaskDetailHost& host = scene.open();
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    scene.focus(kTitle);
    // The click may leave the cursor anywhere in the text; End puts it after "Buy milk", so the
    // composed letter gives "Buy milkｋ".
    scene.scope->window().pressKey(Qt::Key_End);
    // The letter is still being composed and no blur or commit follows, so closing the detail is
    // the only thing that can get it stored.
    scene.scope->window().compose(QStringLiteral("ｋ"));
    // The count goes up by one when the store leaves its task, so the value taken here lets the
    // end of the test tell one leave from two.
    const quint64 sessions = host.store()->subtaskInputSession();

    scene.navigator.dismissTaskDetail();

    ASSERT_TRUE(runUntil(
        [&] { return scene.stores.account.storedTask("t1")->title.value == "Buy milkｋ"; }));
    // The window is still open after the dismissal, so the title item can still be asked for its
    // focus.
    EXPECT_FALSE(scene.item(kTitle)->hasActiveFocus());
    ASSERT_TRUE(runUntil([&] { return !host.store()->observedWorkspaceID().has_value(); }))
        << "the store left";
    // The view going after the close leaves nothing again.
    scene.scope.reset();
    // A second leave caused by the view's going would run now and raise the count by two instead
    // of one.
    runtime::runUntilIdle();
    EXPECT_EQ(host.store()->subtaskInputSession(), sessions + 1) << "left exactly once";
}

TEST(RootTaskDetailHostTest, HidingTheDetailLeavesItOnceAndTheScreensDisappearanceDoesNothing) {
    DetailScene scene;
    RootTaskDetailHost& host = scene.open();
    host.appear();
    ASSERT_TRUE(runUntil([&] { return host.store()->observedWorkspaceID().has_value(); }));
    const quint64 sessions = host.store()->subtaskInputSession();

    // The screen's own signal must not end the detail: after the loop has run dry the store still
    // observes its workspace. The leave comes from the host's disappear().
    host.actions().onDisappear();
    runtime::runUntilIdle();
    EXPECT_TRUE(host.store()->observedWorkspaceID().has_value());
    host.disappear();
    // Called twice and followed by the navigator's dismissal, three occasions to leave in all; the
    // count below must still grow by exactly one.
    host.disappear();
    scene.navigator.dismissTaskDetail();

    // An observed workspace that is gone marks the leave as done. The idle run after it lets a
    // surplus leave reach the count before that is compared.
    ASSERT_TRUE(runUntil([&] { return !host.store()->observedWorkspaceID().has_value(); }));
    runtime::runUntilIdle();
    EXPECT_EQ(host.store()->subtaskInputSession(), sessions + 1);
}

TEST(RootTaskDetailHostTest, AStoreNoticeShowsItsTextForFourSecondsInItsTone) {
    for (const bool isError : {false, true}) {
        SCOPED_TRACE(isError);
        DetailScene scene;
        RootTaskDetailHost& host = scene.open();

        // The notice is handed straight to the host, without a view or a failed write, so only the
        // step from key and error flag to the shown notice is under test.
        host.notice({.id = QUuid::createUuid(), .key = "statusFailedMessage", .isError = isError});

        ASSERT_TRUE(scene.notices->activeNotice().has_value());
        const ui::AppNotice shown = *scene.notices->activeNotice();
        EXPECT_EQ(shown.message, "Couldn’t change the task status. Please try again.");
        EXPECT_EQ(shown.tone, isError ? ui::NoticeTone::error : ui::NoticeTone::normal);
        EXPECT_EQ(shown.dismissLabel, "Close");
        EXPECT_EQ(shown.accessibilityIdentifier, "app-shell-task-detail-notice");
        // Checks the edge of the four seconds: at 3999 ms the notice is still active. One more
        // millisecond makes 4000, and the exit time is added because the notice counts as active
        // until its exit has ended.
        scene.noticeFixture.clock->advanceBy(3999);
        EXPECT_TRUE(scene.notices->activeNotice().has_value());
        scene.noticeFixture.clock->advanceBy(1 + ui::NoticeSlot::kExitMilliseconds);
        ASSERT_TRUE(runUntil([&] { return !scene.notices->activeNotice().has_value(); }));

        // Sent after the first notice is gone; otherwise an active notice left from before would
        // hide whether this key showed anything.
        host.notice({.id = QUuid::createUuid(), .key = "noSuchMessage", .isError = true});
        EXPECT_FALSE(scene.notices->activeNotice().has_value()) << "an unknown key shows nothing";
    }
}

TEST(RootTaskDetailHostTest, TheReturnClosesTheDetailAndSelectsTheList) {
    DetailScene scene;
    RootTaskDetailHost& host = scene.open();
    host.appear();
    ASSERT_TRUE(runUntil([&] { return !host.loading(); }));

    // Return has two effects, closing the detail and selecting the route's list "l1", and each is
    // awaited on its own because the test relies on no order between them.
    host.actions().onReturn();

    ASSERT_TRUE(runUntil([&] { return !scene.navigator.taskDetailPresented(); }));
    ASSERT_TRUE(runUntil(
        [&] { return scene.taskList->selectedListID() == std::optional(domain::ListId{"l1"}); }));
}

TEST(RootTaskDetailHostTest, TheScheduleEditorFollowsTheDraftedRecurrence) {
    domain::Task daily = buyMilk();
    daily.recurrence = domain::testing::dailyRule();
    for (const bool recurring : {true, false}) {
        SCOPED_TRACE(recurring);
        DetailScene scene({recurring ? daily : buyMilk()});
        RootTaskDetailHost& host = scene.open();
        host.appear();
        ASSERT_TRUE(runUntil([&] { return !host.loading(); }));
        // Declared after the scene, so it is destroyed before it and takes the editor, its child,
        // along while the host and its stores still exist.
        QObject owner;

        QObject* editor = host.makeScheduleEditor(&owner);

        // The two casts are checked against opposite values, so each pass proves both which editor
        // was made and that it is not the other kind.
        EXPECT_EQ(qobject_cast<ui::TaskRecurrenceDueEditorModel*>(editor) != nullptr, recurring);
        EXPECT_EQ(qobject_cast<ui::TaskScheduleEditorModel*>(editor) != nullptr, !recurring);
        EXPECT_EQ(editor->parent(), &owner);
        EXPECT_EQ(host.schedule().summary().recurrenceKind,
                  recurring ? app_logic::TaskRecurrenceKind::scheduledDaily
                            : app_logic::TaskRecurrenceKind::none);
    }
}

// The date and time editor of a task due on a day: cleared and done, the draft loses the due,
// and closing the sheet stores that.
TEST(RootTaskDetailHostTest, TheScheduleSheetsEditorWritesTheDraftThatItsClosingStores) {
    domain::Task due = buyMilk();
    due.due = domain::testing::scheduledDue();
    DetailScene scene({due});
    RootTaskDetailHost& host = scene.open();
    // The window is needed, not just appear(): openEditor() takes the editor component from the
    // rendered screen item.
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    // Without a due at the start, the later wait for a disabled schedule would pass at once and
    // prove nothing.
    ASSERT_TRUE(host.store()->scheduleFields().enabled);

    QQuickItem* editor = scene.openEditor("scheduleEditor");

    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->property("relative").toBool());
    ASSERT_EQ(scene.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 1);
    scene.scope->snapshotEachLook(QStringLiteral("schedule-editor"));
    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-screen-clear-due"));
    // Done only closes the scene's own editor sheet, which is not wired to the host. The draft
    // therefore stays unsaved until the test reports the closing itself.
    ui::testing::clickIdentified(scene.scope->window(), QStringLiteral("detail-editor-done"));
    ASSERT_TRUE(runUntil([&] { return !host.store()->scheduleFields().enabled; }));
    EXPECT_TRUE(
        std::holds_alternative<domain::ScheduledDue>(scene.stores.account.storedTask("t1")->due))
        << "a draft until the editor closed";

    // This call takes the place of the screen's report that its schedule sheet has closed, and it
    // is what moves the draft into the stored task.
    host.actions().onScheduleEditorClosed();

    ASSERT_TRUE(runUntil([&] {
        return std::holds_alternative<domain::NoDue>(scene.stores.account.storedTask("t1")->due);
    }));
}

TEST(RootTaskDetailHostTest, ARecurringTasksScheduleSheetEditsTheDueOfEachAppearance) {
    domain::Task daily = buyMilk();
    daily.recurrence = domain::testing::dailyRule();
    DetailScene scene({daily});
    scene.open();
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));

    QQuickItem* editor = scene.openEditor("scheduleEditor");

    ASSERT_NE(editor, nullptr);
    // The same component serves both kinds of task; "relative" is true here and false for the task
    // without a recurrence, and the action that clears the due is then not offered.
    EXPECT_TRUE(editor->property("relative").toBool());
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 0);
    scene.scope->snapshotEachLook(QStringLiteral("recurrence-due-editor"));
}

// "w1" of "u1" with "u2" ("Alex") and "u3", neither "u1" nor "u3" named; "u4" left.
domain::Workspace teamOfThree() {
    using domain::testing::membershipOf;
    namespace fixture = app_composition::testing;
    // Each missing name leads to a fallback label in the test below: "You" for the signed-in "u1"
    // and "Unnamed member" for "u3". "u4" is simply not in the list, which makes it a former
    // member.
    return domain::makeWorkspace(
        domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
        {membershipOf(fixture::kUserID, domain::MembershipRole::owner, fixture::kWorkspaceID,
                      std::nullopt),
         membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Alex"),
         membershipOf("u3", domain::MembershipRole::member, fixture::kWorkspaceID, std::nullopt)},
        "Team", true);
}

TEST(RootTaskDetailHostTest, MembersAreLabelledAndOnlyCurrentMembersAreSavedAssignees) {
    domain::Task assigned = buyMilk();
    // Given in the order u4, u3, u1, u2, so the sorted order checked further down cannot come from
    // the input. The four cover a former, an unnamed, the signed-in and a named member.
    assigned.assigneeUserIds = {domain::UserId{"u4"}, domain::UserId{"u3"},
                                domain::UserId{app_composition::testing::kUserID},
                                domain::UserId{"u2"}};
    assigned.createdByUserId = domain::UserId{"u4"};
    DetailScene scene({assigned});
    RootTaskDetailHost& host = scene.open();
    host.appear();
    ASSERT_TRUE(runUntil([&] { return !host.loading(); }));
    // The team arrives after the task has loaded, so the labels have to follow a workspace that
    // changes under an open detail.
    scene.stores.account.receiveWorkspace(teamOfThree());
    // The workspace as received: three current members.
    ASSERT_TRUE(runUntil([&] {
        // The view data can still be absent, hence the null check before the count. Candidates who
        // are not current members are left out of the count, so three stands for u1, u2 and u3.
        const ui::TaskDetailViewDataValue shown = host.data();
        return shown.data() != nullptr &&
               std::ranges::count_if(shown.data()->assigneeCandidates,
                                     &app_logic::TaskDetailAssigneeCandidate::isCurrentMember) == 3;
    }));

    // The value is kept in a local because the reference below points into what it holds.
    const ui::TaskDetailViewDataValue shown = host.data();
    const app_logic::TaskDetailViewData& data = *shown.data();
    EXPECT_EQ(data.createdByLabel, "Former member");
    // Multisets compare the labels without regard to order but would still notice a doubled one.
    EXPECT_EQ(std::multiset<std::string>(data.assigneeLabels.begin(), data.assigneeLabels.end()),
              (std::multiset<std::string>{"Former member", "Unnamed member", "You", "Alex"}));
    // The task as stored orders its assignees by identifier.
    ASSERT_EQ(host.store()->task()->assigneeUserIds,
              (std::vector<domain::UserId>{{"u1"}, {"u2"}, {"u3"}, {"u4"}}));
    std::vector<std::string> saved;
    for (const ui::TaskListRowAssignee& assignee : host.savedAssignees()) {
        saved.push_back(assignee.userID.value + " " + assignee.name);
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"u1 You", "u2 Alex", "u3 Unnamed member"}))
        << "the task's order, without who left";
    // Avatars exist for the three current members, while the selection below keeps all four
    // identifiers: "u4" stays selected although it is not shown as a saved assignee.
    EXPECT_EQ(host.assigneeAvatars().size(), 3U);
    EXPECT_EQ(host.currentUserID(), QStringLiteral("u1"));
    EXPECT_EQ(host.selectedAssigneeIDs(), (QStringList{"u1", "u2", "u3", "u4"}));
    std::vector<std::string> destinations;
    for (const ui::TaskListChoice& choice : host.moveDestinations()) {
        destinations.push_back(choice.id + " " + choice.label + (choice.selected ? " *" : ""));
    }
    // The task lies in "l1", so just the other list is offered, and without the " *" that would
    // mark it as selected.
    EXPECT_EQ(destinations, std::vector<std::string>{"l2 List l2"});
}

TEST(RootTaskDetailHostTest, TheDetailShowsThePropertyAndSubtaskRowsAndTheyReachTheStore) {
    domain::Task assigned = buyMilk();
    assigned.assigneeUserIds = {domain::UserId{"u2"}};
    DetailScene scene({assigned});
    RootTaskDetailHost& host = scene.open();
    scene.show();
    scene.stores.account.receiveWorkspace(teamOfThree());
    const QString savedAvatar = QStringLiteral("task-detail-assignee-u2-saved-avatar");
    // The avatar of "u2" can show only when both the task and the team have arrived, so this one
    // wait covers the two.
    ASSERT_TRUE(runUntil([&] { return scene.shown(savedAvatar) == 1; }));
    EXPECT_EQ(scene.item(QStringLiteral("app-shell-task-detail-screen-assignees"))
                  ->property("accessibilityValue")
                  .toString(),
              QStringLiteral("Alex"));

    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-screen-pinned"));
    ASSERT_TRUE(
        runUntil([&] { return scene.stores.account.storedTask("t1")->pinnedAt.has_value(); }));

    const QString composer = QStringLiteral("app-shell-task-detail-subtask");
    scene.focus(composer);
    scene.scope->window().typeText(QStringLiteral("Check the date"));
    scene.scope->window().pressKey(Qt::Key_Return);
    ASSERT_TRUE(
        runUntil([&] { return scene.stores.account.storedTask("t1")->subtasks.size() == 1; }));
    // The stored task and the store's own record of the last added subtask are separate states, so
    // the identifier is awaited before it is dereferenced for the row's name.
    ASSERT_TRUE(runUntil([&] { return host.store()->lastAddedSubtaskID().has_value(); }));
    const QString row = composer + QStringLiteral("-") +
                        QString::fromStdString(*host.store()->lastAddedSubtaskID());
    ASSERT_TRUE(runUntil([&] { return scene.shown(row) == 1; }));
    EXPECT_TRUE(scene.item(composer)->hasActiveFocus()) << "ready for the next subtask";
}

TEST(RootTaskDetailHostTest, ACommentSentFromTheDetailIsStoredShownAndDeletedFromItsMenu) {
    DetailScene scene;
    RootTaskDetailHost& host = scene.open();
    scene.show();
    const QString input = QStringLiteral("app-shell-task-detail-comment");
    // Gives zero both when the comments have not been read and when there are none, so a zero says
    // something only after a count of one has been seen.
    const auto storedCount = [&] {
        const auto& comments = host.store()->comments();
        return comments ? comments->comments.size() : std::size_t{0};
    };

    ASSERT_TRUE(runUntil([&] { return scene.shown(input) == 1; }));
    scene.focus(input);
    scene.scope->window().typeText(QStringLiteral("Looks good"));
    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-comment-submit"));

    ASSERT_TRUE(runUntil([&] { return storedCount() == 1; }));
    const std::string id = host.store()->comments()->comments.front().id.value;
    EXPECT_EQ(host.store()->comments()->comments.front().text.value, "Looks good");
    const QString row = input + QStringLiteral("-") + QString::fromStdString(id);
    ASSERT_TRUE(runUntil([&] { return scene.shown(row + QStringLiteral("-swipeable")) == 1; }));
    EXPECT_EQ(scene.item(row + QStringLiteral("-text"))->property("text").toString(),
              QStringLiteral("Looks good"));
    // Sending a comment gives up the input's focus, unlike the subtask composer, which keeps it
    // for the next entry.
    ASSERT_TRUE(runUntil([&] { return !scene.item(input)->hasActiveFocus(); }));

    // A right click opens the row's menu. The text's centre is in the item's own coordinates and
    // has to be mapped to the scene, because the click is sent to the window.
    QQuickItem* text = scene.item(row + QStringLiteral("-text"));
    QTest::mouseClick(&scene.scope->window().window(), Qt::RightButton, {},
                      text->mapToScene({text->width() / 2, text->height() / 2}).toPoint());
    ui::testing::clickIdentified(scene.scope->window(), row + QStringLiteral("-delete"));
    // The store loses the comment first and the view follows, so the row's disappearance is
    // awaited separately.
    ASSERT_TRUE(runUntil([&] { return storedCount() == 0; }));
    ASSERT_TRUE(runUntil([&] { return scene.shown(row + QStringLiteral("-swipeable")) == 0; }));
}

// The property rows open their sheets in the running detail: a member chosen in the assignee
// sheet, a cleared due and a day picked in the calendar are stored once each sheet's Done has
// closed it.
TEST(RootTaskDetailHostTest, TheRowsSheetsStoreWhatTheirEditorsConfirmOnceClosed) {
    domain::Task due = buyMilk();
    due.due = domain::testing::scheduledDue();
    DetailScene scene({due});
    scene.open();
    scene.show();
    scene.stores.account.receiveWorkspace(teamOfThree());
    const QString assigneesDone = QStringLiteral("app-shell-task-detail-screen-assignees-done");
    const QString scheduleDone = QStringLiteral("app-shell-task-detail-screen-schedule-done");
    const QString member = QStringLiteral("task-detail-assignee-u3");
    ASSERT_TRUE(runUntil([&] { return scene.shown(kTitle) == 1; }));
    // The sheet reads the members once as it opens: only once the team has reached the detail.
    ASSERT_TRUE(runUntil([&] { return scene.host->assigneeAvatars().contains("u3"); }));

    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-screen-assignees"));
    // The member rows exist once the sheet is open, so the click on "u3" has to wait for them.
    ASSERT_TRUE(runUntil([&] { return scene.shown(member) == 1; }));
    ui::testing::clickIdentified(scene.scope->window(), member);
    ui::testing::clickIdentified(scene.scope->window(), assigneesDone);

    ASSERT_TRUE(runUntil([&] {
        return scene.stores.account.storedTask("t1")->assigneeUserIds ==
               std::vector<domain::UserId>{domain::UserId{"u3"}};
    }));
    ASSERT_TRUE(runUntil([&] { return scene.shown(assigneesDone) == 0; }));

    // The row goes by this identifier even while a due is set, and here it opens the sheet on the
    // existing due.
    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-add-due"));
    const QString clear = QStringLiteral("app-shell-task-detail-screen-clear-due");
    ASSERT_TRUE(runUntil([&] { return scene.shown(clear) == 1; }));
    scene.scope->snapshotEachLook(QStringLiteral("schedule-sheet"));
    ui::testing::clickIdentified(scene.scope->window(), clear);
    ui::testing::clickIdentified(scene.scope->window(), scheduleDone);

    ASSERT_TRUE(runUntil([&] {
        return std::holds_alternative<domain::NoDue>(scene.stores.account.storedTask("t1")->due);
    }));
    EXPECT_EQ(scene.shown(scheduleDone), 0);

    // Without a due the row opens the same sheet; a day the calendar offers, picked, is the due.
    ui::testing::clickIdentified(scene.scope->window(),
                                 QStringLiteral("app-shell-task-detail-add-due"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(scheduleDone) == 1; }));
    const QString calendar = QStringLiteral("app-shell-task-detail-due-date");
    // Gives the name of the first day of the shown month that can be picked, or an empty string if
    // there is none. Hidden and disabled days are passed over.
    const auto offeredDay = [&]() -> QString {
        QString found;
        // A std::function, because the visitor calls itself by name to go down through the child
        // items. After a match the walk goes on, but the isEmpty() test keeps the first name
        // found.
        const std::function<void(const QQuickItem*)> visit = [&](const QQuickItem* at) {
            if (found.isEmpty() && at->isVisible() && at->isEnabled() &&
                at->objectName().startsWith(calendar + QStringLiteral("-day-"))) {
                found = at->objectName();
            }
            for (const QQuickItem* child : at->childItems()) {
                visit(child);
            }
        };
        visit(scene.scope->window().window().contentItem());
        return found;
    };
    // The calendar stays on the cleared due's month, whose days lie before today.
    for (int month = 0; month < 36 && offeredDay().isEmpty(); ++month) {
        ui::testing::clickIdentified(scene.scope->window(),
                                     calendar + QStringLiteral("-next-month"));
        scene.scope->window().renderFrame();
    }
    const QString picked = offeredDay();
    ASSERT_FALSE(picked.isEmpty()) << "a month with a day on offer";
    ui::testing::clickIdentified(scene.scope->window(), picked);
    // The message about an unset due goes once the draft has taken the picked day; pressing Done
    // before that could close the sheet on a draft still without a due.
    ASSERT_TRUE(runUntil([&] {
        return scene.shown(QStringLiteral("app-shell-task-detail-due-unset-message")) == 0;
    }));
    ui::testing::clickIdentified(scene.scope->window(), scheduleDone);
    ASSERT_TRUE(runUntil([&] {
        return std::holds_alternative<domain::ScheduledDue>(
            scene.stores.account.storedTask("t1")->due);
    })) << "the day picked in "
        << picked.toStdString() << " stored after Done";
    EXPECT_EQ(scene.shown(scheduleDone), 0);
}

TEST(RootTaskDetailHostTest, TheAttachmentsHaveNoServicesYet) {
    DetailScene scene;
    RootTaskDetailHost& host = scene.open();

    const ui::TaskAttachmentPresentation presentation = host.attachments();

    EXPECT_TRUE(presentation.uploadDisabled);
    EXPECT_TRUE(presentation.viewDisabled);
    EXPECT_FALSE(presentation.uploading);
    EXPECT_FALSE(presentation.canCancelUpload);
    EXPECT_EQ(presentation.openingID, std::nullopt);
    EXPECT_EQ(presentation.deletingID, std::nullopt);
    EXPECT_TRUE(presentation.previews.empty());
    auto* actions = qobject_cast<ui::TaskAttachmentActions*>(host.attachmentActionsObject());
    ASSERT_NE(actions, nullptr);
    // Without services the upload still has to finish, and reaching the next line shows that it
    // did. The viewer likewise answers with a null image instead of waiting.
    runtime::runToCompletion(actions->upload(app_logic::AttachmentSelectionSource::files));
    EXPECT_TRUE(runtime::runToCompletion(actions->viewerImage("a1")).isNull());
}

}  // namespace root_task_detail_host_test
}  // namespace quorla::app
