/*
 * Feeds notification taps and workspace updates to a notification store and checks the routes it
 * opens, the workspaces it selects and the analytics it sends. A tap is resolved against the last
 * update, which carries the loaded workspaces and the IDs of all known ones; what cannot be
 * settled yet stays pending until a later update. Task reads, workspace reads and workspace
 * selections are answered by the harness, either in advance or while the call waits. The start
 * helpers leave the store suspended at such a call so that another tap or update can come in
 * between.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/testing/NotificationStoreHarness.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace notification_store_taps_test {

using app_logic::NotificationAnalyticsEvent;
using app_logic::NotificationTapLocalState;
using app_logic::NotificationTapResponse;
using app_logic::NotificationTapTask;
using app_logic::NotificationTapWorkspace;
using app_logic::Route;
using app_logic::TaskListRoute;
using app_logic::TaskRoute;
using Harness = testing::NotificationStoreHarness;

// Adds the route version to a payload taken by value. emplace() does not replace an existing key,
// so a version given by the caller would be kept.
NotificationTapResponse tap(std::string identifier, std::map<std::string, std::string> payload) {
    payload.emplace("routeVersion", "1");
    return {.identifier = std::move(identifier), .data = std::move(payload)};
}

NotificationTapResponse taskTap(std::string identifier, const std::string& workspaceID,
                                const std::string& listID, const std::string& taskID) {
    return tap(std::move(identifier), {{"routeKind", "TASK"},
                                       {"workspaceId", workspaceID},
                                       {"listId", listID},
                                       {"taskId", taskID}});
}

// Makes a loaded workspace with one list and no tasks, so a tap on a task in it has to read that
// task.
NotificationTapWorkspace workspaceWithList(const std::string& workspaceID,
                                           const std::string& listID) {
    return {.id = workspaceID, .lists = {listID}, .tasks = {}};
}

// The fallback route. It names no workspace, even when the store has a current one, and is
// expected for a home tap, an unreadable payload and a task whose workspace is not loaded yet.
const Route kFirstListOfNoWorkspace =
    TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = std::nullopt};

// Returns while receive() may still be waiting for a read or a selection. The response is moved
// into the task, which needs it after this function has returned.
runtime::TaskHandle<> startReceiving(Harness& h, NotificationTapResponse response) {
    return runtime::spawn(
        [store = h.store, response = std::move(response)] { return store->receive(response); });
}

runtime::TaskHandle<> startUpdate(Harness& h, NotificationTapLocalState state,
                                  std::vector<std::string> known) {
    return runtime::spawn([store = h.store, state = std::move(state), known = std::move(known)] {
        return store->update(state, known, rpc_contract::BootstrapLocale::en);
    });
}

// Finishes the update before returning, so any answers it needs must be given beforehand.
// startUpdate() is for updates that have to be watched while they wait.
void update(Harness& h, NotificationTapLocalState state, std::vector<std::string> known) {
    runtime::runToCompletion(
        h.store->update(std::move(state), std::move(known), rpc_contract::BootstrapLocale::en));
}

TEST(NotificationStoreTapsTest, OneNotificationTappedTwiceNavigatesOnce) {
    Harness h;
    // Nothing is pending: the update decides nothing and calls nothing.
    update(h, {.currentWorkspaceId = "w1", .workspaces = {workspaceWithList("w1", "l1")}}, {"w1"});
    ASSERT_TRUE(h.routes.empty());

    // Both taps carry the identifier "n1", so the second is taken as a repeat: one route and one
    // analytics event for two calls.
    for (int each = 0; each < 2; ++each) {
        runtime::runToCompletion(h.store->receive(tap("n1", {{"routeKind", "HOME"}})));
    }

    EXPECT_EQ(h.routes, std::vector<Route>{kFirstListOfNoWorkspace});
    EXPECT_EQ(h.analytics->events.size(), 1U);
    // The update passed the English locale the harness starts with, so it brought no locale change
    // and no registration.
    EXPECT_EQ(h.registrations.count(), 0U);
}

TEST(NotificationStoreTapsTest, AnUnreadablePayloadOpensTheFirstListAndReportsAFailure) {
    Harness h;
    update(h, {.currentWorkspaceId = "w1", .workspaces = {workspaceWithList("w1", "l1")}}, {"w1"});

    // Built without tap(), which would add version "1". The payload has version "2" and no route
    // kind, and the tap still navigates but is reported as failed.
    runtime::runToCompletion(
        h.store->receive({.identifier = "n1", .data = {{{"routeVersion", "2"}}}}));

    EXPECT_EQ(h.routes, std::vector<Route>{kFirstListOfNoWorkspace});
    EXPECT_EQ(
        h.analytics->events,
        (std::vector<NotificationAnalyticsEvent>{{NotificationAnalyticsEvent::Action::opened,
                                                  NotificationAnalyticsEvent::Result::failed}}));
}

TEST(NotificationStoreTapsTest, ANewerTapDuringTheWorkspaceSelectionIsTheOnlyOneToNavigate) {
    Harness h;
    update(h,
           {.currentWorkspaceId = "w1",
            .workspaces = {workspaceWithList("w1", "l1"), workspaceWithList("w2", "l2")}},
           {"w1", "w2"});

    // The task is in "w2" while "w1" is current, so the tap needs two steps before it can
    // navigate: read the task, then select the workspace. The test holds it at the second.
    const auto first = startReceiving(h, taskTap("n1", "w2", "l2", "t2"));
    ASSERT_TRUE(runtime::runUntil([&] { return h.taskReads.waiting() == 1; }));
    h.taskReads.answer(NotificationTapTask{.id = "t2", .listId = "l2", .commentIds = {}});
    ASSERT_TRUE(runtime::runUntil([&] { return h.workspaceSelections.waiting() == 1; }));
    EXPECT_EQ(std::get<0>(h.workspaceSelections.calls().front()), "w2");
    EXPECT_TRUE(h.routes.empty());

    // The second tap stays in the current workspace and needs no selection, so with its task
    // answer ready it completes while the first still waits.
    h.taskReads.answer(NotificationTapTask{.id = "t1", .listId = "l1", .commentIds = {}});
    runtime::runToCompletion(h.store->receive(taskTap("n2", "w1", "l1", "t1")));
    // Released after the newer tap has navigated. The first tap resumes here and must notice that
    // it was overtaken, or it would add a route to "t2".
    h.workspaceSelections.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return first.isFinished(); }));

    const Route firstTask =
        TaskRoute{.taskId = "t1", .listId = "l1", .workspaceId = "w1", .commentId = {}};
    EXPECT_EQ(h.routes, std::vector<Route>{firstTask});
    // Both taps are reported, though just the newer one navigated.
    EXPECT_EQ(h.analytics->events.size(), 2U);
}

TEST(NotificationStoreTapsTest, AWorkspaceKnownButNotLoadedIsSelectedAndItsUpdateNavigates) {
    Harness h;
    update(h, {.currentWorkspaceId = "w1", .workspaces = {workspaceWithList("w1", "l1")}},
           {"w1", "w2"});

    // "w2" is known but not among the loaded workspaces. The tap therefore selects it and shows
    // the fallback list without reading the task.
    h.workspaceSelections.answer();
    runtime::runToCompletion(h.store->receive(taskTap("n1", "w2", "l2", "t2")));
    EXPECT_EQ(h.taskReads.count(), 0U);
    EXPECT_EQ(h.routes, std::vector<Route>{kFirstListOfNoWorkspace});
    ASSERT_EQ(h.workspaceSelections.count(), 1U);
    EXPECT_EQ(std::get<0>(h.workspaceSelections.calls().front()), "w2");

    h.taskReads.answer(NotificationTapTask{.id = "t2", .listId = "l2", .commentIds = {}});
    // Now "w2" is loaded and current, so the pending tap is resumed: it reads the task and opens
    // it without selecting the workspace again.
    update(h,
           {.currentWorkspaceId = "w2",
            .workspaces = {workspaceWithList("w1", "l1"), workspaceWithList("w2", "l2")}},
           {"w1", "w2"});

    EXPECT_EQ(h.taskReads.count(), 1U);
    EXPECT_EQ(
        h.routes,
        (std::vector<Route>{
            kFirstListOfNoWorkspace,
            TaskRoute{.taskId = "t2", .listId = "l2", .workspaceId = "w2", .commentId = {}}}));
    EXPECT_EQ(h.workspaceSelections.count(), 1U);
    // One tap gives one analytics event, although it led to two routes.
    EXPECT_EQ(h.analytics->events.size(), 1U);
}

TEST(NotificationStoreTapsTest, WithNothingKnownATapWaitsForTheFirstWorkspaces) {
    Harness h;
    // No update has come yet, so the store cannot tell whether "w3" exists. It keeps the tap
    // without reading or navigating, and receive() still completes.
    runtime::runToCompletion(
        h.store->receive(tap("n1", {{"routeKind", "WORKSPACE"}, {"workspaceId", "w3"}})));
    EXPECT_EQ(h.workspaceReads.count(), 0U);
    EXPECT_TRUE(h.routes.empty());

    const NotificationTapLocalState loaded{.currentWorkspaceId = "w1",
                                           .workspaces = {workspaceWithList("w1", "l1")}};
    // "w3" is known but not loaded, so this update takes up the pending tap and waits at the
    // workspace read.
    const auto first = startUpdate(h, loaded, {"w1", "w3"});
    ASSERT_TRUE(runtime::runUntil([&] { return h.workspaceReads.waiting() == 1; }));
    // A second update while the workspace is read starts no second read.
    const auto second = startUpdate(h, loaded, {"w1", "w3"});
    ASSERT_TRUE(runtime::runUntil([&] { return second.isFinished(); }));
    EXPECT_EQ(h.workspaceReads.count(), 1U);

    h.workspaceReads.answer(std::optional(workspaceWithList("w3", "l3")));
    // Given before the selection is requested: the store selects "w3" once it has the workspace,
    // and this answer is then waiting for it.
    h.workspaceSelections.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return first.isFinished(); }));

    EXPECT_EQ(std::get<0>(h.workspaceReads.calls().front()), "w3");
    EXPECT_EQ(std::get<0>(h.workspaceSelections.calls().front()), "w3");
    const Route workspace =
        TaskListRoute{.selection = TaskListRoute::FirstList{}, .workspaceId = "w3"};
    EXPECT_EQ(h.routes, std::vector<Route>{workspace});
}

}  // namespace notification_store_taps_test
}  // namespace quorla::app_composition
