// An account database file that no longer reads: kept aside, the account loaded again from the
// server, and the person told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"
#include "Quorla/testing/VirtualDisplay.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
namespace fs = std::filesystem;

// The account database files below `folder` whose names end with `ending`.
std::vector<fs::path> accountFilesEndingWith(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("task-account-") && name.ends_with(ending)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(DamagedDatabaseTest, AFileThatNoLongerReadsIsKeptAsideAndTheAccountComesBackFromTheServer) {
    QuorlaProcess first({.throughRunScript = true, .withoutNetwork = true});
    startWithTasksOnTheServer(first, {"Pay rent"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(first.program().terminate(), std::optional<int>(0));

    // Garbage over the account's file, its log and shared memory gone.
    const std::vector<fs::path> files = accountFilesEndingWith(first.dataHome(), ".db");
    ASSERT_EQ(files.size(), 1U);
    const fs::path file = files.front();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");

    // On a display where nothing gives the window the keyboard: the notice shows all the same.
    VirtualDisplay display;
    QuorlaProcess second({.home = first.home(),
                          .throughRunScript = true,
                          .withoutNetwork = true,
                          .display = display.name()});
    ui::testing::ProbedProgram& program = second.program();
    // The account in words; its files' long names are the log's.
    const std::string notice =
        "This device’s copy of your account’s tasks couldn’t be read. Quorla kept it aside and is "
        "loading your tasks again from the server; changes not sent yet were kept.";
    const auto noticeShown = [&notice](const std::vector<ProbedItem>& items) {
        return std::ranges::any_of(items, [&notice](const ProbedItem& item) {
            return item.visible && item.id == "app-shell-account-database-notice" &&
                   item.text == notice;
        });
    };
    ASSERT_TRUE(program.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Pay rent"}) && noticeShown(items);
        },
        kEndToEndStartTimeout))
        << joined(rowTexts(program.items())) << screenOf(program)
        << program.errorOutput().toStdString();

    const std::vector<fs::path> aside = accountFilesEndingWith(first.dataHome(), "Z");
    ASSERT_EQ(aside.size(), 1U);
    std::ifstream kept(aside.front(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(8192, 'x'))
        << "kept as it was found";
    const std::string log = program.errorOutput().toStdString();
    EXPECT_NE(log.find(file.string() + " could not be opened"), std::string::npos)
        << "the log names the file";
    EXPECT_NE(log.find("kept as " + aside.front().string()), std::string::npos)
        << "and where it was kept: " << log;
    EXPECT_FALSE(std::ranges::any_of(program.items(), [](const ProbedItem& item) {
        return item.visible && item.text.find("task-account-") != std::string::npos;
    })) << "no file name on the screen";
    EXPECT_EQ(program.terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
