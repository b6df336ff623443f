/*
 * Checks the window that bounds how long edits may wait before a commit: the first edit opens it,
 * reset closes it, and a generation number tells current wake-ups from outdated ones.
 */
#include "AppLogic/TaskDetail/TaskDetailCommitDeadline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quorla::app_logic {
namespace {

// Holds an absolute time, not a duration: waking at 29999 expects 30000, not 1.
TaskDetailCommitWake sleepUntil(double milliseconds) {
    return {TaskDetailCommitWake::Sleep{milliseconds}};
}

TEST(TaskDetailCommitDeadlineTest, OpensAtTheFirstEditAndDecidesWakeUps) {
    TaskDetailCommitDeadline deadline;

    EXPECT_EQ(deadline.deadlineMilliseconds(), std::nullopt);
    EXPECT_FALSE(deadline.isDue(1e12));
    EXPECT_EQ(deadline.recordEdit(0),
              (TaskDetailCommitWindow{.deadlineMilliseconds = 30000, .generation = 0}));
    // A later edit returns nothing and leaves the deadline at 30000, so continuous typing cannot
    // postpone the commit.
    EXPECT_EQ(deadline.recordEdit(10000), std::nullopt);
    EXPECT_EQ(deadline.deadlineMilliseconds(), 30000);
    EXPECT_EQ(deadline.wake(0, 29999), sleepUntil(30000));
    EXPECT_EQ(deadline.wake(0, 30000), TaskDetailCommitWake{TaskDetailCommitWake::Commit{}});
    EXPECT_FALSE(deadline.isDue(29999));
    EXPECT_TRUE(deadline.isDue(30000));
    EXPECT_EQ(deadline.wake(1, 30000), TaskDetailCommitWake{TaskDetailCommitWake::Stale{}});

    // Moves the generation from 0 to 1, making wake-ups scheduled earlier stale.
    deadline.reset();

    EXPECT_EQ(deadline.wake(0, 40000), TaskDetailCommitWake{TaskDetailCommitWake::Stale{}});
    EXPECT_EQ(deadline.wake(1, 40000), TaskDetailCommitWake{TaskDetailCommitWake::Stale{}})
        << "closed until the next edit";
    EXPECT_EQ(deadline.recordEdit(50000),
              (TaskDetailCommitWindow{.deadlineMilliseconds = 80000, .generation = 1}));
}

TEST(TaskDetailCommitDeadlineTest, GenerationsWrap) {
    TaskDetailCommitDeadline deadline{.firstEditMilliseconds = 5,
                                      .generation = std::numeric_limits<std::uint64_t>::max()};

    // Unsigned overflow takes the maximum to 0, which equals a fresh deadline.
    deadline.reset();

    EXPECT_EQ(deadline, TaskDetailCommitDeadline{});
}

}  // namespace
}  // namespace quorla::app_logic
