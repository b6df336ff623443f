/*
 * Runs the task detail screen in a real window over a started store and checks its sheets, menus
 * and alerts through clicks and keys. EditorSheetsFixture builds the store, the binder and the
 * window in that order and finds controls by their identifiers. A click travels from the screen to
 * the binder, which notes the action's name in `calls`, and on to the store, whose account holds
 * the lasting result. Opening, closing and storing take turns of the event loop, so the tests wait
 * for a condition before they assert. Sheets and alerts are opened either by a click or by setting
 * the screen model's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QStringList>
#include <QtTest/QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeScenePresenter.h"
#include "UI/Notices/NoticeSceneRegistry.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_screen_presentations_test {

using Calls = std::vector<std::string>;

// Records the removals it is asked for; nothing else does anything.
class PresentationsRecordingAttachmentActions : public TaskAttachmentActions {
public:
    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource) override { co_return; }
    void cancelUpload() override {}
    QCoro::Task<void> open(std::string, UIPresentationAnchor*) override { co_return; }
    void cancelOpen() override {}
    // A QCoro task starts running when it is called, so the id is recorded at the call itself and
    // does not wait for anyone to await the task.
    QCoro::Task<void> delete_(std::string attachmentID) override {
        deleted.push_back(std::move(attachmentID));
        co_return;
    }
    QCoro::Task<void> retryDelete(std::string) override { co_return; }
    void dismissDeleteFailure() override {}

    std::vector<std::string> deleted;
};

const QString kAssigneesRow = QStringLiteral("app-shell-task-detail-screen-assignees");
// The Done button also serves as the sign that the sheet is open, and its identifier with
// "-cancel" added names the sheet's cancel button.
const QString kAssigneesDone = QStringLiteral("app-shell-task-detail-screen-assignees-done");
const QString kRecurrenceDone = QStringLiteral("app-shell-task-detail-recurrence-done");
const QString kInvite = QStringLiteral("app-shell-task-detail-screen-assignees-invite-members");
const QString kMore = QStringLiteral("app-shell-task-detail-screen-more");
const QString kDelete = QStringLiteral("app-shell-task-detail-screen-delete");
const QString kDeleteCancel = QStringLiteral("app-shell-task-detail-screen-delete-cancel");
const QString kDeleteConfirm = QStringLiteral("app-shell-task-detail-screen-delete-confirm");
const QString kMove = QStringLiteral("app-shell-task-detail-screen-move");
// The identifier ends in the id of the destination list, "l2", so it matches the entry that the
// tests put into moveDestinations.
const QString kMoveToErrands = QStringLiteral("app-shell-task-detail-screen-move-l2");

// The screen over a started store of "t1", assigned to nobody, in "u1"'s workspace, with "u2"
// ("Bo") as a member unless `alone`; the screen offers invitations. The screen model's
// invitation is recorded as "onInviteMembers" among the actions' calls.
class EditorSheetsFixture {
public:
    // Returns only after the screen has its data: the store is started to completion, the window
    // is built over it, and then the event loop runs until the assignee candidates have arrived. A
    // test can click straight away.
    explicit EditorSheetsFixture(bool alone = false)
        : stores_({app_logic::testing::listOf("l1", "a")}, {sheetsTask()}) {
        if (!alone) {
            using domain::testing::membershipOf;
            namespace fixture = app_composition::testing;
            stores_.account.receiveWorkspace(domain::makeWorkspace(
                domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
                {membershipOf(fixture::kUserID, domain::MembershipRole::owner,
                              fixture::kWorkspaceID, "Ann"),
                 membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Bo")},
                "Team", true));
        }
        auto store = stores_.makeStore("l1");
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        // A toolbar of the window, as no sheet header hosts the screen here.
        scope.show(QStringLiteral("WindowToolbar { anchors.fill: parent\n%1 }")
                       .arg(testing::taskDetailScreenQml()),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, 900, 1000);
        scope.view()->setProperty("currentUserID",
                                  QString::fromLatin1(app_composition::testing::kUserID));
        scope.view()->setProperty("invitesMembers", true);
        // The candidates depend on the workspace, so their number tells when the screen has caught
        // up: one person when alone, two with Bo as a member. Without this wait, a sheet could
        // open on a shorter list.
        EXPECT_TRUE(runtime::runUntil([&] {
            const TaskDetailViewDataValue data = binder_->data();
            return data.data() != nullptr &&
                   data.data()->assigneeCandidates.size() == (alone ? 1U : 2U);
        }));
        // The invitation is a signal of the screen model and not one of the recorded actions.
        // Adding it to the same list lets a test check its place among them.
        QObject::connect(screenModel(), &TaskDetailScreenModel::inviteMembers,
                         [this] { binder_->calls.emplace_back("onInviteMembers"); });
        scope.window().renderFrame();
    }
    // The body runs before any member is destroyed, so pending events and offloaded work finish
    // while the store, the binder and the window still exist.
    ~EditorSheetsFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // Asks the view for its model on each call, so state is set and read on the very model that
    // the screen uses.
    [[nodiscard]] TaskDetailScreenModel* screenModel() const {
        return scope.view()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    // Renders a frame before counting, so the answer reflects property changes made just before
    // the call. Zero means that no such item is on display.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
    }
    // Clicks and waits until `identifier` shows, or until it no longer does.
    void clickThenWait(const QString& identifier, const QString& until, bool shows) const {
        // The wait ends as soon as the condition holds, so `until` should name something the click
        // changes. Passing the clicked button itself with `shows` false waits for its sheet, menu
        // or alert to close. A timeout is reported with the identifier, and the test goes on.
        click(identifier);
        EXPECT_TRUE(runtime::runUntil([&] { return (shown(until) > 0) == shows; }))
            << until.toStdString();
    }
    // Reads the account behind the store and not the screen, so it shows what was really saved.
    // The task must still exist, as the stored value is dereferenced without a check.
    [[nodiscard]] std::vector<domain::UserId> storedAssignees() const {
        return stores_.account.storedTask("t1")->assigneeUserIds;
    }

    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;

private:
    // Static, because the constructor's initializer list calls it while the fixture is still being
    // built.
    static domain::Task sheetsTask() {
        domain::Task task = app_logic::testing::testTask("t1", "l1");
        task.title = {"Water the plants"};
        return task;
    }
};

TEST(TaskDetailScreenPresentationsTest,
     TheAssigneeRowOpensTheEditorWhoseDoneReachesTheStoreOnClosing) {
    EditorSheetsFixture fixture;

    fixture.clickThenWait(kAssigneesRow, kAssigneesDone, true);
    EXPECT_EQ(fixture.shown(kInvite), 0) << "two people listed";
    fixture.scope.snapshotEachLook(QStringLiteral("assignee-sheet"));
    fixture.click(QStringLiteral("task-detail-assignee-u2"));
    fixture.clickThenWait(kAssigneesDone, kAssigneesDone, false);

    // The selection is reported before the closing. A host that acts on the closing has already
    // received the new assignees by then.
    EXPECT_EQ(fixture.binder_->calls,
              (Calls{"onAssigneeSelectionConfirmed", "onAssigneeEditorClosed"}));
    EXPECT_FALSE(fixture.screenModel()->assigneeEditorPresented());
    // Saving goes on after the sheet has closed, partly outside the event loop, so each round of
    // the wait finishes the offloaded work before it looks at the account.
    EXPECT_TRUE(runtime::runUntil([&] {
        runtime::finishOffloadedWork();
        return fixture.storedAssignees() == std::vector<domain::UserId>{domain::UserId{"u2"}};
    }));
}

TEST(TaskDetailScreenPresentationsTest, ClosingTheAssigneeSheetOtherwiseOnlyReportsTheClosing) {
    EditorSheetsFixture fixture;
    // Both ways out run on one fixture, so the second round also shows that the sheet opens again
    // after a cancel. The calls are cleared at the start of a round to keep the two apart.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "cancel");
        fixture.binder_->calls.clear();
        fixture.clickThenWait(kAssigneesRow, kAssigneesDone, true);
        fixture.click(QStringLiteral("task-detail-assignee-u2"));

        if (escape) {
            QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Escape);
        } else {
            fixture.click(kAssigneesDone + QStringLiteral("-cancel"));
        }

        EXPECT_TRUE(runtime::runUntil([&] { return fixture.shown(kAssigneesDone) == 0; }));
        EXPECT_EQ(fixture.binder_->calls, Calls{"onAssigneeEditorClosed"});
    }
    // Work still under way could store the assignee late, so it is finished first. Otherwise an
    // empty result might only mean that the check came too early.
    runtime::finishOffloadedWork();
    EXPECT_TRUE(fixture.storedAssignees().empty());
}

TEST(TaskDetailScreenPresentationsTest,
     InvitingClosesTheSheetThenReportsTheClosingAndTheInvitation) {
    // With only the user in the workspace the sheet offers to invite members. With two people
    // listed the button is absent, as the first test checks.
    EditorSheetsFixture fixture(true);
    fixture.clickThenWait(kAssigneesRow, kInvite, true);
    fixture.click(QStringLiteral("task-detail-assignee-u1"));

    fixture.clickThenWait(kInvite, kAssigneesDone, false);

    EXPECT_EQ(fixture.binder_->calls,
              (Calls{"onAssigneeSelectionConfirmed", "onAssigneeEditorClosed", "onInviteMembers"}))
        << "the selection first, the invitation once the sheet has gone";
    // The request is remembered only until the sheet has closed and the invitation has been
    // reported. If it stayed set, the next closing would invite again, which the second half of
    // this test rules out.
    EXPECT_FALSE(fixture.screenModel()->inviteMembersRequested());
    EXPECT_TRUE(runtime::runUntil([&] {
        runtime::finishOffloadedWork();
        return fixture.storedAssignees() == std::vector<domain::UserId>{domain::UserId{"u1"}};
    })) << "the selection confirmed before inviting";

    fixture.binder_->calls.clear();
    fixture.clickThenWait(kAssigneesRow, kAssigneesDone, true);
    fixture.clickThenWait(kAssigneesDone, kAssigneesDone, false);
    EXPECT_EQ(fixture.binder_->calls,
              (Calls{"onAssigneeSelectionConfirmed", "onAssigneeEditorClosed"}))
        << "an invitation is asked for once";
}

TEST(TaskDetailScreenPresentationsTest, TheRecurrenceSheetReportsItsClosingAsTheScheduleOnes) {
    EditorSheetsFixture fixture;
    // Done and Escape must end alike: one report, under the name of the schedule editor's closing,
    // and the presented state reset, so that the second round can open the sheet again.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Done");
        fixture.binder_->calls.clear();
        fixture.screenModel()->setRecurrenceEditorPresented(true);
        ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kRecurrenceDone) == 1; }));

        if (escape) {
            QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Escape);
        } else {
            fixture.click(kRecurrenceDone);
        }

        EXPECT_TRUE(runtime::runUntil([&] { return fixture.shown(kRecurrenceDone) == 0; }));
        EXPECT_EQ(fixture.binder_->calls, Calls{"onScheduleEditorClosed"});
        EXPECT_FALSE(fixture.screenModel()->recurrenceEditorPresented());
    }
}

TEST(TaskDetailScreenPresentationsTest, WithoutDataTheHeaderItemHoldsNothing) {
    EditorSheetsFixture fixture;
    ASSERT_EQ(fixture.shown(kMore), 1);

    // An empty value stands for a task that has no data, or none any more. The menu button must go
    // with it, as its entries would have no task to act on.
    fixture.scope.view()->setProperty("viewData", QVariant::fromValue(TaskDetailViewDataValue()));

    EXPECT_EQ(fixture.shown(kMore), 0);
}

TEST(TaskDetailScreenPresentationsTest, DeleteTaskAsksFirstAndItsConfirmRemovesTheTask) {
    EditorSheetsFixture fixture;
    fixture.clickThenWait(kMore, kDelete, true);
    // The callback runs for each look and opens the menu again if it has closed in the meantime,
    // so that each picture shows it open.
    fixture.scope.snapshotEachLook(QStringLiteral("more-menu"), [&](const testing::ScopeLook&) {
        if (fixture.shown(kDelete) == 0) {
            fixture.clickThenWait(kMore, kDelete, true);
        }
    });
    fixture.clickThenWait(kDelete, kDeleteCancel, true);
    EXPECT_TRUE(fixture.screenModel()->deletePresented());
    fixture.clickThenWait(kDeleteCancel, kDeleteCancel, false);
    EXPECT_TRUE(fixture.binder_->calls.empty()) << "cancel calls nothing";
    EXPECT_FALSE(fixture.screenModel()->deletePresented());

    // The second alert is opened through the model's state instead of the menu, which shows that
    // the state alone is enough to present it.
    fixture.screenModel()->setDeletePresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDeleteConfirm) == 1; }));
    fixture.scope.snapshotEachLook(QStringLiteral("delete-alert"));
    fixture.clickThenWait(kDeleteConfirm, kDeleteConfirm, false);

    EXPECT_EQ(fixture.binder_->calls, Calls{"onDelete"});
    // Two results are awaited: the task has left the account, and a route was recorded, which
    // means that the screen asked to go back.
    EXPECT_TRUE(runtime::runUntil([&] {
        runtime::finishOffloadedWork();
        return !fixture.stores_.account.storedTask("t1").has_value() &&
               !fixture.stores_.routes.empty();
    })) << "the task gone and the way back taken";
}

TEST(TaskDetailScreenPresentationsTest, WhileDeletingTheItemIsOffButAnOpenAlertStillConfirms) {
    EditorSheetsFixture fixture;
    // The flag is set by hand, so no removal is really running. First it is on while the menu
    // opens, which must show the delete item disabled.
    fixture.scope.view()->setProperty("deleting", true);
    fixture.clickThenWait(kMore, kDelete, true);
    EXPECT_FALSE(fixture.scope.window().findByIdentifier(kDelete)->isEnabled());
    QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDelete) == 0; }));
    fixture.scope.view()->setProperty("deleting", false);
    fixture.screenModel()->setDeletePresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDeleteConfirm) == 1; }));

    // Now the flag turns on while the alert is already open. The alert neither closes nor loses
    // its confirm button, and confirming still calls onDelete once.
    fixture.scope.view()->setProperty("deleting", true);

    EXPECT_EQ(fixture.shown(kDeleteConfirm), 1) << "the alert stays";
    fixture.clickThenWait(kDeleteConfirm, kDeleteConfirm, false);
    EXPECT_EQ(fixture.binder_->calls, Calls{"onDelete"});
}

TEST(TaskDetailScreenPresentationsTest, TheMenuMovesTheTaskToAListItOffersAndOnlyThen) {
    EditorSheetsFixture fixture;
    fixture.clickThenWait(kMore, kDelete, true);
    EXPECT_EQ(fixture.shown(kMove), 0) << "no other list";
    // The menu is closed before the destinations change, so the next click on the button opens it
    // with the new entry instead of closing it.
    QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDelete) == 0; }));
    fixture.scope.view()->setProperty(
        "moveDestinations",
        QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("l2")},
                                 {QStringLiteral("label"), QStringLiteral("Errands")}}});

    // The lists sit one level deeper: the move entry opens them, and the list is chosen there.
    // Both steps are needed again whenever the menu has closed between two looks.
    fixture.clickThenWait(kMore, kMove, true);
    fixture.clickThenWait(kMove, kMoveToErrands, true);
    fixture.scope.snapshotEachLook(QStringLiteral("move-menu"), [&](const testing::ScopeLook&) {
        if (fixture.shown(kMoveToErrands) == 0) {
            fixture.clickThenWait(kMore, kMove, true);
            fixture.clickThenWait(kMove, kMoveToErrands, true);
        }
    });
    EXPECT_EQ(fixture.scope.window().findByIdentifier(kMoveToErrands)->property("text").toString(),
              QStringLiteral("Errands"));
    fixture.clickThenWait(kMoveToErrands, kMoveToErrands, false);

    // The action receives the id "l2" and not the label "Errands", which is only the text of the
    // entry.
    EXPECT_EQ(fixture.binder_->calls, Calls{"onMoveToList l2"});
}

TEST(TaskDetailScreenPresentationsTest, AReadOnlyTaskIsShownWithNothingOfItEditable) {
    EditorSheetsFixture fixture;
    // A destination is offered on purpose. Without one the move entry would be absent anyway, and
    // its absence below would say nothing about the read-only state.
    fixture.scope.view()->setProperty(
        "moveDestinations",
        QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("l2")},
                                 {QStringLiteral("label"), QStringLiteral("Errands")}}});
    fixture.scope.view()->setProperty("readOnly", true);
    // A missing item answers false, which alone would satisfy the checks for a disabled control.
    // The expectation inside therefore reports the missing item as a failure of its own.
    const auto enabled = [&](const char* identifier) {
        fixture.scope.window().renderFrame();
        const QQuickItem* item =
            fixture.scope.window().findByIdentifier(QString::fromLatin1(identifier));
        EXPECT_NE(item, nullptr) << identifier;
        return item != nullptr && item->isEnabled();
    };

    for (const char* control :
         {"app-shell-task-detail-status", "app-shell-task-detail-screen-pinned",
          "app-shell-task-detail-screen-assignees"}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(enabled(control));
    }
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-subtask")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-subtask-list")), 0)
        << "no empty section without subtasks";
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-note")), 0)
        << "no empty note to write in";
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-attachment-upload")), 0);
    // Tries a real edit: click into the title, type " now" and leave with Tab, since leaving a
    // field is when an edit could be handed on. The binder must still hold the old title.
    fixture.click(QStringLiteral("app-shell-task-detail-title"));
    for (const char key : std::string(" now")) {
        QTest::keyClick(&fixture.scope.window().window(), key);
    }
    QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Tab);
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.binder_->title(), QStringLiteral("Water the plants")) << "nothing typed";
    fixture.scope.snapshotEachLook(QStringLiteral("read-only"));
    fixture.clickThenWait(kMore, kDelete, true);
    EXPECT_FALSE(enabled("app-shell-task-detail-screen-delete"));
    EXPECT_EQ(fixture.shown(kMove), 0);
    QTest::keyClick(&fixture.scope.window().window(), Qt::Key_Escape);

    // The same screen becomes editable again without being rebuilt, and the inputs that were left
    // out come back. The empty call list at the end covers both states.
    fixture.scope.view()->setProperty("readOnly", false);

    EXPECT_TRUE(enabled("app-shell-task-detail-status"));
    EXPECT_TRUE(enabled("app-shell-task-detail-screen-pinned"));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-subtask")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-subtask-list")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-note")), 1);
    EXPECT_TRUE(fixture.binder_->calls.empty()) << "nothing reached the actions";
}

TEST(TaskDetailScreenPresentationsTest, ConfirmingARemovalStartsItOnceAndClosesTheAlertAtOnce) {
    EditorSheetsFixture fixture;
    const QString confirm = QStringLiteral("app-shell-task-detail-attachment-delete-confirm");
    const QString cancel = QStringLiteral("app-shell-task-detail-attachment-delete-cancel");
    PresentationsRecordingAttachmentActions actions;
    fixture.scope.view()->setProperty("attachmentActions", QVariant::fromValue<QObject*>(&actions));
    const auto ask = [&](const char* id, const char* fileName) {
        fixture.screenModel()->setDeletingAttachment(
            app_logic::TaskDetailAttachment{id, fileName, "image/png", 2048});
    };

    ask("a1", "photo.png");
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(confirm) == 1; }));
    EXPECT_TRUE(
        fixture.scope.window()
            .findByIdentifier(QStringLiteral("app-shell-task-detail-attachment-delete-message"))
            ->property("text")
            .toString()
            .startsWith(QStringLiteral("photo.png\n")));
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-alert"));
    fixture.click(confirm);

    // The event loop has not run since the click, so the alert's state must be reset by the click
    // handler itself and not when the removal ends.
    EXPECT_FALSE(fixture.screenModel()->attachmentDeletePresented()) << "in the same turn";
    // The next question comes before the event loop runs again. The removal already confirmed must
    // keep its own id, so "a1" is deleted and "a2" only asked about, although the state now names
    // "a2".
    ask("a2", "scan.pdf");
    runtime::runUntilIdle();
    EXPECT_EQ(actions.deleted, std::vector<std::string>{"a1"});
    EXPECT_TRUE(runtime::runUntil([&] { return fixture.shown(confirm) == 1; }))
        << "a second removal is asked for at once";
    fixture.clickThenWait(cancel, confirm, false);
    EXPECT_FALSE(fixture.screenModel()->attachmentDeletePresented());

    // With no actions attached, confirming closes the alert and deletes nothing. This also takes
    // the pointer from the screen before `actions`, declared after the fixture, is destroyed ahead
    // of it.
    fixture.scope.view()->setProperty("attachmentActions", QVariant::fromValue<QObject*>(nullptr));
    ask("a3", "notes.txt");
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(confirm) == 1; }));
    fixture.clickThenWait(confirm, confirm, false);
    runtime::runUntilIdle();
    EXPECT_EQ(actions.deleted, std::vector<std::string>{"a1"}) << "without actions only closed";
    EXPECT_FALSE(fixture.screenModel()->attachmentDeletePresented());
}

// The panel of the window shows a notice of the screen's store only while a sheet that carries
// the store's notices is up.
TEST(TaskDetailScreenPresentationsTest,
     ANoticeShowsOverTheAssigneeSheetButNotOverTheRecurrenceOne) {
    for (const bool assignees : {true, false}) {
        SCOPED_TRACE(assignees ? "assignee sheet" : "recurrence sheet");
        testing::NoticeFixture noticeFixture;
        // The store is declared before the fixture and so outlives the window that displays its
        // notices.
        const std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
        EditorSheetsFixture fixture;
        fixture.scope.view()->setProperty("notices", QVariant::fromValue(notices.get()));
        const QString done = assignees ? kAssigneesDone : kRecurrenceDone;
        if (assignees) {
            fixture.screenModel()->setAssigneeEditorPresented(true);
        } else {
            fixture.screenModel()->setRecurrenceEditorPresented(true);
        }
        ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(done) == 1; }));
        runtime::runUntilIdle();

        notices->show("Saved", "Close", NoticeTone::normal, 4000, "test-notice");

        // A window without a presenter counts as showing no panel, so the question can be asked
        // before any notice has reached it.
        const auto panelShown = [&] {
            NoticeScenePresenter* presenter =
                NoticeSceneRegistry::shared().presenterOf(&fixture.scope.window().window());
            return presenter != nullptr && presenter->isShown();
        };
        if (assignees) {
            EXPECT_TRUE(runtime::runUntil(panelShown));
        } else {
            // There is no event to wait for when nothing should appear. The event loop is run
            // until idle, so a panel that was going to show has had its chance, and then the check
            // is made once.
            runtime::runUntilIdle();
            EXPECT_FALSE(panelShown());
        }
        // The screen lets go of the store while both still exist, before the round's objects are
        // destroyed.
        fixture.scope.view()->setProperty("notices", QVariant::fromValue<QObject*>(nullptr));
    }
}

}  // namespace task_detail_screen_presentations_test
}  // namespace quorla::ui
