// A desktop that gives the program no session bus, though one could be launched for its display
// with a keyring on it: nothing launches that bus, the secrets go to the owner-only file, and the
// program ends at once when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "Quorla/testing/QuorlaProcess.h"
#include "Quorla/testing/VirtualDisplay.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kStartTimeout = 120000;
const std::string kKeyringWaiting = "Waiting for the keyring to be unlocked…";

// The text of a whole file; none when it cannot be read.
std::optional<std::string> fileText(const fs::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// What the display's bus launcher (tests/programs/autolaunch-bus, found on PATH as dbus-launch)
// was asked, and the bus it launched; that bus, with the keyring on it, ends with this.
class AutolaunchableBus {
public:
    AutolaunchableBus() {
        fs::create_directory(bin_);
        fs::create_symlink(QUORLA_AUTOLAUNCH_BUS_PROGRAM, bin_ / "dbus-launch");
    }
    ~AutolaunchableBus() {
        if (const auto pid = fileText(state_ / "bus.pid")) {
            ::kill(std::stoi(*pid), SIGTERM);
        }
    }
    AutolaunchableBus(const AutolaunchableBus&) = delete;
    AutolaunchableBus& operator=(const AutolaunchableBus&) = delete;

    // The variables under which a program finds this launcher.
    [[nodiscard]] std::vector<std::pair<QString, QString>> environment() const {
        return {
            {"PATH", QString::fromStdString(bin_.string()) + ":" + qEnvironmentVariable("PATH")},
            {"QUORLA_TEST_AUTOLAUNCH_STATE", QString::fromStdString(state_.string())}};
    }

    // Each call, one a line; empty when nothing asked for a bus.
    [[nodiscard]] std::string calls() const { return fileText(state_ / "calls").value_or(""); }

private:
    QTemporaryDir folder_;
    fs::path state_ = folder_.path().toStdString();
    fs::path bin_ = state_ / "bin";
};

// The exit report's time from the termination request to the end of the exit's work.
std::optional<int> exitMilliseconds(QuorlaProcess& run) {
    if (!run.waitForReport({{"event", "exit"}}, kStartTimeout)) {
        return std::nullopt;
    }
    for (const json& line : run.report()) {
        if (line.value("event", "") == "exit") {
            return line.value("milliseconds", -1);
        }
    }
    return std::nullopt;
}

// The remembered choice of the secure store ("file" or "secret-service"), none before one.
std::optional<std::string> secretBackendChoice(const QuorlaProcess& run) {
    for (const auto& entry : fs::recursive_directory_iterator(run.dataHome())) {
        if (entry.path().filename() == "backend" &&
            entry.path().parent_path().filename() == "Secrets") {
            return fileText(entry.path());
        }
    }
    return std::nullopt;
}

bool secretsFileHolds(const QuorlaProcess& run, const std::string& key) {
    for (const auto& entry : fs::recursive_directory_iterator(run.dataHome())) {
        if (entry.path().filename() == "secrets.json") {
            return fileText(entry.path()).value_or("").find(key) != std::string::npos;
        }
    }
    return false;
}

TEST(SessionBusTest, WithoutABusNoneIsLaunchedTheFileKeepsTheSecretsAndAQuitEndsAtOnce) {
    struct Case {
        const char* name;
        // Another start hands over a quit instead of the signal.
        bool quitFromAnotherStart;
    };
    const Case cases[] = {{"a termination signal", false}, {"quorla --quit", true}};
    VirtualDisplay display;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AutolaunchableBus bus;
        const QuorlaProcess::Options options{
            .cloudConfig = QuorlaProcess::closedCloudConfig(),
            .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
            .sessionBusAddressUnset = true,
            .display = display.name(),
            .environment = bus.environment(),
        };
        QuorlaProcess run(options);
        ui::testing::ProbedProgram& program = run.program();

        // A keyring reached on a launched bus would hold the start on its unlock prompt.
        ASSERT_TRUE(program.waitUntil(
            [](const std::vector<ui::testing::ProbedItem>& items) {
                return std::ranges::any_of(items, [](const ui::testing::ProbedItem& item) {
                    return item.visible && (item.id == "app-shell-onboarding-screen" ||
                                            item.text == kKeyringWaiting);
                });
            },
            kStartTimeout))
            << program.errorOutput().toStdString();
        EXPECT_TRUE(program.item("app-shell-onboarding-screen").has_value())
            << "the start waits for the keyring of a launched bus";
        if (row.quitFromAnotherStart) {
            QuorlaProcess::Options quitting = options;
            quitting.cloudConfig.reset();
            quitting.runtimeConfig.reset();
            quitting.arguments = {"--quit"};
            quitting.home = run.home();
            QuorlaProcess quit(quitting);
            ASSERT_TRUE(
                quit.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
            EXPECT_EQ(quit.program().process().exitCode(), 0);
        } else {
            program.process().terminate();
        }

        const std::optional<int> exiting = exitMilliseconds(run);
        ASSERT_TRUE(exiting.has_value()) << program.errorOutput().toStdString();
        EXPECT_LT(*exiting, 1000) << "the exit waited on something it had started";
        ASSERT_TRUE(program.process().waitForFinished(ui::testing::kProgramEndMilliseconds));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0) << program.errorOutput().toStdString();
        EXPECT_EQ(bus.calls(), "") << "a session bus was launched for the display";
        EXPECT_EQ(secretBackendChoice(run), std::optional<std::string>("file"));
        EXPECT_TRUE(secretsFileHolds(run, "task-app.installation-id.v1"))
            << "the installation identifier is kept in the owner-only file";
    }
}

}  // namespace
}  // namespace quorla::app::testing
