/*
 * Checks how a task detail store turns its task, comments and workspace members into the data a
 * view draws. viewData takes a function that words a user, and the tests pass one that spells out
 * its arguments, so the expected strings show which facts the store supplied. Some tests hand a
 * task straight to a store that was not started, which needs no read; those about comments and
 * departing rows start the store, because they depend on its queries or writes.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using namespace std::chrono_literals;

// Every fact the store hands over, in one text: "id|name|self|gone".
std::string factsLabel(std::optional<std::string> userID, std::optional<std::string> displayName,
                       bool isSignedInUser, bool hasNoMembership) {
    // A missing value becomes "-", so an unknown name and an empty one give different texts.
    return userID.value_or("-") + "|" + displayName.value_or("-") + "|" +
           (isSignedInUser ? "self" : "other") + "|" + (hasNoMembership ? "gone" : "member");
}

domain::Subtask subtaskWith(std::string id, std::string orderKey, bool completed) {
    // The id is copied and not moved because the text below is built from it as well.
    return {.completed = completed,
            .id = {id},
            .orderKey = {std::move(orderKey)},
            .text = {"text " + id},
            .textReadingJa = std::nullopt};
}

// "t1" assigned to the member "u1" (the signed-in user, shown as "Owner") and to "u9", who left.
domain::Task assignedTask(std::string id = "t1") {
    domain::Task task = testTask(std::move(id), "l2");
    // Assignees and subtasks are listed out of their display order on purpose, so the tests can
    // tell what viewData sorts from what it passes on.
    task.assigneeUserIds = {{"u9"}, {"u1"}};
    task.subtasks = {subtaskWith("s2", "c", true), subtaskWith("s1", "b", false),
                     subtaskWith("s3", "d", false)};
    task.attachments = {{.byteSize = 2048,
                         .contentHash = {"hash"},
                         .createdAt = {.seconds = 1, .nanoseconds = 0},
                         .fileName = {"plan.pdf"},
                         .id = {"a1"},
                         .mimeType = {"application/pdf"},
                         .objectKey = {"key"}}};
    return task;
}

class TaskDetailStoreViewDataTest : public ::testing::Test {
protected:
    TaskDetailStoreViewDataTest()
        : harness_({listOf("l1", "a"), listOf("l2", "b")}, {testTask("t1", "l2")}) {}

    testing::TaskDetailStoreHarness harness_;
};

TEST_F(TaskDetailStoreViewDataTest, TheViewShowsTheTaskAsStoredWithEveryUserLabelled) {
    // The store is not started: applyTask supplies the task, and with no comment query running the
    // comments come out empty.
    const auto store = harness_.makeStore();
    store->applyTask(assignedTask());

    const auto data = store->viewData(factsLabel);

    ASSERT_TRUE(data);
    EXPECT_EQ(data->id, "t1");
    EXPECT_EQ(data->title, "Task");
    EXPECT_FALSE(data->completed);
    EXPECT_FALSE(data->pinned);
    EXPECT_EQ(data->message, "");
    // Sorted by order key "b", "c", "d", although the task lists "s2" first. The completed "s2"
    // keeps its place in the middle.
    EXPECT_EQ(data->subtasks, (std::vector<app_logic::TaskDetailSubtask>{
                                  {.id = "s1", .text = "text s1", .completed = false},
                                  {.id = "s2", .text = "text s2", .completed = true},
                                  {.id = "s3", .text = "text s3", .completed = false}}));
    EXPECT_EQ(data->attachments,
              (std::vector<app_logic::TaskDetailAttachment>{{.id = "a1",
                                                             .fileName = "plan.pdf",
                                                             .mimeType = "application/pdf",
                                                             .byteSize = 2048}}));
    // A former member who is still assigned stays a candidate, marked as not current, so the
    // assignment can be seen and removed.
    EXPECT_EQ(data->assigneeCandidates,
              (std::vector<app_logic::TaskDetailAssigneeCandidate>{
                  {.id = "u1", .displayName = "u1|Owner|self|member", .isCurrentMember = true},
                  {.id = "u9", .displayName = "u9|-|other|gone", .isCurrentMember = false}}));
    // The labels keep the task's own assignee order, "u9" before "u1", unlike the candidates
    // above.
    EXPECT_EQ(data->assigneeLabels,
              (std::vector<std::string>{"u9|-|other|gone", "u1|Owner|self|member"}));
    // The creator "u" of the fixture task is no member of the workspace, so it has no name and is
    // labelled as gone.
    EXPECT_EQ(data->createdByLabel, "u|-|other|gone");
    EXPECT_TRUE(data->comments.empty());
}

// "u9" was a candidate only through its assignment; with "u1" alone assigned, it drops out. The
// test also covers the note, completion and pin values that the test above leaves at their
// defaults.
TEST_F(TaskDetailStoreViewDataTest, AFormerMemberLeavesTheCandidatesOnceUnassigned) {
    const auto store = harness_.makeStore();
    domain::Task task = assignedTask();
    task.assigneeUserIds = {{"u1"}};
    task.note = domain::TaskNote{"Bring it"};
    task.status = domain::TaskStatus::completed;
    task.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
    store->applyTask(task);

    const auto data = store->viewData(factsLabel);

    ASSERT_TRUE(data);
    ASSERT_EQ(data->assigneeCandidates.size(), 1U);
    EXPECT_EQ(data->assigneeCandidates[0].id, "u1");
    EXPECT_EQ(data->message, "Bring it");
    EXPECT_TRUE(data->completed);
    EXPECT_TRUE(data->pinned);
}

// The label is absent altogether, which differs from a creator who left: that one still gets a
// label, as "u" does above.
TEST_F(TaskDetailStoreViewDataTest, ATaskMadeByTheServiceNamesNoCreator) {
    const auto store = harness_.makeStore(std::nullopt, std::nullopt, "lmt_welcome");
    store->applyTask(assignedTask("lmt_welcome"));

    const auto data = store->viewData(factsLabel);

    ASSERT_TRUE(data);
    EXPECT_EQ(data->createdByLabel, std::nullopt);
}

TEST_F(TaskDetailStoreViewDataTest, ADepartingSubtaskIsMissingFromTheRowsOnly) {
    harness_.rowDuration = 300ms;
    domain::Task task = testTask("t1", "l2");
    task.subtasks = {subtaskWith("s1", "b", false), subtaskWith("s2", "c", false)};
    // Stored before the store starts, so its first read already has both subtasks.
    harness_.account.receiveTasks({task});
    const auto store = harness_.makeStore("l2");
    runtime::runToCompletion(store->start());

    runtime::runToCompletion(store->toggleSubtask("s1"));

    const auto data = store->viewData(factsLabel);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->subtasks, (std::vector<app_logic::TaskDetailSubtask>{
                                  {.id = "s2", .text = "text s2", .completed = false}}));
    // The departing row is filtered when view data is built. The task keeps both subtasks, so a
    // write begun meanwhile still works on the full list.
    EXPECT_EQ(store->task()->subtasks.size(), 2U);
    // At 300 ms the row is back and the view shows two rows again, although it is still settling.
    harness_.motionClock->advanceBy(300);
    EXPECT_EQ(store->viewData(factsLabel)->subtasks.size(), 2U);
}

TEST_F(TaskDetailStoreViewDataTest, CommentsComeInQueryOrderWithTheirAuthors) {
    const auto store = harness_.makeStore("l2");
    runtime::runToCompletion(store->start());
    for (const std::string text : {"first", "second"}) {
        const domain::TaskComments current = *store->comments();
        ASSERT_TRUE(runtime::runToCompletion(
            harness_.account.controller()->performCommentAction<domain::TaskComments>(
                [current, text](app_logic::CommentActions actions) {
                    return actions.add(current, text);
                })));
        // Each addition starts from the comments the store shows, so the loop waits for the first
        // to arrive before it adds the second.
        ASSERT_TRUE(runtime::runUntil([&] { return *store->comments() != current; }));
    }

    const auto data = store->viewData(factsLabel);

    ASSERT_TRUE(data);
    ASSERT_EQ(data->comments.size(), 2U);
    EXPECT_EQ(data->comments[0].text, "first");
    EXPECT_EQ(data->comments[1].text, "second");
    EXPECT_EQ(data->comments[0].authorLabel, "u1|Owner|self|member");
    EXPECT_TRUE(data->comments[0].isOwn);
    EXPECT_EQ(data->comments[0].createdAt, store->comments()->comments[0].createdAt);
}

// Covers both missing halves in turn: first a ready account without a task, then a task without a
// ready account.
TEST_F(TaskDetailStoreViewDataTest, NoViewWithoutATaskOrAReadyAccount) {
    const auto store = harness_.makeStore();
    EXPECT_EQ(store->viewData(factsLabel), std::nullopt);

    store->applyTask(assignedTask());
    runtime::runToCompletion(harness_.account.controller()->disconnect());
    ASSERT_TRUE(runtime::runUntil([&] { return store->ready() == nullptr; }));

    // The store was never started, so it does not follow the account and keeps the applied task.
    // The missing view is thus due to the account alone.
    EXPECT_TRUE(store->task());
    EXPECT_EQ(store->viewData(factsLabel), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_composition
