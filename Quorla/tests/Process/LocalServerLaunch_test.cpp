// The quorla executable started beside a running quorla-local-server, configured as that
// server's README tells a user to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;

// Each test gets its own local server from the fixture, and the two JSON builders turn that
// server's ports into the configuration the program is launched with. A test passes them on
// unchanged or erases one key first. The outcome is then read from three places: the state line in
// the program's report, its exit code and its error output.
struct LocalServerLaunchTest : ::testing::Test {
    // Declared before the server because the server's options take their paths from it. Members
    // are destroyed in reverse order, so the folder also outlives the server object.
    QTemporaryDir serverHome;
    local_server::testing::LocalServerProcess server{
        {.home = serverHome.path().toStdString(),
         .dataFolder = serverHome.filePath("data").toStdString()}};

    [[nodiscard]] std::string origin() const {
        return "http://127.0.0.1:" + std::to_string(server.port());
    }

    // Identity and secure token share the origin's port and differ by path, while documents are
    // reached on a second port of the same server.
    [[nodiscard]] json cloudConfig() const {
        return {{"projectId", local_server::testing::kTestProjectId},
                {"apiKey", local_server::testing::kTestAPIKey},
                {"googleClientId", "quorla-local"},
                {"endpoints",
                 {{"identity", origin() + "/identity"},
                  {"secureToken", origin() + "/securetoken"},
                  {"documents", "http://127.0.0.1:" + std::to_string(server.documentsPort())}}}};
    }

    [[nodiscard]] json runtimeConfig() const {
        return {{"QuorlaServerBaseURL", origin()}, {"QuorlaInvitationWebOrigin", origin()}};
    }
};

TEST_F(LocalServerLaunchTest, RunsWithTheServersConfiguration) {
    QuorlaProcess quorla({.cloudConfig = cloudConfig(), .runtimeConfig = runtimeConfig()});

    EXPECT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "running"}}))
        << quorla.program().errorOutput().toStdString();
    EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0))
        << quorla.program().errorOutput().toStdString();
    // The server is ended after its client, so its own exit code is checked too.
    EXPECT_EQ(server.terminate(), std::optional<int>(0));
}

// A configuration the application refuses fails the start-up, and the log says which value.
TEST_F(LocalServerLaunchTest, LogsTheCauseOfAFailedStartUp) {
    struct Case {
        const char* name;
        json cloudConfig;
        json runtimeConfig;
        std::vector<std::string> causes;
    };
    // Each copy loses a single key and keeps the rest valid, so the logged cause can only come
    // from that key.
    json withoutClient = cloudConfig();
    withoutClient.erase("googleClientId");
    json withoutInvitation = runtimeConfig();
    withoutInvitation.erase("QuorlaInvitationWebOrigin");
    json withoutKey = cloudConfig();
    withoutKey.erase("apiKey");
    const Case cases[] = {
        {"no Google client",
         withoutClient,
         runtimeConfig(),
         {"googleClientId", "configuring the cloud clients: authentication: configuration"}},
        {"no API key", withoutKey, runtimeConfig(), {"lacks a required key: apiKey"}},
        {"no invitation origin",
         cloudConfig(),
         withoutInvitation,
         {"building the environment: the runtime configuration's QuorlaInvitationWebOrigin"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QuorlaProcess quorla({.cloudConfig = row.cloudConfig, .runtimeConfig = row.runtimeConfig});

        ASSERT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "failed"}}))
            << quorla.program().errorOutput().toStdString();
        // A failed start stays up until it is signalled, and still ends with code 0.
        EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0));
        // Read after the exit, so the search covers what was logged up to the end. Each listed
        // cause must appear somewhere in it.
        const std::string log = quorla.program().errorOutput().toStdString();
        for (const std::string& cause : row.causes) {
            EXPECT_NE(log.find(cause), std::string::npos) << cause << " in " << log;
        }
    }
}

}  // namespace
}  // namespace quorla::app::testing
