// The root screen the running quorla executable shows for what a start finds stored, named by the
// automation report's state line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QVariant>

#include "AppComposition/OnboardingStore.h"
#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "Secrets/FileSecretBackend.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;

// Each test starts the program with closed servers and waits for one report line that names both
// the running state and the screen expected. Tests about stored state first let startedOnce() run
// the program to its end, then write into the home it left, and start again on that home. Writing
// between the two runs means that no running program holds or overwrites the files. secretPlace()
// finds where the program keeps its secrets, so that a test can add an entry next to them.
QuorlaProcess::Options closedServers(std::shared_ptr<QTemporaryDir> home = nullptr) {
    return {.cloudConfig = QuorlaProcess::closedCloudConfig(),
            .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
            .home = std::move(home)};
}

json runningWith(const std::string& identifier) {
    return {{"event", "state"}, {"state", "running"}, {"identifier", identifier}};
}

// A first start's HOME, after the program stored what it stores on every start and ended.
std::shared_ptr<QTemporaryDir> startedOnce() {
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
    // home is therefore returned even after a failure, and sharing its ownership keeps the folder
    // once this process object is gone.
    QuorlaProcess first(closedServers());
    EXPECT_TRUE(first.waitForReport(runningWith("app-shell-onboarding-screen")))
        << first.program().errorOutput().toStdString();
    EXPECT_EQ(first.program().terminate(), std::optional<int>(0));
    return first.home();
}

// The secret folder and service the program keeps its installation identifier under.
struct SecretPlace {
    std::filesystem::path folder;
    std::string service;
};

// Searches by content, so the service name need not be repeated here. A secrets.json without the
// installation identifier is passed over and the walk goes on, while one that cannot be read ends
// the search with none.
std::optional<SecretPlace> secretPlace(const std::filesystem::path& dataHome) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataHome)) {
        if (entry.path().filename() != "secrets.json") {
            continue;
        }
        secrets::FileSecretBackend backend(entry.path().parent_path());
        secrets::FileSecretBackend::Items items;
        if (backend.readAll(items) != 0) {
            return std::nullopt;
        }
        for (const auto& [service, accounts] : items) {
            if (accounts.contains("task-app.installation-id.v1")) {
                return SecretPlace{entry.path().parent_path(), service};
            }
        }
    }
    return std::nullopt;
}

TEST(RootScreensTest, AFreshStartShowsTheOnboardingAndEndsOnEitherQuitRequest) {
    QuorlaProcess signalled(closedServers());
    ASSERT_TRUE(signalled.waitForReport(runningWith("app-shell-onboarding-screen")))
        << signalled.program().errorOutput().toStdString();
    EXPECT_EQ(signalled.program().terminate(), std::optional<int>(0))
        << signalled.program().errorOutput().toStdString();

    // The first program ended on a signal; this one has to end on a quit handed over by another
    // start that shares its home.
    QuorlaProcess asked(closedServers());
    ASSERT_TRUE(asked.waitForReport(runningWith("app-shell-onboarding-screen")))
        << asked.program().errorOutput().toStdString();
    QuorlaProcess quit({.arguments = {"--quit"}, .home = asked.home()});
    ASSERT_TRUE(quit.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(quit.program().process().exitCode(), 0);
    ASSERT_TRUE(asked.program().process().waitForFinished(ui::testing::kProgramEndMilliseconds));
    EXPECT_EQ(asked.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(asked.program().process().exitCode(), 0)
        << asked.program().errorOutput().toStdString();
}

TEST(RootScreensTest, ACompletedOnboardingWithNobodySignedInShowsTheBootstrapScreen) {
    const std::shared_ptr<QTemporaryDir> home = startedOnce();
    const std::filesystem::path preferences = std::filesystem::path(home->path().toStdString()) /
                                              ".config" / "app.quorla.Quorla.dev" /
                                              "preferences.ini";
    // Does nothing if the first start already made the folder.
    std::filesystem::create_directories(preferences.parent_path());
    // The key comes from the onboarding store itself, so the test and the program cannot drift
    // apart on its name.
    shared_preferences::PreferencesFile(preferences)
        .set(QVariant(true), app_composition::OnboardingStore::completionKey);

    QuorlaProcess again(closedServers(home));
    EXPECT_TRUE(again.waitForReport(runningWith("app-shell-bootstrap-screen")))
        << again.program().errorOutput().toStdString();
    EXPECT_EQ(again.program().terminate(), std::optional<int>(0));
}

TEST(RootScreensTest, AStoredPolicyRequiringANewerVersionShowsTheUpdateGate) {
    const std::shared_ptr<QTemporaryDir> home = startedOnce();
    const std::optional<SecretPlace> place =
        secretPlace(std::filesystem::path(home->path().toStdString()) / ".local" / "share");
    ASSERT_TRUE(place.has_value());
    // The entry goes under the service that already holds the installation identifier, as the
    // program looks its secrets up by service and key.
    secrets::FileSecretBackend backend(place->folder);
    // The two literals join into one JSON object. For the gate to show, 999.0.0 has to be above
    // the program's own version. A failed write stops the test here, before it could pass for a
    // missing gate.
    ASSERT_EQ(backend.add(place->service,
                          std::string(app_logic::PersistentClientUpdatePolicy::storageKey),
                          R"({"minimumSupportedAppVersion":"999.0.0",)"
                          R"("storeUrl":"https://quorla.example/download","version":1})"),
              0);

    QuorlaProcess again(closedServers(home));
    EXPECT_TRUE(again.waitForReport(runningWith("app-shell-client-update-gate-screen")))
        << again.program().errorOutput().toStdString();
    EXPECT_EQ(again.program().terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
