// scripts/run as a user starts it, over this build: the local server of record beside the app
// when the user has no cloud configuration, only the app when they have one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;

// The tests start the app through the script and follow what that leaves behind: the app by its
// report, the local server by its process id, and the server's state by the quorla-local folder in
// the runtime home. Each first waits for the app to report that it is running, and only then looks
// at the server or the folder. Later runs share the first one's home, which is how they come to
// meet the running app.
const json kOnboardingShown = {
    {"event", "state"}, {"state", "running"}, {"identifier", "app-shell-onboarding-screen"}};

// The mask keeps the set-id and sticky bits along with the ordinary ones, so the comparisons below
// are exact.
std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST(RunScriptTest, WithoutACloudConfigurationTheAppRunsOnTheLocalServerWhichEndsWithIt) {
    QuorlaProcess run({.throughRunScript = true});
    ASSERT_TRUE(run.waitForReport(kOnboardingShown)) << run.program().errorOutput().toStdString();

    const std::filesystem::path state = run.runtimeHome() / "quorla-local";
    // The folder must be 0700 and the configuration in it 0600, so no other user can read either.
    EXPECT_EQ(permissionsOf(state), std::filesystem::perms::owner_all);
    EXPECT_EQ(permissionsOf(state / "cloud-config.json"),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    json cloud;
    std::ifstream(state / "cloud-config.json") >> cloud;
    EXPECT_EQ(cloud["projectId"], "quorla-local");
    // rfind() with position 0 looks only at the start of the text, so 0 means that the address
    // begins with the loopback prefix.
    EXPECT_EQ(cloud["endpoints"]["identity"].get<std::string>().rfind("http://127.0.0.1:", 0), 0U)
        << cloud.dump();
    // Taken while the app runs, because the check after its end needs the id of this very process.
    const std::optional<int> server = run.localServerPid();
    ASSERT_TRUE(server.has_value());
    ASSERT_TRUE(QuorlaProcess::isRunning(*server));

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
    // Checked without a further wait: the server must be gone by the time the script's own process
    // has ended.
    EXPECT_FALSE(QuorlaProcess::isRunning(*server))
        << "the server the run started ended with the app";
    EXPECT_EQ(run.program().errorOutput().count("Sign in with Apple is not configured"), 1)
        << "a build without it says so once\n"
        << run.program().errorOutput().toStdString();
}

TEST(RunScriptTest, ASecondRunHandsOverToTheRunningAppAndStartsNoSecondServer) {
    QuorlaProcess first({.throughRunScript = true});
    ASSERT_TRUE(first.waitForReport(kOnboardingShown))
        << first.program().errorOutput().toStdString();
    const std::optional<int> server = first.localServerPid();
    ASSERT_TRUE(server.has_value());

    // This run has no cloud configuration either, the very condition under which the first one
    // started a server.
    QuorlaProcess second({.home = first.home(), .throughRunScript = true});
    ASSERT_TRUE(second.program().process().waitForFinished(30000));
    EXPECT_EQ(second.program().process().exitCode(), 0)
        << second.program().errorOutput().toStdString();

    // The same id as before shows that the second run neither replaced the server nor recorded one
    // of its own.
    EXPECT_EQ(first.localServerPid(), server);
    EXPECT_TRUE(QuorlaProcess::isRunning(*server))
        << "the first run's server is the first run's to stop";
    EXPECT_EQ(first.program().process().state(), QProcess::Running);

    // A quit handed over the same way ends the first app, whose run then stops its server.
    QuorlaProcess quitting(
        {.arguments = {"--quit"}, .home = first.home(), .throughRunScript = true});
    ASSERT_TRUE(quitting.program().process().waitForFinished(30000));
    EXPECT_EQ(quitting.program().process().exitCode(), 0)
        << quitting.program().errorOutput().toStdString();
    ASSERT_TRUE(first.program().process().waitForFinished(30000)) << "the quit was not handed over";
    EXPECT_EQ(first.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.program().process().exitCode(), 0)
        << first.program().errorOutput().toStdString();
    // Only now may the server be gone; it had to survive the end of the second run.
    EXPECT_FALSE(QuorlaProcess::isRunning(*server));
}

TEST(RunScriptTest, WithTheUsersCloudConfigurationOnlyTheAppRuns) {
    QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                       .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                       .throughRunScript = true});
    ASSERT_TRUE(run.waitForReport({{"event", "state"}, {"state", "running"}}))
        << run.program().errorOutput().toStdString();

    // Looked for while the app still runs, so a folder removed at the exit could not go unnoticed.
    EXPECT_FALSE(std::filesystem::exists(run.runtimeHome() / "quorla-local"));
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
