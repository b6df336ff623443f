// A data folder that runs full while the app runs: the task typed then is kept in the composer with
// a notice, the cause is in the log once, and the next title typed replaces the kept one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

const std::string kComposer = "app-shell-task-list-create-title";
// Room for the app, its local server and their files, which the test then fills.
constexpr std::int64_t kDataFolderBytes = std::int64_t{96} << 20;

// Whether the composer shows `text`.
bool composerHolds(const std::vector<ProbedItem>& items, const std::string& text) {
    return std::ranges::any_of(items, [&text](const ProbedItem& item) {
        return item.id == kComposer && item.visible && item.text == text;
    });
}

// The lines of `log` that hold `text`.
std::vector<std::string> linesHolding(const std::string& log, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(log);
    for (std::string line; std::getline(stream, line);) {
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(FullDataFolderTest, ATaskThatFindsNoRoomIsToldLoggedOnceAndTheNextTitleReplacesIt) {
    if (!QuorlaProcess::smallDataFoldersAllowed()) {
        GTEST_SKIP() << "only root may give the program a small file system of its own here";
    }
    QuorlaProcess run(
        {.throughRunScript = true, .withoutNetwork = true, .dataFolderBytes = kDataFolderBytes});
    ProbedProgram& program = run.program();
    startWithTasksOnTheServer(run, {"Before"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(run.fillDataFolder());
    addTask(program, "Full one");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return std::ranges::any_of(items,
                                       [](const ProbedItem& item) {
                                           return item.visible &&
                                                  item.text ==
                                                      "Couldn’t save the task. Please try again.";
                                       }) &&
                   composerHolds(items, "Full one");
        },
        kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
    const std::vector<std::string> logged =
        linesHolding(program.errorOutput().toStdString(), "a write to the account database");
    ASSERT_EQ(logged.size(), 1U) << program.errorOutput().toStdString();
    EXPECT_NE(logged.front().find("database or disk is full"), std::string::npos) << logged.front();
    EXPECT_NE(logged.front().find("/task-account-"), std::string::npos) << "names the file";

    // The person types the next title over the one kept.
    ASSERT_TRUE(program.type("Full two"));
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return composerHolds(items, "Full two");
    })) << screenOf(program);

    // With room again, it saves as typed.
    ASSERT_TRUE(run.emptyDataFolder());
    ASSERT_TRUE(program.press("Return"));
    EXPECT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Full two", "Before"});
        },
        kEndToEndStartTimeout))
        << joined(rowTexts(program.items())) << screenOf(program);
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
