/*
 * Runs the migration screen in a window over a migration store whose client is a scripted fake.
 * Clicks go through the screen model to callbacks, which note them in `calls` and pass group,
 * member, primary and retry requests to the store; the store's stateChanged then feeds the new
 * state back to the model, and the tests look at the items shown. Queuing a server answer before a
 * step lets that step finish, while a step left without one stays open, which is how previewing
 * and executing are held still for checking.
 */
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/LegacyMigrationStore.h"
#include "AppLogic/testing/LegacyMigration/FakeLegacyMigrationClient.h"
#include "AppLogic/testing/LegacyMigration/InMemoryLegacyMigrationResumeState.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/LegacyMigration/LegacyMigrationScreenModel.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace legacy_migration_screen_test {

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationExecutionResponse;
using app_logic::LegacyMigrationPreviewGroup;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using State = app_logic::LegacyMigrationControllerState;

// The store's clock returns this fixed value, so the default grant from begin(), which expires 60
// seconds later, stays valid however long a test runs.
constexpr std::int64_t kScreenNow = 1000;
// These identifiers must match the ones the screen gives its items. With a wrong one shown() would
// find nothing, and a check that an item is absent would pass for the wrong reason.
const QString kScreen = QStringLiteral("legacy-migration-screen");
const QString kPrimary = QStringLiteral("legacy-migration-primary");
const QString kRetry = QStringLiteral("legacy-migration-retry");
const QString kContact = QStringLiteral("legacy-migration-contact");
const QString kClose = QStringLiteral("app-shell-legacy-migration-close");

LegacyMigrationExecutionResponse executionAt(std::int64_t completed, std::int64_t total) {
    // Phase and status are both taken from this one comparison, so they cannot disagree: 2 of 2
    // gives complete for both, 1 of 2 gives copying and inProgress.
    const bool done = completed == total;
    return {.completedGroupCount = completed,
            .migrationId = "m1",
            .phase = done ? app_logic::LegacyMigrationPhase::complete
                          : app_logic::LegacyMigrationPhase::copying,
            .status = done ? app_logic::LegacyMigrationExecutionStatus::complete
                           : app_logic::LegacyMigrationExecutionStatus::inProgress,
            .totalGroupCount = total};
}

// "Home" with "amy", the signed-in user and "Zed" (all joined at the same second), then "Work"
// with two members.
std::vector<LegacyMigrationPreviewGroup> homeAndWork() {
    // Starts without generated members. The list is then set by hand in the order amy, me, Zed, so
    // the member rows are numbered 0, 1 and 2.
    auto home = app_logic::testing::copyGroup("home", 0);
    home.name = "Home";
    home.members = {app_logic::testing::legacyMember("amy"),
                    app_logic::testing::legacyMember("me", true),
                    app_logic::testing::legacyMember("Zed")};
    // copyGroup was asked for 0 members, so the count has to be brought in line with the new list.
    home.memberCount = 3;
    auto work = app_logic::testing::copyGroup("work", 2);
    work.name = "Work";
    return {home, work};
}

// The first shown item below `under` whose text is `text`.
QQuickItem* legacyMigrationItemWithText(QQuickItem* under, const QString& text) {
    // Searches depth first and tests a child before its own descendants. A hidden item is skipped
    // with everything below it, so a text on a hidden page is not found. `under` itself is not
    // compared.
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->property("text").toString() == text) {
            return child;
        }
        if (QQuickItem* found = legacyMigrationItemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// The screen over a real migration store, whose server is scripted, with its actions bound as
// the application root binds them and its notices in a real store.
class LegacyMigrationScreenTest : public ::testing::Test {
protected:
    // The first state is handed over directly, because the signal reports just the changes that
    // follow. The model is the context object of the connection, so Qt drops the connection if the
    // model is destroyed.
    LegacyMigrationScreenTest() {
        model.setNotices(notices.get());
        model.setState(store->state());
        QObject::connect(store.get(), &app_composition::LegacyMigrationStore::stateChanged, &model,
                         [this] { model.setState(store->state()); });
        model.setOnToggleGroup([this](const std::string& id) {
            // The request is noted before the store acts, so `calls` shows what the model let
            // through even when the store refuses it.
            calls.push_back("group " + id);
            store->toggleGroup(id);
        });
        model.setOnToggleMember([this](const std::string& group, const std::string& key) {
            calls.push_back("member " + group + " " + key);
            // The model reports the group and then the key, while the store takes the key first.
            // Both are strings here, so mixing them up would still compile.
            store->toggleMember(key, group);
        });
        model.setOnPrimary([this] {
            calls.push_back("primary");
            // The callback cannot wait for the coroutine, so it spawns a task and the fixture
            // keeps the handle. The server's answer can then arrive later, from the event loop.
            tasks.push_back(
                runtime::spawn([this]() -> QCoro::Task<void> { co_await store->primary(); }));
        });
        model.setOnRetry([this] {
            calls.push_back("retry");
            tasks.push_back(
                runtime::spawn([this]() -> QCoro::Task<void> { co_await store->retry(); }));
        });
        // Contact and close are not passed on to the store, so an entry in `calls` is their whole
        // effect here.
        model.setOnContact([this] { calls.push_back("contact"); });
        model.setOnClose([this] { calls.push_back("close"); });
    }

    ~LegacyMigrationScreenTest() override {
        // The order matters. The window goes first since it displays the model. The store is then
        // disposed and the client's open calls fail with a cancellation, so coroutines waiting on
        // them can end. The loop runs them out while the store still exists, and runs once more
        // for whatever the store's destruction queued.
        scope.reset();
        store->dispose();
        const auto cancelled = std::make_exception_ptr(runtime::CancellationError());
        client->previews.failWaiting(cancelled);
        client->executions.failWaiting(cancelled);
        client->resumes.failWaiting(cancelled);
        runUntilIdle();
        store.reset();
        runUntilIdle();
    }

    void begin(
        std::optional<app_logic::LegacyMigrationInput> input = app_logic::LegacyMigrationInput{
            .expiresAtUnixSeconds = kScreenNow + 60, .grant = "grant", .migrationId = "m1"}) {
        // The task is kept in `starting`, so a preview without an answer can stay open after this
        // returns. The loop runs until it is idle, not until the task is complete.
        starting.emplace(store->begin(std::move(input)));
        runUntilIdle();
    }

    void preview(std::vector<LegacyMigrationPreviewGroup> groups) {
        // The answer is queued first, so the request made by begin() can complete before begin()
        // returns.
        client->previews.answer(app_logic::LegacyMigrationPreviewResponse{
            .groups = std::move(groups), .migrationId = "m1"});
        begin();
        // A fatal assertion leaves just this helper; the calling test goes on and may fail again
        // at its own checks.
        ASSERT_TRUE(std::holds_alternative<State::Ready>(store->state().value))
            << ::testing::PrintToString(store->state());
    }

    void execute(app_logic::LegacyMigrationExecutionResult answer) {
        // Unlike begin(), the next step waits for the whole operation, so its answer has to be
        // queued beforehand.
        client->executions.answer(std::move(answer));
        runToCompletion(store->primary());
    }

    void showScreen(int width = 480, int height = 900) {
        // The screen gets the model as a property of the root object. Running the loop and
        // rendering a frame afterwards gives the items their positions before a test clicks or
        // measures them.
        scope->show(QStringLiteral("LegacyMigrationScreen { objectName: \"screen-under-test\"; "
                                   "anchors.fill: parent; model: root.model }"),
                    {{QStringLiteral("model"), QVariant::fromValue(&model)}}, width, height);
        runUntilIdle();
        scope->window().renderFrame();
    }

    void click(const QString& identifier) const {
        // Renders first, so that the click meets the layout as it is after the last change.
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    // The screen's own back, as the window's navigation asks it.
    bool goBack() const {
        // Stays invalid if the call fails, which then reads as false. The check below is not fatal
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        QVariant popped;
        EXPECT_TRUE(QMetaObject::invokeMethod(scope->item(QStringLiteral("screen-under-test")),
                                              "goBack", Q_RETURN_ARG(QVariant, popped)));
        runUntilIdle();
        return popped.toBool();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope->window(), identifier);
    }

    // Below the screen's container, so the notice panel's copy of a text is not found.
    [[nodiscard]] QQuickItem* textItem(const QString& text) const {
        return legacyMigrationItemWithText(scope->item(kScreen), text);
    }

    // Where the item showing `text` starts, in the window; -1 when none shows it.
    [[nodiscard]] qreal topOf(const QString& text) const {
        QQuickItem* item = textItem(text);
        // Mapped to the scene because the items have different parents, so their own y values
        // could not be compared.
        return item != nullptr ? item->mapToScene({0, 0}).y() : -1;
    }

    [[nodiscard]] std::vector<AppNotice> postedNotices() const {
        // Holds at most one notice, the one on display. Its duration is passed out through the
        // mutable noticeDuration, which keeps its old value when nothing is displayed.
        std::vector<AppNotice> posted;
        if (const auto* displaying = std::get_if<NoticeDisplaying>(&notices->slot()->state())) {
            posted.push_back(displaying->current.notice);
            noticeDuration = displaying->current.duration;
        }
        return posted;
    }

    // Shared with the store, so a test can queue answers and count requests on the very client the
    // store calls. This and resumeState must stay above `store`, whose initializer uses them.
    std::shared_ptr<app_logic::testing::FakeLegacyMigrationClient> client =
        std::make_shared<app_logic::testing::FakeLegacyMigrationClient>();
    std::shared_ptr<app_logic::testing::InMemoryLegacyMigrationResumeState> resumeState =
        std::make_shared<app_logic::testing::InMemoryLegacyMigrationResumeState>();
    std::unique_ptr<app_composition::LegacyMigrationStore> store =
        std::make_unique<app_composition::LegacyMigrationStore>(
            client, resumeState, [] { return kScreenNow; },
            [] { return std::string("request-1"); });
    std::optional<QCoro::Task<void>> starting;
    testing::NoticeFixture noticeFixture;
    int errorNotices = 0;
    // The model is given a raw pointer to this store. It is declared further down and so is
    // destroyed earlier.
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore([this] { ++errorNotices; });
    mutable double noticeDuration = 0;
    std::vector<std::string> calls;
    std::vector<runtime::TaskHandle<void>> tasks;
    LegacyMigrationScreenModel model;
    // Declared after the model it displays, so it would also be destroyed before it without the
    // reset in the destructor.
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

TEST_F(LegacyMigrationScreenTest, AMissingGrantShowsTheErrorViewWithContactAlone) {
    // Having no input at all leads to missingGrant without a server answer, so none is scripted.
    begin(std::nullopt);
    ASSERT_EQ(store->state(), State::missingGrant());
    showScreen();

    EXPECT_EQ(shown(kScreen), 1);
    EXPECT_NE(textItem("This migration link looks incomplete. Open it again from Drevoy."),
              nullptr);
    EXPECT_NE(textItem("Migrate from the old app"), nullptr);
    // A missing grant cannot be retried, so the error view leaves out its primary action and
    // contact is what remains.
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-screen-primary-action")), 0);
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-screen-secondary-action")), 1);
    EXPECT_EQ(shown(kContact), 0) << "the form is not shown";
    scope->snapshotEachLook(QStringLiteral("error"));

    click(QStringLiteral("legacy-migration-screen-secondary-action"));
    EXPECT_EQ(calls, std::vector<std::string>{"contact"});
    EXPECT_EQ(errorNotices, 0);
}

TEST_F(LegacyMigrationScreenTest, AFailedPreviewOffersRetryAndContactInTheErrorView) {
    // A failed preview leaves no loaded groups, so the failure goes to the error view rather than
    // to the form and posts no notice.
    client->previews.answer(LegacyMigrationClientError::network);
    begin();
    ASSERT_TRUE(std::holds_alternative<State::Failed>(store->state().value));
    ASSERT_TRUE(store->state().retryable());
    showScreen();

    EXPECT_NE(textItem("Couldn’t reach the migration server. Check your connection and try "
                       "again."),
              nullptr);
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-screen-secondary-action")), 1);
    EXPECT_EQ(errorNotices, 0) << "the error view shows it";

    click(QStringLiteral("legacy-migration-screen-primary-action"));
    EXPECT_EQ(calls, std::vector<std::string>{"retry"});
    // One request comes from begin() and one from the retry click.
    EXPECT_EQ(client->previews.count(), 2u) << "the retry reached the controller";
}

TEST_F(LegacyMigrationScreenTest, AFailedExecutionKeepsTheFormAndPostsItsFailureOnce) {
    preview(homeAndWork());
    // The step fails before the screen is shown. The notice is posted when the screen appears, so
    // showScreen() has to come before the notices are read.
    execute(LegacyMigrationClientError::network);
    ASSERT_TRUE(std::holds_alternative<State::Failed>(store->state().value));
    showScreen();

    const auto posted = postedNotices();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message,
              "Couldn’t reach the migration server. Check your connection and try again.");
    EXPECT_EQ(posted[0].dismissLabel, "Close");
    EXPECT_EQ(posted[0].tone, NoticeTone::error);
    EXPECT_EQ(posted[0].accessibilityIdentifier, "app-shell-support-notice");
    // Filled in by postedNotices(), so it has to be read after that call.
    EXPECT_EQ(noticeDuration, 4000);
    EXPECT_EQ(errorNotices, 1);
    EXPECT_EQ(shown(kScreen), 1);
    EXPECT_EQ(shown(kRetry), 1);
    EXPECT_EQ(shown(kPrimary), 0);
    EXPECT_EQ(textItem("Couldn’t reach the migration server. Check your connection and try "
                       "again."),
              nullptr)
        << "no notice row in the details";
    EXPECT_NE(textItem("Migration ID: m1"), nullptr);

    click(kRetry);
    EXPECT_EQ(calls, std::vector<std::string>{"retry"});
    // The first execution ran in execute(), the second comes from the retry click.
    EXPECT_EQ(client->executions.count(), 2u);
}

TEST_F(LegacyMigrationScreenTest, WaitingAndPreviewingShowTheIntroAndTheCheck) {
    // Shown before begin(), so the store is still waiting and contact can be used.
    showScreen();
    const QString checking = QStringLiteral("Checking the migration link…");
    EXPECT_NE(textItem("Choose the groups to move from Drevoy. Each group becomes a workspace in "
                       "Quorla."),
              nullptr);
    EXPECT_NE(textItem(checking), nullptr);
    EXPECT_TRUE(scope->item(kContact)->isEnabled());
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-group-0")), 0);
    scope->snapshotEachLook(QStringLiteral("waiting"));

    // No preview answer is queued, so the request stays open and the store remains in previewing.
    // The text is the same as while waiting; what changes is that contact is disabled.
    begin();
    ASSERT_EQ(store->state(), State::previewing());
    runUntilIdle();

    EXPECT_NE(textItem(checking), nullptr);
    EXPECT_FALSE(scope->item(kContact)->isEnabled());
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-group-0")), 0);
    click(kContact);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LegacyMigrationScreenTest, GroupsSwitchThroughTheStoreAndLinkToTheirMembers) {
    preview(homeAndWork());
    showScreen();
    const QString workSwitch = QStringLiteral("legacy-migration-group-1");
    const QString workMembers = QStringLiteral("legacy-migration-group-1-select-members");
    ASSERT_EQ(shown(workSwitch), 1);
    ASSERT_EQ(shown(workMembers), 1);
    // A previewed group starts out selected with its members chosen, so the click below switches
    // Work off.
    EXPECT_TRUE(scope->item(workSwitch)->property("checked").toBool());
    EXPECT_NE(textItem("2 of 2 members"), nullptr);
    EXPECT_TRUE(scope->item(kPrimary)->isEnabled());
    EXPECT_EQ(shown(kRetry), 0);
    scope->snapshotEachLook(QStringLiteral("ready"));

    click(workSwitch);

    EXPECT_EQ(calls, std::vector<std::string>{"group work"});
    // homeAndWork() builds equal groups on each call, so a fresh copy can stand for the loaded
    // one. Checking the store and then the switch shows that the change reached the store and came
    // back to the screen.
    EXPECT_FALSE(store->state().loaded()->isSelected(homeAndWork()[1]));
    EXPECT_FALSE(scope->item(workSwitch)->property("checked").toBool());
    EXPECT_EQ(shown(workMembers), 0) << "a group left out offers no member choice";

    click(QStringLiteral("legacy-migration-group-0-select-members"));
    ASSERT_EQ(shown(QStringLiteral("legacy-migration-members-screen")), 1);
    // Member rows keep the group's own order, so amy is row 0 and Zed is row 2. Sorting by join
    // time and key applies to the pending lists after completion.
    EXPECT_EQ(scope->item(QStringLiteral("legacy-migration-member-0"))->property("label"),
              "name amy");
    click(QStringLiteral("legacy-migration-member-2"));
    EXPECT_EQ(calls.back(), "member home Zed");
    EXPECT_EQ(store->state().loaded()->selectedMemberKeys(homeAndWork()[0]),
              (std::vector<std::string>{"amy", "me"}));

    // Escape leaves the members page. The page may still be on its way out when the loop first
    // goes idle, so its disappearance is waited for.
    QTest::keyClick(&scope->window().window(), Qt::Key_Escape);
    runUntilIdle();
    EXPECT_TRUE(runtime::runUntil(
        [this] { return shown(QStringLiteral("legacy-migration-members-screen")) == 0; }));
    EXPECT_NE(textItem("2 of 3 members"), nullptr) << "the form shows the new choice";

    const QString members = QStringLiteral("legacy-migration-members-screen");
    // The page is opened again for each further way back: first the navigation button, then the
    // screen's own goBack(), which gives true when it popped the page and false when the form is
    // already on top.
    click(QStringLiteral("legacy-migration-group-0-select-members"));
    ASSERT_EQ(shown(members), 1);
    click(QStringLiteral("app-shell-navigation-back"));
    EXPECT_EQ(shown(members), 0) << "the back button pops it";
    click(QStringLiteral("legacy-migration-group-0-select-members"));
    ASSERT_TRUE(goBack());
    EXPECT_EQ(shown(members), 0);
    EXPECT_FALSE(goBack()) << "the form was on top";
}

TEST_F(LegacyMigrationScreenTest, AControllerThatRefusesTheFlipLeavesTheSwitchAsItWas) {
    auto excludedGroup = app_logic::testing::excluded(app_logic::testing::copyGroup("x", 2));
    preview({homeAndWork()[0], excludedGroup});
    showScreen();
    QQuickItem* excludedSwitch = scope->item(QStringLiteral("legacy-migration-group-1"));
    ASSERT_FALSE(excludedSwitch->isEnabled());

    // Goes round the disabled switch, which a click could not get past. The switch must still show
    // the store's state and not the requested one.
    model.toggleGroup(QStringLiteral("x"));
    runUntilIdle();

    EXPECT_FALSE(excludedSwitch->property("checked").toBool());
    EXPECT_NE(textItem("You can’t move this group because you were excluded during migration. "
                       "Ask a member to invite you to join."),
              nullptr);
}

TEST_F(LegacyMigrationScreenTest, WhileExecutingNothingCanBeChanged) {
    preview(homeAndWork());
    // Started without a queued answer and held in a local task, so the store stays in executing
    // while the screen is checked.
    auto executing = store->primary();
    runUntilIdle();
    ASSERT_TRUE(std::holds_alternative<State::Executing>(store->state().value));
    showScreen();

    EXPECT_FALSE(scope->item(QStringLiteral("legacy-migration-group-0"))->isEnabled());
    EXPECT_FALSE(scope->item(QStringLiteral("legacy-migration-group-1"))->isEnabled());
    EXPECT_FALSE(scope->item(kContact)->isEnabled());
    EXPECT_EQ(shown(kPrimary), 0);
    EXPECT_EQ(shown(kRetry), 0);
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-group-0-select-members")), 0);

    // Answers the open execution and runs it out, so the task ends within the test rather than
    // being dropped unfinished.
    client->executions.answer(LegacyMigrationClientError::unexpected);
    runToCompletion(std::move(executing));
}

TEST_F(LegacyMigrationScreenTest, InProgressContinuesWithTheProgressInThePrimaryColour) {
    preview(homeAndWork());
    // The controller follows an execution in progress at once, so `inProgress` stands only when
    // the host hands it over (a resumed migration between two answers).
    model.setState(State::inProgress(*store->state().loaded(),
                                     {.completedGroupCount = 1, .totalGroupCount = 2}));
    showScreen();

    QQuickItem* primary = scope->item(kPrimary);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->property("text").toString(), "Continue migration");
    EXPECT_TRUE(primary->isEnabled());
    QQuickItem* progress = textItem("1 of 2 groups done.");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->property("color").value<QColor>(),
              testing::themeColor(progress, "text.primary"));
    // If the theme gave both colours the same value, the check above could not tell them apart.
    EXPECT_NE(testing::themeColor(progress, "text.primary"),
              testing::themeColor(progress, "text.secondary"));
    EXPECT_TRUE(scope->item(kContact)->isEnabled());
    scope->snapshotEachLook(QStringLiteral("in-progress"));

    // The state was handed to the model alone and the store is still ready, so the click is judged
    // by the callback and not by a state that follows.
    click(kPrimary);
    EXPECT_EQ(calls, std::vector<std::string>{"primary"});
}

TEST_F(LegacyMigrationScreenTest, CompleteListsWhoStillHasToJoinAndCopiesTheirInstructions) {
    preview(homeAndWork());
    // 2 of 2 makes the answer complete, so a single execution ends the migration.
    execute(executionAt(2, 2));
    ASSERT_TRUE(std::holds_alternative<State::Complete>(store->state().value));
    showScreen(480, 1100);

    EXPECT_EQ(shown(QStringLiteral("app-shell-legacy-migration-pending-members-0")), 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-legacy-migration-pending-members-1")), 1);
    EXPECT_EQ(shown(QStringLiteral("legacy-migration-group-0")), 0);
    EXPECT_EQ(textItem("Choose the groups to move from Drevoy. Each group becomes a workspace in "
                       "Quorla."),
              nullptr);
    // The expected order from top to bottom. The members of Home joined in the same second, so the
    // key decides and upper-case Zed stands above amy, the reverse of their order in the group.
    const std::vector<qreal> order = {
        topOf("All done. The moved groups will appear as workspaces shortly."),
        topOf("Waiting to join Home"),
        topOf("name Zed"),
        topOf("name amy"),
        topOf("Waiting to join Work"),
        topOf("Close"),
        topOf("Migration ID: m1"),
        topOf("Contact support")};
    for (std::size_t index = 0; index < order.size(); ++index) {
        // A text that is not shown gives -1. Without this check a missing first item would go
        // unnoticed, because the next one would still compare as lower on the screen.
        EXPECT_GE(order[index], 0) << index;
        if (index > 0) {
            EXPECT_GT(order[index], order[index - 1]) << index;
        }
    }
    scope->snapshotEachLook(QStringLiteral("complete"));

    // Puts a known text on the clipboard, so a click that copied nothing cannot pass because of
    // what was there before.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    click(QStringLiteral("app-shell-legacy-migration-pending-members-share-0"));
    const QString copied = QGuiApplication::clipboard()->text();
    // The clipboard must hold exactly the presentation's share text, so the screen adds nothing of
    // its own to it.
    EXPECT_EQ(copied.toStdString(), model.presentation().pendingGroups[0].shareText);
    EXPECT_TRUE(copied.contains(QStringLiteral("“Home”"))) << copied.toStdString();
    // The text for Work replaces the one for Home on the clipboard, which shows that each button
    // copies its own group's text.
    click(QStringLiteral("app-shell-legacy-migration-pending-members-share-1"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("“Work”")));
    EXPECT_TRUE(calls.empty()) << "sharing tells the host nothing";

    click(kClose);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

TEST_F(LegacyMigrationScreenTest, AReadyStateWithoutGroupsSaysSoAndCannotStart) {
    // An empty preview still ends in ready, with a loaded state of zero groups, so the form is
    // shown and not the error view.
    preview({});
    showScreen();

    EXPECT_NE(textItem("This migration link has no groups to move. Choose them again in Drevoy "
                       "and create a new link."),
              nullptr);
    EXPECT_FALSE(scope->item(kPrimary)->isEnabled());
    // The button is there but disabled, so the click must not reach the callback.
    click(kPrimary);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LegacyMigrationScreenTest, ArabicLaysTheFormOutRightToLeft) {
    preview(homeAndWork());
    showScreen();
    // The starting look runs left to right, so the check after the switch shows a real change.
    EXPECT_FALSE(isLayoutMirrored(scope->item(kScreen)));

    // The look is picked by its index, so this test relies on the third entry being a
    // right-to-left one.
    scope->setLook(testing::kSnapshotLooks[2]);
    runUntilIdle();

    EXPECT_TRUE(isLayoutMirrored(scope->item(kScreen)));
    // A group row is checked as well, since the mirroring has to reach the items inside the screen
    // and not just its container.
    EXPECT_TRUE(isLayoutMirrored(scope->item(QStringLiteral("legacy-migration-group-0"))));
}

}  // namespace legacy_migration_screen_test
}  // namespace quorla::ui
