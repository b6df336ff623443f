// Starts that cannot get ready: the window's start-up error names what to mend, and the program
// ends when asked instead of aborting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFailedStartTimeout = 120000;
const json kFailedState = {{"event", "state"}, {"state", "failed"}};
const std::string kFailureDetails = "app-shell-bootstrap-state-details";

// The start-up error's details once the window shows them.
std::string detailsOnceFailed(QuorlaProcess& run) {
    if (!run.waitForReport(kFailedState, kFailedStartTimeout) ||
        !run.program().waitForItem(kFailureDetails, kFailedStartTimeout)) {
        return "(no start-up error; " + run.program().errorOutput().toStdString() + ")";
    }
    return run.program().item(kFailureDetails)->text;
}

TEST(StartupFailuresTest, AConfigurationFolderThatCannotBeWrittenIsNamedAndTheProgramEndsFailed) {
    if (!QuorlaProcess::readOnlyFoldersAllowed()) {
        GTEST_SKIP() << "this machine allows no read-only folder for a program of root";
    }
    auto home = std::make_shared<QTemporaryDir>();
    const fs::path configHome = fs::path(home->path().toStdString()) / ".config";
    QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                       .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                       .home = home,
                       .withoutNetwork = true,
                       .readOnlyFolder = configHome});

    const std::string details = detailsOnceFailed(run);
    EXPECT_NE(details.find("Quorla can’t write to the folder " +
                           (configHome / "app.quorla.Quorla.dev").string()),
              std::string::npos)
        << details;
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << "a failed start ends when asked, never by a signal; "
        << run.program().errorOutput().toStdString();
}

TEST(StartupFailuresTest, AConfigurationFileThatDoesNotReadIsNamedOnTheStartUpError) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"cloud configuration", "cloud-config.json", "{\"projectId\": "},
        {"runtime configuration", "runtime-config.json", "[\"QuorlaServerBaseURL\"]"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto home = std::make_shared<QTemporaryDir>();
        const fs::path folder = fs::path(home->path().toStdString()) / ".config/quorla";
        fs::create_directories(folder);
        std::ofstream(folder / row.file) << row.text;
        QuorlaProcess::Options options{.home = home, .withoutNetwork = true};
        // The other file reads, so only this one is at fault.
        if (std::string(row.file) == "cloud-config.json") {
            options.runtimeConfig = QuorlaProcess::closedRuntimeConfig();
        } else {
            options.cloudConfig = QuorlaProcess::closedCloudConfig();
        }
        QuorlaProcess run(options);

        const std::string details = detailsOnceFailed(run);
        EXPECT_EQ(details, "The configuration file " + (folder / row.file).string() +
                               " isn’t a JSON object.");
        EXPECT_EQ(run.program().terminate(), std::optional<int>(0));
    }
}

}  // namespace
}  // namespace quorla::app::testing
