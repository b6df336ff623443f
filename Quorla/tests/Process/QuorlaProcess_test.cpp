// The quorla executable run as a process: its window, its start-up states and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <csignal>

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "LocalMCP/testing/MCPSDKPeer.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "Secrets/FileSecretBackend.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;

// The one file under `folder` whose name ends with `suffix`; none without exactly one.
std::optional<std::filesystem::path> onlyFile(const std::filesystem::path& folder,
                                              const std::string& suffix) {
    // Matches are collected rather than returned at the first hit, so that two files give none
    // instead of an arbitrary one of them.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The suffix is compared with the whole path, so it can name a folder as well:
        // "/Secrets/secrets.json" does not match a secrets.json kept in another folder.
        if (entry.path().string().ends_with(suffix)) {
            found.push_back(entry.path());
        }
    }
    return found.size() == 1 ? std::optional(found.front()) : std::nullopt;
}

// The installation identifier the program stored, read back with the secret backend it used.
std::optional<std::string> storedInstallationId(const QuorlaProcess& quorla) {
    const auto file = onlyFile(quorla.dataHome(), "/Secrets/secrets.json");
    if (!file) {
        return std::nullopt;
    }
    // The backend is opened on the folder that holds the file, not on the file itself.
    secrets::FileSecretBackend backend(file->parent_path());
    secrets::FileSecretBackend::Items items;
    // Zero is success here. A failed read gives none, the same answer as a missing file, so
    // callers that need a value check for one.
    if (backend.readAll(items) != 0) {
        return std::nullopt;
    }
    // The items are grouped by service, then by account. The service name is not assumed: the
    // first service that has the account gives the value.
    for (const auto& [service, accounts] : items) {
        if (const auto found = accounts.find("task-app.installation-id.v1");
            found != accounts.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// The copy in the group's preferences.
std::optional<std::string> groupInstallationId(const QuorlaProcess& quorla) {
    const auto file = onlyFile(quorla.dataHome(), ".ini");
    // The copy counts only if it is the single .ini file below the data home and sits directly in
    // a Preferences folder; a second .ini file anywhere below gives none.
    if (!file || file->parent_path().filename() != "Preferences") {
        return std::nullopt;
    }
    QSettings group(QString::fromStdString(file->string()), QSettings::IniFormat);
    const QVariant value = group.value("quorla.share.installation-id");
    // An absent key reads as an invalid QVariant. Testing that, rather than the text, keeps an
    // absent key apart from one stored as an empty string.
    return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
}

// The wait for the running state comes first, so the report already holds the earlier lines when
// it is read.
TEST(QuorlaProcessTest, OpensItsWindowLoadingAndRunsOnceTheEnvironmentIsBuilt) {
    QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                          .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});

    ASSERT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "running"}}))
        << quorla.program().errorOutput().toStdString();

    const auto lines = quorla.report();
    // The lines are indexed below, so a short report has to stop the test here. Three is the least
    // possible: the window, the loading state and the running state just waited for.
    ASSERT_GE(lines.size(), 3U);
    // Compared as whole objects and by position: an extra field, or a state reported before the
    // window, fails the test.
    EXPECT_EQ(lines[0], (json{{"event", "window"}, {"width", 960}, {"height", 760}}));
    EXPECT_EQ(lines[1], (json{{"event", "state"},
                              {"state", "loading"},
                              {"identifier", "app-shell-bootstrap-state"},
                              {"title", "Getting things ready"}}));
    EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0));
}

// Whether a connection to the development build's local MCP port is refused.
bool localMCPPortRefuses() {
    // The check connects as an outside client would, without asking the program.
    // waitForConnected() needs no event loop, and a connection that is not made within two seconds
    // counts as refused.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 18871);
    return !socket.waitForConnected(2000);
}

// The stages of the quit lines, in order.
std::vector<std::string> quitStages(const std::vector<json>& lines) {
    std::vector<std::string> stages;
    // Lines of other events are skipped, and the defaults keep a line without the key from
    // throwing. A quit line without a stage would add an empty string and so break the comparison
    // with the expected list.
    for (const json& line : lines) {
        if (line.value("event", "") == "quit") {
            stages.push_back(line.value("stage", ""));
        }
    }
    return stages;
}

TEST(QuorlaProcessTest, ServesLocalMCPOnceRunningAndStopsItBeforeItEnds) {
    QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                          .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
    ASSERT_TRUE(quorla.waitForReport({{"event", "mcp"}, {"phase", "listening"}}))
        << quorla.program().errorOutput().toStdString();
    // Shown to accept connections first, so that the refusal after the exit means the server
    // stopped and not that it never listened.
    EXPECT_FALSE(localMCPPortRefuses());

    EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0))
        << quorla.program().errorOutput().toStdString();
    // The whole list is compared, so a missing, repeated or reordered stage fails. The server has
    // to have stopped after the request and before the quit is reported done.
    EXPECT_EQ(quitStages(quorla.report()),
              (std::vector<std::string>{"requested", "mcp-stopped", "done"}));
    EXPECT_TRUE(localMCPPortRefuses());
}

TEST(QuorlaProcessTest, AnMCPClientReachesTheServerAndIsToldNoAccountIsOpen) {
    QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                          .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
    ASSERT_TRUE(quorla.waitForReport({{"event", "mcp"}, {"phase", "listening"}}))
        << quorla.program().errorOutput().toStdString();
    // The peer stands in for an AI client. Its commands build on each other: connect, then list
    // the tools, then call one of them.
    local_mcp::MCPSDKPeer peer;

    const json connected = peer.command({{"op", "connect"}, {"url", "http://127.0.0.1:18871/mcp"}});
    ASSERT_EQ(connected["ok"], true) << connected.dump();
    EXPECT_EQ(connected["serverVersion"], (json{{"name", "quorla"}, {"version", "1.0.0"}}));
    const json tools = peer.command({{"op", "listTools"}});
    ASSERT_EQ(tools["ok"], true) << tools.dump();
    // The call below takes the first tool, so the list must not be empty.
    ASSERT_FALSE(tools["result"]["tools"].empty());
    // Whichever tool is listed first is called, without arguments, so the test depends on no
    // tool's name.
    const json called = peer.command({{"op", "callTool"},
                                      {"name", tools["result"]["tools"][0]["name"]},
                                      {"arguments", json::object()}});
    // Two outcomes are kept apart: "ok" says that the call went through, "isError" that the tool
    // answered with an error. Both must be true here, and a result without "isError" counts as no
    // error and fails.
    ASSERT_EQ(called["ok"], true) << called.dump();
    EXPECT_EQ(called["result"].value("isError", false), true) << called.dump();
    EXPECT_NE(called["result"].dump().find("ACCOUNT_NOT_AVAILABLE"), std::string::npos)
        << called.dump();

    EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0));
}

TEST(QuorlaProcessTest, ASecondTerminationRequestEndsAtOnce) {
    QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                          .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
    ASSERT_TRUE(quorla.waitForReport({{"event", "mcp"}, {"phase", "listening"}}))
        << quorla.program().errorOutput().toStdString();

    // The signals are sent directly, back to back. terminate() hands back the exit code, so it
    // would leave no running program for the second signal.
    const auto pid = static_cast<pid_t>(quorla.program().process().processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(quorla.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(quorla.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quorla.program().process().exitCode(), 0);
    // Only the two ends of the list are fixed. The second signal may arrive at different points of
    // the first quit, so both "requested, done" and "requested, mcp-stopped, done" pass.
    const std::vector<std::string> stages = quitStages(quorla.report());
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), "requested");
    EXPECT_EQ(stages.back(), "done");
}

TEST(QuorlaProcessTest, RunsOnWhenTheLocalMCPPortIsTaken) {
    // The port has to be taken before the program starts, and the holder lives until the test
    // ends, so the program finds it in use throughout.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 18871));
    QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                          .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});

    ASSERT_TRUE(quorla.waitForReport({{"event", "mcp"}, {"phase", "portConflict"}}))
        << quorla.program().errorOutput().toStdString();
    // A taken port must not turn into a failed start: the conflict is reported and the running
    // state is reached all the same.
    EXPECT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "running"}}));
    EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0));
}

TEST(QuorlaProcessTest, StoresOneInstallationIdentifierCopiesItForTheGroupAndKeepsIt) {
    // Both outlive the block below. Sharing ownership of the home keeps its temporary folder from
    // being removed with the first process object, so the second start finds what the first one
    // stored.
    std::optional<std::string> first;
    std::shared_ptr<QTemporaryDir> home;
    {
        QuorlaProcess quorla({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                              .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
        ASSERT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "running"}}))
            << quorla.program().errorOutput().toStdString();
        first = storedInstallationId(quorla);
        ASSERT_TRUE(first.has_value());
        // The whole string must be a version 4 UUID in lower case: the third group starts with 4
        // and the fourth with 8, 9, a or b. For example 3f2b8c1e-9a4d-4c7b-8e21-0d5f6a7b8c9d
        // matches, and the same text with 7c7b as its third group does not.
        EXPECT_TRUE(std::regex_match(
            *first,
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << *first;
        // The first value is known to be present by now, so a missing copy fails as surely as a
        // different one.
        EXPECT_EQ(groupInstallationId(quorla), first);
        EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0));
        home = quorla.home();
    }

    QuorlaProcess again({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                         .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                         .home = home});
    ASSERT_TRUE(again.waitForReport({{"event", "state"}, {"state", "running"}}))
        << again.program().errorOutput().toStdString();

    // Both places are compared with the identifier from the first start, so a new one fails even
    // if the two places agree with each other.
    EXPECT_EQ(storedInstallationId(again), first);
    EXPECT_EQ(groupInstallationId(again), first);
    EXPECT_EQ(again.program().terminate(), std::optional<int>(0));
}

TEST(QuorlaProcessTest, ALaterStartHandsItsLinksOrItsQuitToTheRunningInstanceAndEnds) {
    QuorlaProcess first({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                         .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
    ASSERT_TRUE(first.waitForReport({{"event", "state"}, {"state", "running"}}))
        << first.program().errorOutput().toStdString();

    // The later starts get the first one's home and no configuration of their own. They must end
    // by themselves, which is why the test waits for them and sends no signal.
    QuorlaProcess link({.arguments = {"quorla:///?view=today"}, .home = first.home()});
    ASSERT_TRUE(link.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(link.program().process().exitCode(), 0);
    // An empty report means that this start did not even get as far as its window line.
    EXPECT_TRUE(link.report().empty());

    QuorlaProcess quit({.arguments = {"--quit"}, .home = first.home()});
    ASSERT_TRUE(quit.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(quit.program().process().exitCode(), 0);

    // Nothing here signals the first process; its end can only come from the quit handed to it.
    ASSERT_TRUE(first.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(first.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.program().process().exitCode(), 0);
    const auto lines = first.report();
    // The quit ran to its end once, and the link opened no second window in the running instance.
    EXPECT_EQ(std::ranges::count(lines, json{{"event", "quit"}, {"stage", "done"}}), 1);
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const json& line) { return line.value("event", "") == "window"; }),
              1);
}

TEST(QuorlaProcessTest, AQuitHandedToAStartThatFailedIsAnsweredAsItEnds) {
    // Nothing to close first: the start-up error ends at once.
    QuorlaProcess failed({.runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
    // Without a cloud configuration the start fails, but the process stays up showing the error,
    // so there is still an instance to hand the quit to.
    ASSERT_TRUE(failed.waitForReport({{"event", "state"}, {"state", "failed"}}))
        << failed.program().errorOutput().toStdString();

    QuorlaProcess quit({.arguments = {"--quit"}, .home = failed.home()});
    ASSERT_TRUE(quit.program().process().waitForFinished(10000));
    EXPECT_EQ(quit.program().process().exitCode(), 0) << quit.program().errorOutput().toStdString();
    ASSERT_TRUE(failed.program().process().waitForFinished(10000));
    EXPECT_EQ(failed.program().process().exitCode(), 0);
}

TEST(QuorlaProcessTest, ShowsTheStartUpErrorWhenAConfigurationCannotBeUsed) {
    struct Case {
        const char* name;
        std::optional<json> cloudConfig;
        std::optional<json> runtimeConfig;
        // What the log says of the failed step.
        const char* cause;
    };
    // nullopt leaves that configuration out. The last case does provide a server address, but one
    // that is not loopback, and the log names it in the same words as an absent one.
    const Case cases[] = {
        {"no cloud configuration", std::nullopt, QuorlaProcess::closedRuntimeConfig(),
         "no cloud configuration file"},
        {"no runtime configuration", QuorlaProcess::closedCloudConfig(), std::nullopt,
         "the runtime configuration's QuorlaServerBaseURL is missing"},
        {"a runtime server that is not loopback", QuorlaProcess::closedCloudConfig(),
         json{{"QuorlaServerBaseURL", "http://example.com"},
              {"QuorlaInvitationWebOrigin", "https://example.com"}},
         "the runtime configuration's QuorlaServerBaseURL is missing"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QuorlaProcess quorla({.cloudConfig = row.cloudConfig, .runtimeConfig = row.runtimeConfig});

        ASSERT_TRUE(quorla.waitForReport({{"event", "state"}, {"state", "failed"}}))
            << quorla.program().errorOutput().toStdString();
        EXPECT_TRUE(quorla.waitForReport({{"event", "state"},
                                          {"state", "failed"},
                                          {"identifier", "app-shell-bootstrap-state"},
                                          {"title", "Couldn’t get things ready"}}));
        // The report tells what state the program says it is in; the probe tells what its window
        // shows. The title has to be visible and not merely present among the items.
        EXPECT_TRUE(quorla.program().waitUntil([](const auto& items) {
            return std::ranges::any_of(items, [](const ui::testing::ProbedItem& item) {
                return item.id == "app-shell-bootstrap-state-title" &&
                       item.text == "Couldn’t get things ready" && item.visible;
            });
        }));
        EXPECT_EQ(quorla.program().terminate(), std::optional<int>(0))
            << quorla.program().errorOutput().toStdString();
        const std::string log = quorla.program().errorOutput().toStdString();
        EXPECT_NE(log.find(row.cause), std::string::npos) << log;
        // No line of the whole report may say running, before or after the failure. Lines without
        // a state read as empty and pass.
        for (const auto& line : quorla.report()) {
            EXPECT_NE(line.value("state", ""), "running") << line.dump();
        }
        // A start that failed leaves no installation identifier behind.
        EXPECT_EQ(storedInstallationId(quorla), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::app::testing
