/*
 * Drives a task list host through its batch assignee sheet and its AI extraction sheet, checking
 * what is on screen against the host's state, the stored tasks, the navigation path and the active
 * notice. SheetsScene builds the host with callbacks that read the scene's own fields, so a test
 * can change an answer between two steps. Each test starts a sheet through the host or a click,
 * waits with runUntil for items to appear or go, then checks the result. The waits matter:
 * presenting, closing and storing finish on the event loop, after the call that starts them.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <QQuickItem>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/AIExtractionStoreHarness.h"
#include "AppLogic/Navigation/Route.h"
#include "Domain/Time/Due.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Quorla/tests/Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AIExtraction/AIExtractionScreenModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskList/TaskListRow.h"

namespace quorla::app {
namespace root_task_list_sheets_test {

using runtime::runUntil;
using testing::HostScene;
using testing::list;
using testing::listRoute;
using testing::task;

// Identifiers are passed to shown(), which counts matching items on screen: 1 means the sheet is
// up, 0 that it is gone.
const QString kBatchScreen = QStringLiteral("batch-assignees-screen");
// Shown inside the sheet and the prompt, whose popups are no items.
const QString kAIScreen = QStringLiteral("ai-extraction-close");
const QString kAIButton = QStringLiteral("ai-extraction-open");
// Serves both as the probe for the prompt and as the control a test clicks to accept it.
const QString kPrompt = QStringLiteral("app-shell-workspace-profile-link-account");

// The harness's own workspace and user IDs are reused, so the received workspace is the one the
// scene already runs in. With the owner and "u2" it has two members, the count the tests wait for
// before they open a sheet.
domain::Workspace sheetsTeam() {
    using domain::testing::membershipOf;
    namespace fixture = app_composition::testing;
    return domain::makeWorkspace(
        domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
        {membershipOf(fixture::kUserID, domain::MembershipRole::owner, fixture::kWorkspaceID,
                      std::nullopt),
         membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Alex")},
        "Team", true);
}

// "Inbox" ("t1": "Pay rent", "t2": "Call mum") shown with the store following the route; the AI
// button over the harness's scripted clients, the account linked while `linked` says so.
struct SheetsScene : HostScene {
    // The callbacks capture `this` and read `linked` and `directClientAvailable` on each call, so
    // a change made after construction counts from the next start of an extraction. Inside the
    // lambda, `this->linked` is needed because plain `linked` would name the constructor's
    // parameter. An invitation is recorded as the path depth at the moment it is requested.
    explicit SheetsScene(bool linked = true)
        : HostScene(
              {list("l1", "Inbox", "a")},
              {task("t1", "Pay rent", "m"), task("t2", "Call mum", "n")}, listRoute("l1"), {},
              [this] { invitations.push_back(path()); },
              RootTaskListAIExtraction{.hasLinkedAccount = [this] { return this->linked; },
                                       .makeClient = [this] { return ai.client; },
                                       .makeDirectClient = [this]()
                                           -> std::shared_ptr<app_logic::AIExtractionDirectClient> {
                                           // Throwing here makes the start of an extraction fail
                                           // before a store exists; the host has to turn that into
                                           // a notice.
                                           if (!directClientAvailable) {
                                               throw std::runtime_error("no group");
                                           }
                                           return ai.directClient;
                                       },
                                       .preferences = nullptr,
                                       .remaining = ai.remainingReader(),
                                       .scenePresentation = nullptr}),
          linked(linked) {
        // Wide enough for the sheets' form size.
        show(900);
        // Tests may act on the list at once, so the scene waits for the route, the composer and
        // the last row. EXPECT is used because a fatal gtest assertion cannot return from a
        // constructor; on a timeout the failure is recorded and the test body still runs.
        EXPECT_TRUE(runUntil([&] {
            return host->storeShowsRoute() && store->composerAvailable() &&
                   shown(QStringLiteral("app-shell-task-row-t2")) == 1;
        }));
    }

    // The shown AI sheet's screen model: its popup owns the item of the close control.
    [[nodiscard]] ui::AIExtractionScreenModel* aiScreenModel() const {
        // Climbs the visual parents from the close control and looks at the QObject parent of each
        // item, a separate relation that leads from a popup's item to the popup itself. The class
        // is matched by name, which needs no private Qt header. With no sheet shown the loop never
        // starts and the result is null.
        for (QQuickItem* item = this->item(kAIScreen); item != nullptr; item = item->parentItem()) {
            if (QObject* popup = item->parent();
                popup != nullptr && popup->inherits("QQuickPopup")) {
                // A missing property or an object of another type also gives null, so callers
                // check before use.
                return qobject_cast<ui::AIExtractionScreenModel*>(
                    popup->property("screen").value<QObject*>());
            }
        }
        return nullptr;
    }
    [[nodiscard]] std::size_t path() const { return navigator.state().path.size(); }
    // A missing item fails the test but returns only from this method; the caller's next lines
    // still run. Pending events are drained after the click, so its direct effects can be checked
    // at once.
    void click(const QString& identifier) {
        QQuickItem* found = item(identifier);
        ASSERT_NE(found, nullptr) << identifier.toStdString();
        ui::testing::clickItem(scope->window().window(), *found);
        runtime::runUntilIdle();
    }
    // No active notice reads as an empty string, so a comparison fails with readable text instead
    // of dereferencing an empty optional.
    [[nodiscard]] std::string noticeMessage() const {
        const auto notice = notices->activeNotice();
        return notice ? notice->message : std::string();
    }

    app_composition::testing::AIExtractionStoreHarness ai;
    bool linked = true;
    bool directClientAvailable = true;
    // One entry for each requested invitation; tests use the count to tell none, one and a repeat
    // apart.
    std::vector<std::size_t> invitations;
};

// Runs the sheet twice: first with nothing selected, where closing must leave no trace, then with
// "t1" selected, where the choice must reach the stored task.
TEST(RootTaskListSheetsTest, BatchActionPresentsTheSheetAndItsCloseStoresTheAssignees) {
    SheetsScene scene;
    scene.account.receiveWorkspace(sheetsTeam());
    ASSERT_TRUE(runUntil([&] { return scene.host->assigneeMembers().size() == 2; }));
    // Nothing selected: the sheet still shows, with no tasks.
    scene.host->screen()->chooseSelectionAssignees();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kBatchScreen) == 1; }));
    // An empty list and no list differ: a value without tasks means the sheet is presented for an
    // empty selection, while no value, as checked after the close, means it is not presented.
    EXPECT_TRUE(scene.host->batchAssigneeTasks().has_value());
    EXPECT_TRUE(scene.host->batchAssigneeTasks()->empty());
    scene.click(QStringLiteral("batch-assignees-close"));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kBatchScreen) == 0; }));
    EXPECT_FALSE(scene.host->batchAssigneeTasks().has_value());
    EXPECT_TRUE(scene.invitations.empty());

    scene.store->beginBatchSelection("t1");
    scene.host->screen()->chooseSelectionAssignees();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kBatchScreen) == 1; }));
    ASSERT_TRUE(runUntil([&] {
        return scene.shown(QStringLiteral("batch-assignees-all-u2")) == 1 &&
               scene.shown(QStringLiteral("batch-assignees-task-t1")) == 1;
    }));
    scene.scope->snapshotEachLook(QStringLiteral("batch-sheet"));
    scene.click(QStringLiteral("batch-assignees-all-u2"));
    scene.click(QStringLiteral("batch-assignees-close"));
    // Storing runs after the close, so the account is polled. Comparing whole vectors demands
    // exactly "u2": an extra or repeated assignee would keep the wait from succeeding.
    ASSERT_TRUE(runUntil([&] {
        const auto stored = scene.account.storedTask("t1");
        return stored && stored->assigneeUserIds == std::vector{domain::UserId{"u2"}};
    }));
    EXPECT_EQ(scene.shown(kBatchScreen), 0);
    EXPECT_FALSE(scene.host->batchAssigneesPresented());
}

// sheetsTeam() is not received here, which is what makes the sheet offer the invitation. The
// invitation must come once, after the sheet has gone, and must not leave a request behind.
TEST(RootTaskListSheetsTest, InvitingFromTheBatchSheetOpensTheInvitationOnceTheSheetIsGone) {
    SheetsScene scene;
    scene.store->beginBatchSelection("t1");
    scene.host->screen()->chooseSelectionAssignees();
    // Alone in the workspace: the sheet offers the invitation.
    const QString invite = QStringLiteral("batch-assignees-invite-members");
    ASSERT_TRUE(runUntil([&] { return scene.shown(invite) == 1; }));
    scene.click(invite);
    ASSERT_TRUE(runUntil([&] { return !scene.invitations.empty(); }));
    EXPECT_EQ(scene.invitations.size(), 1U);
    EXPECT_EQ(scene.shown(kBatchScreen), 0);
    // A request still set here could open the invitation a second time on a later update.
    EXPECT_FALSE(scene.host->invitationRequested());
    // The invitation changes the path; the batch sheet does not come back.
    scene.navigator.navigate(app_logic::Route{app_logic::WorkspaceSettingsRoute{}});
    // One step forward and one back end on the list route again, the place where a batch sheet
    // still marked as presented would reappear.
    scene.navigator.goBack();
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(kBatchScreen), 0);
    EXPECT_FALSE(scene.host->batchAssigneesPresented());
}

// Covers both answers of hasLinkedAccount in one scene: the prompt leads to the auth route without
// creating a store, and a later start opens the sheet.
TEST(RootTaskListSheetsTest, AnAnonymousAccountIsAskedToLinkAndALinkedOneGetsTheSheet) {
    SheetsScene scene(false);
    scene.host->startAIExtraction();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kPrompt) == 1; }));
    EXPECT_EQ(scene.shown(kAIScreen), 0);
    EXPECT_EQ(scene.host->aiExtraction(), nullptr);
    scene.scope->snapshotEachLook(QStringLiteral("account-link-prompt"));
    scene.click(kPrompt);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kPrompt) == 0; }));
    EXPECT_FALSE(scene.host->aiAccountLinkConfirmation());
    // Fatal, because back() on an empty path is undefined.
    ASSERT_FALSE(scene.navigator.state().path.empty());
    EXPECT_TRUE(std::holds_alternative<app_logic::AuthRoute>(scene.navigator.state().path.back()));

    scene.navigator.goBack();
    // Takes effect without rebuilding the scene, since the host asks again at the next start.
    scene.linked = true;
    runtime::runUntilIdle();
    scene.host->startAIExtraction();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 1; }));
    EXPECT_EQ(scene.shown(kPrompt), 0);
    EXPECT_NE(scene.host->aiExtraction(), nullptr);
}

TEST(RootTaskListSheetsTest, ClosingTheAISheetCancelsAndClearsItsStore) {
    SheetsScene scene;
    scene.click(kAIButton);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 1; }));
    // Holding a shared pointer keeps the store alive after the host lets go of it, so its phase
    // can still be read once the sheet is closed.
    const std::shared_ptr<app_composition::AIExtractionStore> shown = scene.host->aiExtraction();
    ASSERT_NE(shown, nullptr);
    shown->setMode(app_logic::AIExtractionMode::text);
    shown->setText("Buy milk and call the plumber");
    runtime::runUntilIdle();
    scene.scope->snapshotEachLook(QStringLiteral("ai-sheet"));
    // With the client held, no answer arrives and the extraction stays in processing, so the close
    // below meets it midway.
    const auto held = scene.ai.client->hold();
    shown->extractText();
    ASSERT_TRUE(runUntil(
        [&] { return shown->phase() == app_composition::AIExtractionStore::Phase::processing; }));
    scene.click(kAIScreen);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 0; }));
    EXPECT_EQ(scene.host->aiExtraction(), nullptr);
    EXPECT_FALSE(scene.host->aiExtractionPresented());
    EXPECT_NE(shown->phase(), app_composition::AIExtractionStore::Phase::processing)
        << "the running extraction stops at once";
    EXPECT_TRUE(scene.invitations.empty());
}

// Unlike a plain close, leaving for an invitation hides the sheet but keeps its store. The sheet
// must return with that store only when the path is back at the list.
TEST(RootTaskListSheetsTest, InvitingFromTheAISheetBringsTheSameStoreBackAfterWorkspaceSettings) {
    SheetsScene scene;
    scene.host->startAIExtraction();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 1; }));
    const std::shared_ptr<app_composition::AIExtractionStore> shown = scene.host->aiExtraction();
    shown->setMode(app_logic::AIExtractionMode::text);
    shown->setText("Plan the trip");
    ui::AIExtractionScreenModel* model = scene.aiScreenModel();
    ASSERT_NE(model, nullptr);
    // The screen's invite action, as its assignee sheet calls it.
    model->onInviteMembers()();
    ASSERT_TRUE(runUntil([&] { return scene.invitations.size() == 1; }));
    EXPECT_EQ(scene.shown(kAIScreen), 0);
    EXPECT_EQ(scene.host->aiExtraction(), shown) << "the store stays for the return";

    // The root opens the invitation in the workspace settings; moves within them keep it away.
    scene.navigator.navigate(app_logic::Route{app_logic::WorkspaceSettingsRoute{}});
    // The path is now two routes deeper, so it takes two steps back to reach the list.
    scene.navigator.navigate(app_logic::Route{app_logic::SearchRoute{}});
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(kAIScreen), 0);
    EXPECT_FALSE(scene.host->aiExtractionPresented());

    scene.navigator.goBack();
    scene.navigator.goBack();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 1; }));
    // Pointer equality shows that the store itself was kept; a new one filled with the same text
    // would fail here.
    EXPECT_EQ(scene.host->aiExtraction(), shown);
    EXPECT_EQ(shown->text(), "Plan the trip");
    // Still one: bringing the sheet back must not ask for the invitation again.
    EXPECT_EQ(scene.invitations.size(), 1U);
}

TEST(RootTaskListSheetsTest, WithoutADirectClientTheFailureNoticeShowsAndNoSheet) {
    SheetsScene scene;
    scene.directClientAvailable = false;
    scene.host->startAIExtraction();
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(kAIScreen), 0);
    EXPECT_EQ(scene.host->aiExtraction(), nullptr);
    // The apostrophe is the typographic one, and the comparison is exact.
    EXPECT_EQ(scene.noticeMessage(), "Couldn’t find tasks in this. Please try again.");
    const auto notice = scene.notices->activeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->tone, ui::NoticeTone::error);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-task-list-notice");
}

// Adding a task with a due time and assignees creates it first and updates it afterwards. The test
// deletes the task between those steps, so both updates fail, and expects a single notice that
// names both.
TEST(RootTaskListSheetsTest, BothFollowUpUpdatesFailingShowOneNotice) {
    SheetsScene scene;
    scene.account.receiveWorkspace(sheetsTeam());
    ASSERT_TRUE(runUntil([&] { return scene.host->assigneeMembers().size() == 2; }));
    scene.host->startAIExtraction();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kAIScreen) == 1; }));
    const std::shared_ptr<app_composition::AIExtractionStore> shown = scene.host->aiExtraction();
    ASSERT_NE(shown, nullptr);
    // 2025-03-09T09:00:00Z, the morning after the scene's clock.
    scene.ai.client->answer(
        {{.title = "Call the plumber",
          .due = domain::ScheduledDue{.at = {.seconds = 1741510800},
                                      .timeZone = domain::IanaTimeZone("UTC")}}});
    shown->setMode(app_logic::AIExtractionMode::text);
    shown->setText("Call the plumber tomorrow at nine");
    shown->extractText();
    ASSERT_TRUE(runUntil([&] {
        return shown->phase() == app_composition::AIExtractionStore::Phase::candidates &&
               shown->candidates().size() == 1;
    }));
    // The candidate has no stored task yet, so the assignees are attached to it under "0" and are
    // written only after it is added.
    shown->applyAssignees({{.taskID = "0", .assigneeUserIds = {domain::UserId{"u2"}}}});

    // Another device deletes the new task before its due time and assignees are written.
    runtime::Promise<void> deleted;
    // The account waits on the promise after a commit, which holds the add between creating the
    // task and updating it. That pause is the window for the deletion.
    scene.account.pauseAfterCommits([deleted]() -> QCoro::Task<void> { co_await deleted.wait(); });
    shown->startAddSelected();
    std::optional<domain::Task> created;
    // The new task's ID is not known in advance, so its row is found by title in the page of "l1"
    // and the ID is taken from there. The page, the row or the stored task may not be there yet;
    // each of these just keeps the wait going.
    ASSERT_TRUE(runUntil([&] {
        const auto& pages = scene.host->inputs().listPages;
        const auto page = pages.find(domain::ListId{"l1"});
        if (page == pages.end()) {
            return false;
        }
        const auto row = std::ranges::find_if(page->second.tasks, [](const ui::TaskListRow& row) {
            return row.data().title == "Call the plumber";
        });
        if (row != page->second.tasks.end()) {
            created = scene.account.storedTask(row->data().taskID.value);
        }
        return created.has_value();
    }));
    scene.account.receiveDeletion(*created);
    // Confirms that the task is gone before the add resumes; otherwise the updates could succeed
    // and no notice would be due.
    ASSERT_FALSE(scene.account.storedTask(created->id.value).has_value());
    // The pause is removed before the promise is resolved, so commits made from then on do not
    // enter it.
    scene.account.pauseAfterCommits({});
    deleted.resolve();
    // The add still ends as completed, because the failed updates are reported by the notice and
    // not by the phase.
    ASSERT_TRUE(runUntil(
        [&] { return shown->phase() == app_composition::AIExtractionStore::Phase::completed; }));
    runtime::runUntilIdle();

    EXPECT_EQ(scene.noticeMessage(),
              "Couldn’t change the due time and assignees. Please try again.");
    const auto notice = scene.notices->activeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->tone, ui::NoticeTone::error);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-task-list-notice");
    // No second notice waits behind it.
    scene.notices->dismiss(notice->id);
    // Gives a queued notice the chance to become active, so the check below would catch it.
    runtime::runUntilIdle();
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
}

}  // namespace root_task_list_sheets_test
}  // namespace quorla::app
