/*
 * Checks how a tapped notification turns into a place in the app, from local task list state to
 * route. NotificationLocalSnapshot::fromLocal reduces the local state to the shown workspace and
 * the known workspace ids, and the tests pass both to NotificationTapState. Its handle method
 * takes a tap and answers with a navigation or with a pending decision that keeps the target. A
 * later retry with a fresher snapshot can resolve that target, so the calls on one
 * NotificationTapState depend on the identifier and pending target left by earlier ones. The last
 * test covers turning a destination into a Route.
 */
#include "AppLogic/Notifications/NotificationTapState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AppLogic/Notifications/NotificationLocalSnapshot.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/Navigation/RoutePrinting.h"

namespace quorla::app_logic {
namespace {

using TapDestination = NotificationTapDestination;
using TapDecision = NotificationTapDecision;
using TapEvent = NotificationAnalyticsEvent;
using testing::listOf;
using testing::readyState;

// Succeeded means that the payload gave a target, not that the app has navigated: the tests expect
// this event for pending decisions too.
const TapEvent kOpenedSucceeded{.action = TapEvent::Action::opened,
                                .result = TapEvent::Result::succeeded};
const TapEvent kOpenedFailed{.action = TapEvent::Action::opened,
                             .result = TapEvent::Result::failed};

// The list is fixed at "l2" and the task at "t1", so tests steer the outcome through the workspace
// alone. The identifier is what marks two responses as the same tap.
NotificationTapResponse taskTapResponse(std::string identifier, std::string workspaceId) {
    return {.identifier = std::move(identifier),
            .data = std::map<std::string, std::string>{{"routeVersion", "1"},
                                                       {"routeKind", "TASK"},
                                                       {"workspaceId", std::move(workspaceId)},
                                                       {"listId", "l2"},
                                                       {"taskId", "t1"}}};
}

// A ready account showing "w1" with lists "l1" and "l2", whose user also belongs to "w2" and "w3".
NotificationLocalSnapshot workspaceSnapshot(const std::string& workspaceId) {
    auto local = readyState("u", workspaceId,
                            {listOf("l1", "a", workspaceId), listOf("l2", "b", workspaceId)});
    // The user's workspaces are set apart from the one being shown, so "w2" is known but has no
    // lists here, which makes a tap on it wait. std::get throws if readyState ever stops returning
    // the ready alternative.
    std::get<local_db::LocalReadyTaskListState>(local.value).user.workspaceIds = {
        {"w1"}, {"w2"}, {"w3"}};
    return NotificationLocalSnapshot::fromLocal(local);
}

// The repeat yields a default transition, with neither a decision nor an analytics event, and
// leaves the pending target of the first call in place.
TEST(NotificationTapStateTest, TheSameResponseTwiceIsHandledOnce) {
    NotificationTapState tapState;
    const auto snapshot = workspaceSnapshot("w1");

    const auto first =
        tapState.handle(taskTapResponse("n1", "w2"), snapshot.state, snapshot.knownWorkspaceIds);
    const auto second =
        tapState.handle(taskTapResponse("n1", "w2"), snapshot.state, snapshot.knownWorkspaceIds);

    EXPECT_EQ(first, (NotificationTapTransition{.decision = TapDecision::pending("w2"),
                                                .analyticsEvent = kOpenedSucceeded}));
    EXPECT_EQ(second, NotificationTapTransition{});
    EXPECT_EQ(tapState.lastResponseIdentifier, "n1");
    ASSERT_TRUE(tapState.pendingTarget);
    EXPECT_EQ(tapState.pendingTarget->workspaceId(), "w2");
}

// Duplicates are recognised against the last identifier only, not a history. After "n1" and then
// "n2", the stored value is "n2", so "n1" counts as new again.
TEST(NotificationTapStateTest, AnOlderResponseAfterAnotherOneIsHandledAgain) {
    NotificationTapState tapState;
    const auto snapshot = workspaceSnapshot("w1");

    (void)tapState.handle(taskTapResponse("n1", "w1"), snapshot.state, snapshot.knownWorkspaceIds);
    (void)tapState.handle(taskTapResponse("n2", "w1"), snapshot.state, snapshot.knownWorkspaceIds);
    const auto again =
        tapState.handle(taskTapResponse("n1", "w1"), snapshot.state, snapshot.knownWorkspaceIds);

    EXPECT_EQ(again.analyticsEvent, kOpenedSucceeded);
    // The payload names task "t1", but the snapshot holds lists without tasks, and the expected
    // destination is the list "l2" in "w1".
    EXPECT_EQ(again.decision, TapDecision::navigate({TapDestination::List{"w1", "l2"}}));
}

TEST(NotificationTapStateTest, APayloadWithoutTargetGoesHomeAndDropsThePendingTarget) {
    NotificationTapState tapState;
    const auto snapshot = workspaceSnapshot("w1");
    (void)tapState.handle(taskTapResponse("n1", "w2"), snapshot.state, snapshot.knownWorkspaceIds);
    ASSERT_TRUE(tapState.pendingTarget);

    // A different identifier is needed here, since a second "n1" would be dropped as a repeat
    // before its payload mattered.
    const auto transition = tapState.handle({.identifier = "n2", .data = std::nullopt},
                                            snapshot.state, snapshot.knownWorkspaceIds);

    EXPECT_EQ(transition, (NotificationTapTransition{
                              .decision = TapDecision::navigate({TapDestination::Home{}}),
                              .analyticsEvent = kOpenedFailed}));
    EXPECT_FALSE(tapState.pendingTarget);
}

// Navigating to "w1" must forget the wait for "w2". Otherwise a later retry could pull the user
// away to the older target, so the retry at the end has to come back empty.
TEST(NotificationTapStateTest, ATapThatNavigatesClearsAnEarlierPendingTarget) {
    NotificationTapState tapState;
    const auto snapshot = workspaceSnapshot("w1");
    (void)tapState.handle(taskTapResponse("n1", "w2"), snapshot.state, snapshot.knownWorkspaceIds);

    const auto transition =
        tapState.handle(taskTapResponse("n2", "w1"), snapshot.state, snapshot.knownWorkspaceIds);

    EXPECT_EQ(transition.decision, TapDecision::navigate({TapDestination::List{"w1", "l2"}}));
    EXPECT_FALSE(tapState.pendingTarget);
    EXPECT_EQ(tapState.retry(snapshot.state, snapshot.knownWorkspaceIds),
              NotificationTapTransition{});
}

// A retry that still lacks the workspace reports pending again and keeps the target, while the one
// that finds it navigates and clears the target. Neither carries an analytics event, because
// handle already reported the tap and a second event would count it twice.
TEST(NotificationTapStateTest, RetryNavigatesOnceTheWorkspaceArrives) {
    NotificationTapState tapState;
    const auto showingW1 = workspaceSnapshot("w1");
    (void)tapState.handle(taskTapResponse("n1", "w2"), showingW1.state,
                          showingW1.knownWorkspaceIds);

    const auto stillWaiting = tapState.retry(showingW1.state, showingW1.knownWorkspaceIds);
    const auto showingW2 = workspaceSnapshot("w2");
    const auto arrived = tapState.retry(showingW2.state, showingW2.knownWorkspaceIds);

    EXPECT_EQ(stillWaiting, (NotificationTapTransition{.decision = TapDecision::pending("w2")}));
    EXPECT_EQ(arrived, (NotificationTapTransition{
                           .decision = TapDecision::navigate({TapDestination::List{"w2", "l2"}})}));
    EXPECT_FALSE(tapState.pendingTarget);
    // The identifier outlives the pending target, so the same response delivered once more after
    // the navigation still counts as a repeat.
    EXPECT_EQ(tapState.lastResponseIdentifier, "n1");
}

// With no ready state there is no workspace to wait for by name, so the decision is pending with
// nullopt instead of "w1". The tap still counts as opened successfully.
TEST(NotificationTapStateTest, BeforeAnySnapshotEveryTargetButHomeWaitsWithoutWorkspace) {
    NotificationTapState tapState;
    const auto notReady =
        NotificationLocalSnapshot::fromLocal(local_db::LocalInitialTaskListState::loading());

    const auto transition =
        tapState.handle(taskTapResponse("n1", "w1"), notReady.state, notReady.knownWorkspaceIds);

    EXPECT_EQ(transition.decision, TapDecision::pending(std::nullopt));
    EXPECT_EQ(transition.analyticsEvent, kOpenedSucceeded);
}

TEST(NotificationLocalSnapshotTest, ReadyStateGivesItsWorkspaceListsInOrderKeyOrder) {
    // "\xF0\x9F\x98\x80" (U+1F600, the surrogate 0xD83D first) sorts before "\xEF\xBD\x81"
    // (U+FF41) in UTF-16 code units but after it in UTF-8; "same" ties are broken by the list
    // identifier's bytes.
    auto local = readyState(
        "u", "w1",
        {listOf("l-emoji", "\xF0\x9F\x98\x80"), listOf("l-b", "same"),
         listOf("l-fullwidth", "\xEF\xBD\x81"), listOf("l-a", "same"), listOf("l-first", "A")});
    // "w3" comes first to show that known ids keep the user's order and are not sorted. It also
    // shows that a workspace can be known without appearing in the snapshot's workspaces, which
    // hold just the current one.
    std::get<local_db::LocalReadyTaskListState>(local.value).user.workspaceIds = {{"w3"}, {"w1"}};

    const auto snapshot = NotificationLocalSnapshot::fromLocal(local);

    EXPECT_EQ(snapshot.state.currentWorkspaceId, "w1");
    ASSERT_EQ(snapshot.state.workspaces.size(), 1U);
    EXPECT_EQ(snapshot.state.workspaces[0].id, "w1");
    // "A" sorts before "same", the tie on "same" puts "l-a" ahead of "l-b", and the emoji's 0xD83D
    // comes before 0xFF41.
    EXPECT_EQ(snapshot.state.workspaces[0].lists,
              (std::vector<std::string>{"l-first", "l-a", "l-b", "l-emoji", "l-fullwidth"}));
    EXPECT_TRUE(snapshot.state.workspaces[0].tasks.empty());
    EXPECT_EQ(snapshot.knownWorkspaceIds, (std::vector<std::string>{"w3", "w1"}));
}

// The noWorkspaces state carries a user who lists "w1", yet that id must not reach
// knownWorkspaceIds: anything short of ready gives the default snapshot.
TEST(NotificationLocalSnapshotTest, StatesThatAreNotReadyGiveAnEmptySnapshot) {
    const std::vector<local_db::LocalInitialTaskListState> states{
        local_db::LocalInitialTaskListState::loading(),
        local_db::LocalInitialTaskListState::noAccount(),
        local_db::LocalInitialTaskListState::noWorkspaces(
            {.id = {"u"}, .personalWorkspaceId = {}, .workspaceIds = {{"w1"}}}),
    };
    for (const auto& state : states) {
        EXPECT_EQ(NotificationLocalSnapshot::fromLocal(state), NotificationLocalSnapshot{});
    }
}

TEST(NotificationTapDestinationTest, DestinationsBecomeRoutes) {
    const TaskListRoute::Selection today = TaskListRoute::Today{};
    const TaskListRoute::Selection list = TaskListRoute::List{"l1"};
    // The field route is expected from route() without an argument, and routeFromSelection from
    // route(currentSelection).
    struct Case {
        const char* name;
        TapDestination destination;
        TaskListRoute::Selection currentSelection;
        Route route;
        Route routeFromSelection;
    };
    // The current selection matters only for a workspace destination under Today, which stays on
    // Today in the new workspace. A selected list such as "l1" is not carried over, so that row
    // falls back to FirstList. Home ignores even Today and names no workspace.
    const std::vector<Case> cases{
        {"workspace under today", TapDestination{TapDestination::Workspace{"w"}}, today,
         TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = "w"},
         TaskListRoute{.selection = TaskListRoute::Today{}, .workspaceId = "w"}},
        {"workspace under a list", TapDestination{TapDestination::Workspace{"w"}}, list,
         TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = "w"},
         TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = "w"}},
        {"list under today", TapDestination{TapDestination::List{"w", "l2"}}, today,
         TaskListRoute{.selection = TaskListRoute::List{"l2"}, .workspaceId = "w"},
         TaskListRoute{.selection = TaskListRoute::List{"l2"}, .workspaceId = "w"}},
        {"task with comment",
         TapDestination{TapDestination::Task{
             .workspaceId = "w", .listId = "l", .taskId = "t", .commentId = "c"}},
         today, TaskRoute{.taskId = "t", .listId = "l", .workspaceId = "w", .commentId = "c"},
         TaskRoute{.taskId = "t", .listId = "l", .workspaceId = "w", .commentId = "c"}},
        {"home under today", TapDestination{TapDestination::Home{}}, today,
         TaskListRoute{.selection = TaskListRoute::FirstList{}},
         TaskListRoute{.selection = TaskListRoute::FirstList{}}},
    };
    // The bindings follow the declaration order of Case, so a field added or moved there has to be
    // matched here.
    for (const auto& [name, destination, currentSelection, route, routeFromSelection] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(destination.route(), route);
        EXPECT_EQ(destination.route(currentSelection), routeFromSelection);
    }
}

}  // namespace
}  // namespace quorla::app_logic
