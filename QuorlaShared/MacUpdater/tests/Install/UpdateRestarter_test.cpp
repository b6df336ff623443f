// The real restarter: a detached shell that waits for a real process to end, then runs a real
// program, the process id and the path reaching it as arguments only.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "MacUpdater/Install/UpdateRestarter.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::mac_updater {
namespace {

// The arguments of every process of this user whose first one is /bin/sh.
std::vector<std::vector<std::string>> shellCommandLines() {
    std::vector<std::vector<std::string>> lines;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        std::vector<std::string> arguments;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\0', start);
            arguments.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        if (!arguments.empty() && arguments.front() == "/bin/sh") {
            lines.push_back(std::move(arguments));
        }
    }
    return lines;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(UpdateRestarterTest, TheProgramRunsOnlyAfterTheWaitedProcessEnded) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A path the shell would run if it ever read it as script text.
    const std::filesystem::path dir =
        std::filesystem::path(folder.path().toStdString()) / "it's $(touch injected); `touch x`";
    std::filesystem::create_directory(dir);
    QProcess waiter;
    waiter.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read line")});
    ASSERT_TRUE(waiter.waitForStarted());
    const std::string waiterId = std::to_string(waiter.processId());
    const auto target = dir / "quorla";
    // It tells whether the waited process still ran when it started.
    std::ofstream(target) << "#!/bin/sh\nd=$(dirname \"$0\")\nif kill -0 " << waiterId
                          << " 2>/dev/null; then echo alive; else echo gone; fi >\"$d/out.new\"\n"
                             "mv \"$d/out.new\" \"$d/out\"\n";
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);

    // Neither another process nor a file it writes wakes the loop: this does, to look again.
    QTimer look;
    look.start(10);

    ASSERT_TRUE(startUpdateRestarter(waiter.processId(), target));

    std::optional<std::vector<std::string>> restarter;
    ASSERT_TRUE(runtime::runUntil([&] {
        for (auto& line : shellCommandLines()) {
            if (line.size() == 6 && line[1] == "-c" && line[4] == waiterId) {
                restarter = std::move(line);
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ((*restarter)[3], "sh");
    EXPECT_EQ((*restarter)[5], target.string());
    EXPECT_EQ((*restarter)[2].find(target.string()), std::string::npos)
        << "the path is no part of the script";
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << "nothing runs while the process lives";

    waiter.closeWriteChannel();
    ASSERT_TRUE(runtime::runUntil([&] { return std::filesystem::exists(dir / "out"); }));
    EXPECT_EQ(readText(dir / "out"), "gone\n");
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "injected"));
}

TEST(UpdateRestarterTest, OnlyAnAbsoluteProgramOfARealProcessIsStarted) {
    EXPECT_FALSE(startUpdateRestarter(QCoreApplication::applicationPid(), "bin/quorla"));
    EXPECT_FALSE(startUpdateRestarter(0, "/bin/true"));
}

}  // namespace
}  // namespace quorla::mac_updater
