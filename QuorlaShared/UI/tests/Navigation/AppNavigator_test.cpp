/*
 * Drives AppNavigator without a scene and checks how URLs and calls become navigation state, when
 * that state notifies, and in which order a task detail's start, finish and leave steps run. The
 * steps come from a script that records when each begins and ends, and that can hold a step,
 * release it or make it fail, so a test can stop the chain halfway and look at the state. Nothing
 * held moves on until it is released and the event loop runs, hence the runUntilIdle() calls
 * between steps and checks. A detail has to be opened before its steps are registered for the same
 * route, and the owner passed along decides whose disappearing counts.
 */
#include "UI/Navigation/AppNavigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include "AppLogic/Navigation/NavigationLogic.h"
#include "AppLogic/testing/Navigation/RoutePrinting.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationLinkPrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Navigation/TaskDetailLifecycleScript.h"

namespace quorla::ui {
namespace app_navigator_test {

using app_logic::AppNavigationState;
using app_logic::InvitationLinkResolution;
using app_logic::Route;
using app_logic::TaskListRoute;
using app_logic::TaskRoute;

const std::string kInvitationOrigin = "https://invite.example.com";
const std::string kMigrationOrigin = "https://migrate.example.com";
// The bundle identifier also serves as a URL scheme, beside the fixed "quorla" scheme.
const std::string kBundle = "app.quorla.Quorla";
// The unpadded base64url text of 32 bytes.
const std::string kToken = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc";
// Holds the three values a migration needs. With only some of them the migration route still
// opens, but without input.
const std::string kGrantFragment = "#grant=g1&migrationId=m1&expiresAt=1700000000";

const Route kTaskA = TaskRoute{.taskId = "A", .listId = "L", .workspaceId = "W"};
const Route kTaskB = TaskRoute{.taskId = "B"};
// Differs from a default TaskListRoute, so a test can tell a navigator that kept its list from one
// that was reset.
const TaskListRoute kOtherList{.selection = TaskListRoute::List{"L2"}, .workspaceId = "W"};

class AppNavigatorTest : public ::testing::Test {
protected:
    // Opens `route` as the detail and registers its lifecycle under `name` ("start <name>",
    // "leave <name>", "finish <name>"); the returned task ends when its start has run.
    QCoro::Task<void> openAndStart(const Route& route, const std::string& name, const void* owner) {
        // Opening comes first, because a start for a route that is not the current detail
        // registers nothing.
        navigator.navigate(route);
        return startRegistered(route, name, owner);
    }

    QCoro::Task<void> startRegistered(const Route& route, const std::string& name,
                                      const void* owner) {
        // The finish step is an ordinary callback and leaves a single event, while start and leave
        // can be suspended and record "begins" and "ends".
        return navigator.startTaskDetail(route, owner, script.finishEditing("finish " + name),
                                         script.step("start " + name),
                                         script.step("leave " + name));
    }

    AppNavigator navigator{TaskListRoute{}};
    // Spies on the fixture's navigator from its construction, so tests either expect a total or
    // subtract a count taken earlier.
    QSignalSpy stateChanges{&navigator, &AppNavigator::stateChanged};
    testing::TaskDetailLifecycleScript script;
    // Owners are told apart by address alone. The two values are equal on purpose of nothing; what
    // counts is that they are two objects.
    const int ownerA = 0;
    const int ownerB = 0;
};

using Events = std::vector<std::string>;

TEST_F(AppNavigatorTest, StartsOnItsTaskListWithNothingConfigured) {
    const AppNavigator fresh(kOtherList);

    EXPECT_EQ(fresh.state(), AppNavigationState{.taskList = kOtherList});
    EXPECT_EQ(fresh.bundleIdentifier(), "");
    EXPECT_EQ(fresh.invitationWebOrigin(), std::nullopt);
    EXPECT_EQ(fresh.legacyMigrationUniversalLinkOrigin(), std::nullopt);
    EXPECT_FALSE(fresh.taskDetailPresented());
    // Without a detail the value is an invalid variant and not an empty route, so QML reads
    // undefined.
    EXPECT_FALSE(fresh.taskDetailValue().isValid());
    EXPECT_EQ(fresh.invitationTokenText(), "");
    EXPECT_EQ(fresh.taskListValue(), RouteValue(kOtherList));
}

TEST_F(AppNavigatorTest, ConfigurationNotifiesOnlyWhenItChanges) {
    QSignalSpy legacyChanges(&navigator, &AppNavigator::legacyMigrationUniversalLinkOriginChanged);
    QSignalSpy invitationChanges(&navigator, &AppNavigator::invitationWebOriginChanged);
    QSignalSpy bundleChanges(&navigator, &AppNavigator::bundleIdentifierChanged);

    // These writes repeat the starting values and must be silent, as must the second round of the
    // loop. The invitation origin ends at 2 because it is set once and then cleared.
    navigator.setBundleIdentifier("");
    navigator.setInvitationWebOrigin(std::nullopt);
    navigator.setLegacyMigrationUniversalLinkOrigin(std::nullopt);
    for (int round = 0; round < 2; ++round) {
        navigator.setBundleIdentifier(kBundle);
        navigator.setInvitationWebOrigin(kInvitationOrigin);
        navigator.setLegacyMigrationUniversalLinkOrigin(kMigrationOrigin);
    }
    navigator.setInvitationWebOrigin(std::nullopt);

    EXPECT_EQ(bundleChanges.count(), 1);
    EXPECT_EQ(invitationChanges.count(), 2);
    EXPECT_EQ(legacyChanges.count(), 1);
    // The configuration is not part of the navigation state, so it has signals of its own and
    // leaves stateChanged alone.
    EXPECT_EQ(stateChanges.count(), 0);
}

TEST_F(AppNavigatorTest, InvitationLinksNeedTheInvitationOrigin) {
    std::vector<InvitationLinkResolution> received;
    navigator.setOnInvitationLink(
        [&received](const InvitationLinkResolution& link) { received.push_back(link); });
    navigator.setBundleIdentifier(kBundle);
    const std::string schemeLink = "quorla://joingroup?code=" + kToken;

    // Even the link in the app's own scheme is refused until the web origin is set; the same text
    // is accepted further down.
    EXPECT_FALSE(navigator.handleOpenURL(schemeLink));
    EXPECT_FALSE(navigator.handleOpenURL(kInvitationOrigin + "/i?code=" + kToken));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(stateChanges.count(), 0);

    navigator.setInvitationWebOrigin(kInvitationOrigin);

    EXPECT_TRUE(navigator.handleOpenURL(schemeLink));
    // The path alone marks an invitation link. Without a code it is still taken and reaches the
    // handler as Invalid, so the app can answer the user.
    EXPECT_TRUE(navigator.handleOpenURL(kInvitationOrigin + "/i"));
    EXPECT_TRUE(navigator.handleOpenURL(kBundle + "://joingroup?code=" + kToken));
    EXPECT_EQ(received, (std::vector<InvitationLinkResolution>{
                            {InvitationLinkResolution::Token{kToken}},
                            {InvitationLinkResolution::Invalid{}},
                            {InvitationLinkResolution::Token{kToken}},
                        }));
    // Invitation links go to the handler only; opening a screen for them is not the navigator's
    // part, so the state stays at its default.
    EXPECT_EQ(navigator.state(), AppNavigationState{});
    EXPECT_EQ(stateChanges.count(), 0);
}

TEST_F(AppNavigatorTest, InvitationLinkIsTakenWithoutAHandler) {
    navigator.setInvitationWebOrigin(kInvitationOrigin);

    // True means that the URL was recognised, not that somebody acted on it. Without a handler the
    // links are taken and have no effect.
    EXPECT_TRUE(navigator.handleOpenURL(kInvitationOrigin + "/i"));
    EXPECT_TRUE(navigator.handleOpenURL(kInvitationOrigin + "/i?code=" + kToken));

    EXPECT_EQ(navigator.state(), AppNavigationState{});
    EXPECT_EQ(stateChanges.count(), 0);
}

TEST_F(AppNavigatorTest, LegacyMigrationLinksOpenTheMigrationWithWhatTheirFragmentGives) {
    navigator.setBundleIdentifier(kBundle);
    navigator.setLegacyMigrationUniversalLinkOrigin(kMigrationOrigin);
    const app_logic::LegacyMigrationInput input{
        .expiresAtUnixSeconds = 1700000000, .grant = "g1", .migrationId = "m1"};
    struct Case {
        std::string url;
        app_logic::LegacyMigrationRoute expected;
    };
    // The fragment counts as a whole or not at all: "#grant=g1" lacks two values, so the route
    // opens with no input, just as it does without a fragment. The web origin and the bundle
    // scheme give the same results.
    const std::vector<Case> cases = {
        {kMigrationOrigin + "/legacy-migration" + kGrantFragment, {input}},
        {kMigrationOrigin + "/legacy-migration#grant=g1", {std::nullopt}},
        {kMigrationOrigin + "/legacy-migration", {std::nullopt}},
        {kBundle + "://legacy-migration" + kGrantFragment, {input}},
        {kBundle + "://legacy-migration#expiresAt=0", {std::nullopt}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.url);
        // A new navigator for each row lets the path be compared as a whole, with exactly one
        // route in it.
        AppNavigator fresh{TaskListRoute{}};
        fresh.setBundleIdentifier(kBundle);
        fresh.setLegacyMigrationUniversalLinkOrigin(kMigrationOrigin);

        EXPECT_TRUE(fresh.handleOpenURL(row.url));

        EXPECT_EQ(fresh.state().path, std::vector<Route>{row.expected});
    }
}

TEST_F(AppNavigatorTest, MigrationUniversalLinkNeedsItsOrigin) {
    // The same URL opens the migration once its origin is set; here it is refused and leaves the
    // state untouched.
    EXPECT_FALSE(navigator.handleOpenURL(kMigrationOrigin + "/legacy-migration" + kGrantFragment));
    EXPECT_EQ(stateChanges.count(), 0);
}

TEST_F(AppNavigatorTest, FirstListLinkMayNameItsListAsList) {
    struct Case {
        std::string url;
        TaskListRoute expected;
    };
    // Of two equal names the first counts. A name without "=" asks for the first list, while
    // "list=" names a list with an empty id. Names are percent-decoded like values, so "li%73t" is
    // "list". "listId" wins over "list" in either order, even without a value, and "view" wins
    // over "list".
    const std::vector<Case> cases = {
        {"quorla://?list=L&workspaceId=W", {TaskListRoute::List{"L"}, "W"}},
        {"quorla://?workspaceId=W&list=L", {TaskListRoute::List{"L"}, "W"}},
        {"quorla://?list=L1&list=L2", {TaskListRoute::List{"L1"}}},
        {"quorla://?list&list=L2", {TaskListRoute::FirstList{}}},
        {"quorla://?list=", {TaskListRoute::List{""}}},
        {"quorla://?list=a%20b%2Bc", {TaskListRoute::List{"a b+c"}}},
        {"quorla://?li%73t=L", {TaskListRoute::List{"L"}}},
        {"quorla://?list", {TaskListRoute::FirstList{}}},
        {"quorla://?workspaceId=W", {TaskListRoute::FirstList{}, "W"}},
        {"quorla://?listId&list=L", {TaskListRoute::FirstList{}}},
        {"quorla://?list=L&listId", {TaskListRoute::FirstList{}}},
        {"quorla://?listId=A&list=L", {TaskListRoute::List{"A"}}},
        {"quorla://?view=today&list=L", {TaskListRoute::Today{}}},
        {"quorla://", {TaskListRoute::FirstList{}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.url);
        // No row expects kOtherList, so a URL that was accepted but changed nothing would fail its
        // row. It also shows that a URL without a workspace clears the old one.
        AppNavigator fresh(kOtherList);

        EXPECT_TRUE(fresh.handleOpenURL(row.url));

        EXPECT_EQ(fresh.state().taskList, row.expected);
    }
}

TEST_F(AppNavigatorTest, RouteURLsOpenTheirRouteAndUnknownOnesAreRefused) {
    EXPECT_TRUE(navigator.handleOpenURL("quorla://search"));
    EXPECT_EQ(navigator.state().path, std::vector<Route>{app_logic::SearchRoute{}});
    EXPECT_EQ(stateChanges.count(), 1);

    // The answer is true although the state is already there: unlike navigate(), handleOpenURL()
    // tells whether the URL was recognised. The count stays at 1.
    EXPECT_TRUE(navigator.handleOpenURL("quorla://search"));
    EXPECT_FALSE(navigator.handleOpenURL("quorla://nowhere"));
    EXPECT_FALSE(navigator.handleOpenURL("https://example.com/search"));
    EXPECT_FALSE(navigator.handleOpenURL("not a url"));
    EXPECT_EQ(stateChanges.count(), 1);

    // A task URL opens the detail and is not pushed on the path.
    EXPECT_TRUE(navigator.handleOpenURL("quorla://task/T?listId=L"));
    EXPECT_EQ(navigator.state().taskDetail, Route(TaskRoute{.taskId = "T", .listId = "L"}));
}

TEST_F(AppNavigatorTest, NavigateAnswersWhetherTheStateChanged) {
    EXPECT_TRUE(navigator.navigate(app_logic::SettingsRoute{}));
    EXPECT_FALSE(navigator.navigate(app_logic::SettingsRoute{}));
    EXPECT_EQ(stateChanges.count(), 1);

    navigator.navigate(kTaskA);
    // From inside the detail, a route is pushed on the detail's own path. The total of 3 is
    // settings, the detail and this push; the two repeated calls add nothing.
    EXPECT_TRUE(navigator.navigateFromTaskDetail(app_logic::SearchRoute{}));
    EXPECT_FALSE(navigator.navigateFromTaskDetail(app_logic::SearchRoute{}));
    EXPECT_EQ(navigator.state().taskDetailPath, std::vector<Route>{app_logic::SearchRoute{}});
    EXPECT_EQ(stateChanges.count(), 3);
}

TEST_F(AppNavigatorTest, CommitsNotifyOnlyRealChanges) {
    // Each of these calls asks for what is already so on a new navigator, and none of them may
    // notify.
    navigator.goBack();
    navigator.dismissTaskDetail();
    navigator.setPath({});
    navigator.setTaskDetailPath({});
    navigator.setTaskDetailPresented(false);
    navigator.showTaskList(TaskListRoute{});
    EXPECT_EQ(stateChanges.count(), 0);

    // A task route does not stay in a written path: search remains there and the task becomes the
    // detail. Both changes arrive in one commit, so there is one notification.
    navigator.setPathValues({RouteValue(app_logic::SearchRoute{}), RouteValue(kTaskA)});

    EXPECT_EQ(navigator.state().path, std::vector<Route>{app_logic::SearchRoute{}});
    EXPECT_EQ(navigator.state().taskDetail, kTaskA);
    EXPECT_EQ(navigator.pathValues(), QList<RouteValue>{RouteValue(app_logic::SearchRoute{})});
    EXPECT_EQ(navigator.taskDetailValue().value<RouteValue>(), RouteValue(kTaskA));
    EXPECT_EQ(stateChanges.count(), 1);
}

TEST_F(AppNavigatorTest, QMLPropertiesReadAndWriteTheState) {
    // The task at the end of the list opens the detail, which gives the detail path written next a
    // detail to belong to.
    ASSERT_TRUE(navigator.setProperty(
        "path", QVariant::fromValue(QList<RouteValue>{RouteValue(app_logic::SettingsRoute{}),
                                                      RouteValue(kTaskA)})));
    ASSERT_TRUE(navigator.setProperty("taskDetailPath", QVariant::fromValue(QList<RouteValue>{
                                                            RouteValue(app_logic::AuthRoute{})})));
    ASSERT_TRUE(navigator.setProperty("listsPresented", true));

    EXPECT_EQ(navigator.property("taskDetail").value<RouteValue>(), RouteValue(kTaskA));
    EXPECT_TRUE(navigator.property("taskDetailPresented").toBool());
    EXPECT_EQ(navigator.property("path").value<QList<RouteValue>>(),
              QList<RouteValue>{RouteValue(app_logic::SettingsRoute{})});
    EXPECT_EQ(navigator.property("taskDetailPath").value<QList<RouteValue>>(),
              QList<RouteValue>{RouteValue(app_logic::AuthRoute{})});
    EXPECT_EQ(navigator.property("taskList").value<RouteValue>(), RouteValue(TaskListRoute{}));
    EXPECT_TRUE(navigator.state().listsPresented);

    // Writing false closes the detail, so its value reads as invalid again. This is how a sheet
    // closed by the user reaches the state.
    ASSERT_TRUE(navigator.setProperty("taskDetailPresented", false));
    ASSERT_TRUE(navigator.setProperty("newWorkspacePresented", true));

    EXPECT_FALSE(navigator.property("taskDetail").isValid());
    EXPECT_TRUE(navigator.state().newWorkspacePresented);
    EXPECT_EQ(navigator.property("invitationToken").toString(), "");
}

TEST_F(AppNavigatorTest, SheetFlagWritesNotifyEveryTime) {
    // The flags differ from the other setters: an equal value notifies too, so four writes give 4
    // although only one changes anything.
    navigator.setListsPresented(false);
    navigator.setListsPresented(true);
    navigator.setListsPresented(true);
    navigator.setNewWorkspacePresented(false);

    EXPECT_TRUE(navigator.listsPresented());
    EXPECT_FALSE(navigator.newWorkspacePresented());
    EXPECT_EQ(stateChanges.count(), 4);
}

TEST_F(AppNavigatorTest, PresentingTheDetailChangesNothingAndClosingItLeavesOnce) {
    auto started = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();
    const int changesBefore = stateChanges.count();

    // True names no route, so it cannot open a detail; with one already open it changes nothing
    // and starts nothing.
    navigator.setTaskDetailPresented(true);
    EXPECT_EQ(navigator.state().taskDetail, kTaskA);
    EXPECT_EQ(stateChanges.count(), changesBefore);

    // The first write closes the detail and uses up its registered steps. The second write and the
    // disappearing find nothing left, so finish and leave run once and the state notifies once.
    navigator.setTaskDetailPresented(false);
    navigator.setTaskDetailPresented(false);
    navigator.taskDetailDidDisappear(&ownerA);
    runtime::runUntilIdle();

    EXPECT_FALSE(navigator.taskDetailPresented());
    EXPECT_EQ(stateChanges.count(), changesBefore + 1);
    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends", "finish A",
                                       "leave A begins", "leave A ends"}));
}

TEST_F(AppNavigatorTest, OnlyTheRegisteredOwnerLeavesByDisappearing) {
    auto started = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();

    // Neither ownerB nor null registered this detail, so their disappearing must not end the
    // editing of ownerA's.
    navigator.taskDetailDidDisappear(&ownerB);
    navigator.taskDetailDidDisappear(nullptr);
    runtime::runUntilIdle();
    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends"}));

    // The first call uses up the registration and the second finds none. The detail stays in the
    // state, because disappearing runs the leave but does not close anything.
    navigator.taskDetailDidDisappear(&ownerA);
    navigator.taskDetailDidDisappear(&ownerA);
    runtime::runUntilIdle();

    EXPECT_EQ(navigator.state().taskDetail, kTaskA);
    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends", "finish A",
                                       "leave A begins", "leave A ends"}));
}

TEST_F(AppNavigatorTest, StartForAnotherRouteRegistersNothing) {
    navigator.navigate(kTaskA);

    // Task A is the current detail, so B's start is refused: its task ends at once, no step runs,
    // and the later dismissal has nothing to leave.
    auto started = startRegistered(kTaskB, "B", &ownerB);
    runtime::runUntilIdle();
    navigator.dismissTaskDetail();
    runtime::runUntilIdle();

    EXPECT_TRUE(started.isReady());
    EXPECT_TRUE(script.events().empty());
}

TEST_F(AppNavigatorTest, OpeningAnotherTaskLeavesTheFirstBeforeTheNextStarts) {
    auto startedA = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();
    script.hold("leave A");
    std::optional<Route> detailWhileFinishing;
    navigator.setTaskDetailPath({app_logic::SearchRoute{}});

    // Registering again for the same detail replaces its steps, so "finish A" never appears in the
    // events below. The new finish step records which detail the state holds at that moment.
    auto startedB = navigator.startTaskDetail(
        kTaskA, &ownerA,
        [this, &detailWhileFinishing] { detailWhileFinishing = navigator.state().taskDetail; },
        script.step("start A again"), script.step("leave A"));
    runtime::runUntilIdle();
    navigator.navigate(kTaskB);
    auto startB = startRegistered(kTaskB, "B", &ownerB);
    runtime::runUntilIdle();

    // The finish step still saw task A, so it runs before the state moves to B and can save
    // against the right task.
    EXPECT_EQ(detailWhileFinishing, kTaskA);
    EXPECT_EQ(navigator.state().taskDetail, kTaskB);
    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends", "start A again begins",
                                       "start A again ends", "leave A begins"}));
    // The state shows B at once, but B's start has to wait until A's leave has ended; otherwise
    // the two tasks' steps would overlap.
    EXPECT_FALSE(startB.isReady());

    script.release("leave A");
    runtime::runUntilIdle();

    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends", "start A again begins",
                                       "start A again ends", "leave A begins", "leave A ends",
                                       "start B begins", "start B ends"}));
    EXPECT_TRUE(startB.isReady());
}

TEST_F(AppNavigatorTest, SecondStartForTheSameDetailDropsTheFirstLeaveAndWaitsForTheFirstStart) {
    // Holding the first start shows that the second registration is accepted right away, while its
    // start step waits in line.
    script.hold("start 1");
    auto first = openAndStart(kTaskA, "1", &ownerA);
    auto second = startRegistered(kTaskA, "2", &ownerB);
    runtime::runUntilIdle();
    EXPECT_EQ(script.events(), Events{"start 1 begins"});

    script.release("start 1");
    runtime::runUntilIdle();
    // ownerA's registration was replaced by ownerB's, so this does nothing and "leave 1" never
    // runs. The dismissal then runs the steps of the second registration only.
    navigator.taskDetailDidDisappear(&ownerA);
    navigator.dismissTaskDetail();
    runtime::runUntilIdle();

    EXPECT_EQ(script.events(),
              (Events{"start 1 begins", "start 1 ends", "start 2 begins", "start 2 ends",
                      "finish 2", "leave 2 begins", "leave 2 ends"}));
}

TEST_F(AppNavigatorTest, DetailClosedBeforeItsStartRunsIsNeverStarted) {
    script.hold("start 1");
    auto first = openAndStart(kTaskA, "1", &ownerA);
    auto second = startRegistered(kTaskA, "2", &ownerA);
    runtime::runUntilIdle();

    // The second registration is current but has not started. Its finish step runs at once, before
    // "start 1" ends; its start is skipped and its leave still runs once the first start is over.
    navigator.dismissTaskDetail();
    script.release("start 1");
    runtime::runUntilIdle();

    EXPECT_EQ(script.events(), (Events{"start 1 begins", "finish 2", "start 1 ends",
                                       "leave 2 begins", "leave 2 ends"}));
    // The skipped start still completes its task, so nobody waiting for it hangs.
    EXPECT_TRUE(second.isReady());
}

TEST_F(AppNavigatorTest, FailingStartOrLeaveDoesNotBreakTheChain) {
    // A failing step records "begins" without "ends". Finish and leave of A still run after the
    // failed start, and B starts after the failed leave.
    script.fail("start A");
    script.fail("leave A");
    auto startedA = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();
    navigator.navigate(kTaskB);
    auto startedB = startRegistered(kTaskB, "B", &ownerB);
    runtime::runUntilIdle();

    EXPECT_TRUE(startedA.isReady());
    // The failure is kept inside the chain; whoever awaits the start gets no exception.
    EXPECT_NO_THROW(runtime::runToCompletion(std::move(startedA)));
    EXPECT_EQ(script.events(), (Events{"start A begins", "finish A", "leave A begins",
                                       "start B begins", "start B ends"}));
}

TEST_F(AppNavigatorTest, ReturnSelectsTheListAfterTheLeaveAndThenClosesTheDetail) {
    // Gives the main path an entry, so the end state can show that returning closes the detail but
    // keeps the path.
    navigator.navigate(app_logic::SearchRoute{});
    auto started = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();
    script.hold("leave A");

    auto returned = navigator.returnFromTaskDetail(kOtherList, kTaskA, script.selectList("select"));
    runtime::runUntilIdle();
    EXPECT_EQ(script.events(),
              (Events{"start A begins", "start A ends", "finish A", "leave A begins"}));
    // While the leave is pending the detail stays in the state. The list is selected after the
    // leave, and only then do the task list and the closed detail appear together.
    EXPECT_EQ(navigator.state().taskDetail, kTaskA);

    script.release("leave A");
    runtime::runUntilIdle();

    EXPECT_TRUE(returned.isReady());
    EXPECT_EQ(script.events(),
              (Events{"start A begins", "start A ends", "finish A", "leave A begins",
                      "leave A ends", "select begins", "select ends"}));
    EXPECT_EQ(navigator.state(),
              (AppNavigationState{.taskList = kOtherList, .path = {app_logic::SearchRoute{}}}));
}

// The detail is replaced while the return waits for the leave, or for the list's selection.
TEST_F(AppNavigatorTest, ReturnWhoseDetailIsReplacedMeanwhileLeavesTheStateAlone) {
    // These are the two points where the return waits, and after each it has to check again that
    // its detail is still the current one.
    for (const std::string held : {"leave A", "select"}) {
        SCOPED_TRACE(held);
        AppNavigator fresh{TaskListRoute{}};
        testing::TaskDetailLifecycleScript each;
        fresh.navigate(kTaskA);
        auto started = fresh.startTaskDetail(kTaskA, &ownerA, each.finishEditing("finish A"),
                                             each.step("start A"), each.step("leave A"));
        runtime::runUntilIdle();
        each.hold(held);
        auto returned = fresh.returnFromTaskDetail(kOtherList, kTaskA, each.selectList("select"));
        runtime::runUntilIdle();

        fresh.navigate(kTaskB);
        // Taken after B has opened and before the return goes on, so that any later write by the
        // return would show as a difference.
        const AppNavigationState replaced = fresh.state();
        each.release(held);
        runtime::runUntilIdle();

        EXPECT_TRUE(returned.isReady());
        EXPECT_EQ(fresh.state(), replaced);
        const Events selectedToo = {"start A begins", "start A ends", "finish A",
                                    "leave A begins", "leave A ends", "select begins",
                                    "select ends"};
        // Held at "select", the selection has already begun and runs to its end. Held at "leave
        // A", the detail is replaced before the selection, which is then skipped, so the last two
        // events are missing.
        EXPECT_EQ(each.events(), held == "select"
                                     ? selectedToo
                                     : Events(selectedToo.begin(), selectedToo.end() - 2));
    }
}

TEST_F(AppNavigatorTest, ReturnFromAnotherDetailDoesNothing) {
    auto started = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();

    // The route given is not the current detail, so the return ends at once: no finish, no leave,
    // no selection and no new list.
    auto returned = navigator.returnFromTaskDetail(kOtherList, kTaskB, script.selectList("select"));
    runtime::runUntilIdle();

    EXPECT_TRUE(returned.isReady());
    EXPECT_EQ(navigator.state().taskDetail, kTaskA);
    EXPECT_EQ(script.events(), (Events{"start A begins", "start A ends"}));
}

TEST_F(AppNavigatorTest, FinishingBeforeAWorkspaceChangeWaitsForTheLeave) {
    script.hold("leave A");
    auto started = openAndStart(kTaskA, "A", &ownerA);
    runtime::runUntilIdle();

    auto finished = navigator.finishTaskDetailBeforeChangingWorkspace();
    runtime::runUntilIdle();
    // The caller may change the workspace only after this task ends, so it must not be ready while
    // the leave is held.
    EXPECT_FALSE(finished.isReady());

    script.release("leave A");
    runtime::runUntilIdle();

    EXPECT_TRUE(finished.isReady());
    // The steps have run but the detail is not closed; this call leaves the state as it is.
    EXPECT_EQ(navigator.state().taskDetail, kTaskA);
    EXPECT_EQ(script.events().back(), "leave A ends");
}

TEST_F(AppNavigatorTest, CompletingAnAccountLinkGoesBackOnlyFromTheLinkScreen) {
    struct Case {
        const char* name;
        AppNavigationState state;
        AppNavigationState expected;
    };
    const Route auth = app_logic::AuthRoute{};
    const Route search = app_logic::SearchRoute{};
    // Only the topmost layer is looked at, and a sheet lies over the detail, which lies over the
    // main path. With a sheet open just the sheet closes and the auth route below stays; with a
    // detail open the main path is not touched.
    const std::vector<Case> cases = {
        {"empty stacks", {}, {}},
        {"another route on top",
         {.taskList = {}, .path = {auth, search}},
         {.taskList = {}, .path = {auth, search}}},
        {"auth on the main stack",
         {.taskList = {}, .path = {search, auth}},
         {.taskList = {}, .path = {search}}},
        {"auth on the detail's stack",
         {.taskList = {}, .path = {auth}, .taskDetail = kTaskA, .taskDetailPath = {auth}},
         {.taskList = {}, .path = {auth}, .taskDetail = kTaskA}},
        {"auth on the main stack under a detail",
         {.taskList = {}, .path = {auth}, .taskDetail = kTaskA},
         {.taskList = {}, .path = {auth}, .taskDetail = kTaskA}},
        {"a sheet over auth",
         {.taskList = {}, .path = {auth}, .newWorkspacePresented = true},
         {.taskList = {}, .path = {auth}}},
        {"the lists sheet over the detail's auth",
         {.taskList = {}, .taskDetail = kTaskA, .taskDetailPath = {auth}, .listsPresented = true},
         {.taskList = {}, .taskDetail = kTaskA, .taskDetailPath = {auth}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AppNavigator fresh{TaskListRoute{}};
        fresh.setPath(row.state.path);
        if (row.state.taskDetail) {
            fresh.navigate(*row.state.taskDetail);
        }
        fresh.setTaskDetailPath(row.state.taskDetailPath);
        fresh.setListsPresented(row.state.listsPresented);
        fresh.setNewWorkspacePresented(row.state.newWorkspacePresented);
        // The state was put together through the setters, so this makes sure that the row starts
        // from what it describes before the call is judged.
        ASSERT_EQ(fresh.state(), row.state);

        fresh.completeAccountLink();

        EXPECT_EQ(fresh.state(), row.expected);
    }
}

TEST_F(AppNavigatorTest, ClearingTheInvitationNeedsItsToken) {
    // Opening the join route stores the token and presents the new workspace sheet in one go.
    navigator.navigate(app_logic::JoinWorkspaceRoute{kToken});
    const int changesBefore = stateChanges.count();

    // A token that is not the stored one changes nothing, so a late answer to an older invitation
    // cannot remove a newer one.
    navigator.clearInvitation("other");
    EXPECT_EQ(navigator.state().invitationToken, kToken);
    EXPECT_EQ(navigator.invitationTokenText().toStdString(), kToken);
    EXPECT_EQ(stateChanges.count(), changesBefore);

    // The first call clears the token and the second finds none, hence one notification. The sheet
    // stays open, because clearing the invitation does not dismiss it.
    navigator.clearInvitation(kToken);
    navigator.clearInvitation(kToken);

    EXPECT_EQ(navigator.state().invitationToken, std::nullopt);
    EXPECT_TRUE(navigator.newWorkspacePresented());
    EXPECT_EQ(stateChanges.count(), changesBefore + 1);
}

}  // namespace app_navigator_test
}  // namespace quorla::ui
