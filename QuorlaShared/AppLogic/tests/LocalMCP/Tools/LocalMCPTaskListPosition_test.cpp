/*
 * Checks taskListSteps(), which merges two reads of one list into a single walk: the places,
 * holding open and completed tasks, and the open tasks in an order of their own. A completed task
 * stays at its place, and an open place takes the next task of the open order. The walk reports
 * the position after each step and, where a read ran out too early, the position to resume from.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPTaskListPosition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

namespace quorla::app_logic {
namespace {

using Ids = std::vector<std::string>;

// The id doubles as the order key, so that positionKey() of the same id names exactly this task's
// position.
domain::Task positionedTask(const std::string& id, bool completed = false) {
    domain::Task task = testing::testTask(id, "l1", id);
    if (completed) {
        task.status = domain::TaskStatus::completed;
    }
    return task;
}

LocalMCPTaskKey positionKey(const std::string& id) {
    return {.orderKey = {id}, .id = {id}, .pinnedAt = std::nullopt};
}

Ids stepIds(const LocalMCPTaskListWalk& walk) {
    Ids ids;
    for (const LocalMCPTaskListStep& step : walk.steps) {
        ids.push_back(step.task.id.value);
    }
    return ids;
}

// One read's rows in both orders: the walk places what they hold and, where a read ran out of rows
// before its order ended, goes on after the last row it read, even one that did not read.
TEST(LocalMCPTaskListPosition, AWalkGoesOnAfterTheLastRowItsReadRanOutAt) {
    // An empty resume means that neither read broke off before its order ended.
    struct Case {
        const char* label;
        // last may lie beyond the tasks held: in the second row the places hold "a" but were read
        // up to "c", so the walk resumes after "c" and does not read the same rows again.
        local_db::ListTaskPage page;
        Ids steps;
        std::optional<LocalMCPTaskListPosition> resume;
    };
    // In the third row, place "a" takes open task "a". Place "b" is open too, but the open read
    // broke off at "x", so the walk stops before "b" and resumes with place "a" and open "x". Had
    // the open order ended instead, "b" would be passed over, as in the last row.
    const std::vector<Case> cases{
        {"both orders ended",
         {.places = {.tasks = {positionedTask("a"), positionedTask("b", true)},
                     .last = positionKey("b"),
                     .ended = true},
          .open = {.tasks = {positionedTask("a")}, .last = positionKey("a"), .ended = true}},
         {"a", "b"},
         std::nullopt},
        {"the places ran out after a row that did not read",
         {.places = {.tasks = {positionedTask("a", true)},
                     .last = positionKey("c"),
                     .ended = false},
          .open = {.tasks = {}, .last = std::nullopt, .ended = true}},
         {"a"},
         LocalMCPTaskListPosition{.place = positionKey("c"), .open = std::nullopt}},
        {"the open tasks ran out at an open place",
         {.places = {.tasks = {positionedTask("a"), positionedTask("b")},
                     .last = positionKey("b"),
                     .ended = true},
          .open = {.tasks = {positionedTask("a")}, .last = positionKey("x"), .ended = false}},
         {"a"},
         LocalMCPTaskListPosition{.place = positionKey("a"), .open = positionKey("x")}},
        {"open tasks left once the places ended follow",
         {.places = {.tasks = {positionedTask("a")}, .last = positionKey("a"), .ended = true},
          .open = {.tasks = {positionedTask("a"), positionedTask("m")},
                   .last = positionKey("m"),
                   .ended = true}},
         {"a", "m"},
         std::nullopt},
        {"an open place without an open task is passed over",
         {.places = {.tasks = {positionedTask("a"), positionedTask("b", true)},
                     .last = positionKey("b"),
                     .ended = true},
          .open = {.tasks = {}, .last = std::nullopt, .ended = true}},
         {"b"},
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        // Starts at the beginning, with a count of 10 that no row reaches, so just the ends of the
        // reads can stop the walk.
        const LocalMCPTaskListWalk walk = taskListSteps(row.page, {}, 10);

        EXPECT_EQ(stepIds(walk), row.steps);
        EXPECT_EQ(walk.resume, row.resume);
    }
}

TEST(LocalMCPTaskListPosition, AWalkStopsAtItsCountWithThePositionAfterEachStep) {
    const local_db::ListTaskPage page{
        .places = {.tasks = {positionedTask("a"), positionedTask("b", true), positionedTask("c")},
                   .last = positionKey("c"),
                   .ended = true},
        .open = {.tasks = {positionedTask("c"), positionedTask("a")},
                 .last = positionKey("a"),
                 .ended = true}};

    const LocalMCPTaskListWalk walk = taskListSteps(page, {}, 2);

    // Place "a" is open and takes "c", the first of the open order; "b" is completed and stays
    // where it is. The third place would take "a", but the count is used up.
    EXPECT_EQ(stepIds(walk), (Ids{"c", "b"}));
    // Stopping at the count is no break in a read, so resume stays empty although a task is left;
    // the last step's position tells where the walk got to.
    EXPECT_FALSE(walk.resume);
    ASSERT_EQ(walk.steps.size(), 2U);
    EXPECT_EQ(walk.steps[0].after,
              (LocalMCPTaskListPosition{.place = positionKey("a"), .open = positionKey("c")}));
    // A completed task uses up a place but no open task, so the open side still stands at "c".
    EXPECT_EQ(walk.steps[1].after,
              (LocalMCPTaskListPosition{.place = positionKey("b"), .open = positionKey("c")}));
}

}  // namespace
}  // namespace quorla::app_logic
