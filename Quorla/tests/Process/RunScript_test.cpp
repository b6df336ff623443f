// scripts/run as a user starts it, over this build: the local server of record beside the app
// when the user has no cloud configuration, only the app when they have one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <csignal>

#include <nlohmann/json.hpp>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;

const json kOnboardingShown = {
    {"event", "state"}, {"state", "running"}, {"identifier", "app-shell-onboarding-screen"}};

std::optional<int> serverPid(const QuorlaProcess& run) {
    std::ifstream file(run.runtimeHome() / "quorla-local" / "server.pid");
    int pid = 0;
    return file >> pid ? std::optional(pid) : std::nullopt;
}

bool running(int pid) {
    return ::kill(pid, 0) == 0;
}

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST(RunScriptTest, WithoutACloudConfigurationTheAppRunsOnTheLocalServerWhichEndsWithIt) {
    QuorlaProcess run({.throughRunScript = true});
    ASSERT_TRUE(run.waitForReport(kOnboardingShown)) << run.program().errorOutput().toStdString();

    const std::filesystem::path state = run.runtimeHome() / "quorla-local";
    EXPECT_EQ(permissionsOf(state), std::filesystem::perms::owner_all);
    EXPECT_EQ(permissionsOf(state / "cloud-config.json"),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    json cloud;
    std::ifstream(state / "cloud-config.json") >> cloud;
    EXPECT_EQ(cloud["projectId"], "quorla-local");
    EXPECT_EQ(cloud["endpoints"]["identity"].get<std::string>().rfind("http://127.0.0.1:", 0), 0U)
        << cloud.dump();
    const std::optional<int> server = serverPid(run);
    ASSERT_TRUE(server.has_value());
    ASSERT_TRUE(running(*server));

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
    EXPECT_FALSE(running(*server)) << "the server the run started ended with the app";
}

TEST(RunScriptTest, ASecondRunHandsOverToTheRunningAppAndStartsNoSecondServer) {
    QuorlaProcess first({.throughRunScript = true});
    ASSERT_TRUE(first.waitForReport(kOnboardingShown))
        << first.program().errorOutput().toStdString();
    const std::optional<int> server = serverPid(first);
    ASSERT_TRUE(server.has_value());

    QuorlaProcess second({.home = first.home(), .throughRunScript = true});
    ASSERT_TRUE(second.program().process().waitForFinished(30000));
    EXPECT_EQ(second.program().process().exitCode(), 0)
        << second.program().errorOutput().toStdString();

    EXPECT_EQ(serverPid(first), server);
    EXPECT_TRUE(running(*server)) << "the first run's server is the first run's to stop";
    EXPECT_EQ(first.program().process().state(), QProcess::Running);
    EXPECT_EQ(first.program().terminate(), std::optional<int>(0));
    EXPECT_FALSE(running(*server));
}

TEST(RunScriptTest, WithTheUsersCloudConfigurationOnlyTheAppRuns) {
    QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                       .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                       .throughRunScript = true});
    ASSERT_TRUE(run.waitForReport({{"event", "state"}, {"state", "running"}}))
        << run.program().errorOutput().toStdString();

    EXPECT_FALSE(std::filesystem::exists(run.runtimeHome() / "quorla-local"));
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
