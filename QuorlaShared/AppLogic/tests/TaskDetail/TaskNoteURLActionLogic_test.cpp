/*
 * Checks that opening a note's address awaits the given opener and reports `opened` when it
 * finishes, or `unavailable` when it throws, without letting the exception out.
 */
#include "AppLogic/TaskDetail/TaskNoteURLActionLogic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

TEST(TaskNoteURLActionLogicTest, AnOpenerThatThrowsLeavesTheAddressUnavailable) {
    std::vector<std::string> asked;
    const TaskNoteURLOpener opens = [&](std::string address) -> QCoro::Task<void> {
        asked.push_back(std::move(address));
        co_return;
    };
    const TaskNoteURLOpener fails = [](std::string) -> QCoro::Task<void> {
        throw std::runtime_error("no browser");
        // Never reached, but it makes the lambda a coroutine, so the exception surfaces when the
        // task is awaited and not at the call.
        co_return;
    };

    EXPECT_EQ(runtime::runToCompletion(TaskNoteURLActionLogic::open("https://a.example", opens)),
              TaskNoteURLActionResult::opened);
    EXPECT_EQ(runtime::runToCompletion(TaskNoteURLActionLogic::open("https://a.example", fails)),
              TaskNoteURLActionResult::unavailable);
    // Only the first opener records, so one entry shows it was asked exactly once.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://a.example"}));
}

}  // namespace
}  // namespace quorla::app_logic
