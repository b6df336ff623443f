/*
 * Runs the local purge of an account against a database in a temporary folder and checks what it
 * removes, in which order, and which failure it reports. The purge takes its workspaces from the
 * caller or, without any, from the open account data; it runs three injected steps and an optional
 * artifact cleanup, closes the data and deletes the database files. A failing step does not stop
 * the rest, and an error is thrown at the end. Without ready data to take workspaces from, it
 * refuses before doing anything.
 */
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/SettingsAccountDeletionPurgeError.h"
#include "AppComposition/testing/AccountDataHarness.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace settings_account_deletion_purge_test {

using runtime::runToCompletion;

// Steps of the purge that record their call and fail when told to.
struct PurgeSteps {
    // Names are added before the failure check, so steps that throw are listed here too.
    std::vector<std::string> calls;
    std::vector<std::string> failing;

    // The returned step points back at this object, so the object must outlive the purge that
    // holds the step.
    SettingsAccountDeletionPurge::Step step(std::string name) {
        return [this, name]() -> QCoro::Task<void> {
            calls.push_back(name);
            if (std::ranges::find(failing, name) != failing.end()) {
                throw std::runtime_error(name);
            }
            // Makes the lambda a coroutine, so a failure above is stored in the task and surfaces
            // when it is awaited, not when the step is called.
            co_return;
        };
    }
};

// Runs `task` and gives the text of the runtime error it threw; empty when it threw none.
std::string runtimeErrorOf(QCoro::Task<void> task) {
    try {
        // Steps throw their own name as the message, so the returned text tells which failure won.
        // Exceptions that are not runtime errors pass through.
        runToCompletion(std::move(task));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// The account "u1" with its workspace "w1" in a real database of a temporary folder.
class SettingsAccountDeletionPurgeTest : public ::testing::Test {
protected:
    SettingsAccountDeletionPurgeTest() {
        // Places the companion file beside the database so that its removal can be seen. The
        // temporary stream closes at the end of the statement, and the members used for the path
        // are already built when the constructor body runs.
        std::ofstream(databaseFile().string() + ".watch-tasks.json") << "[]";
    }

    // With `prepared` as std::nullopt the purge collects the workspaces itself, while an empty
    // vector means there are none. A null `artifacts` leaves out the artifact cleanup.
    [[nodiscard]] std::shared_ptr<SettingsAccountDeletionPurge> purge(
        std::optional<std::vector<domain::WorkspaceId>> prepared,
        std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> artifacts) {
        return SettingsAccountDeletionPurge::create({
            .accountData = account_.controller(),
            .userID = testing::kUserID,
            .directory = std::nullopt,
            .environment = environment_,
            .workspaceArtifacts = std::move(artifacts),
            .preparedWorkspaceIds = std::move(prepared),
            .purgeUserConfig = steps_.step("userConfig"),
            .purgeNotifications = steps_.step("notifications"),
            .purgeBackgroundImages = steps_.step("backgroundImages"),
        });
    }

    // Resolves the path from the same directory and environment that the purge receives; if the
    // two differed, the file checks would look in the wrong place.
    [[nodiscard]] std::filesystem::path databaseFile() const {
        return persistence::AccountDatabase::resolveDirectory(std::nullopt, environment_) /
               local_db::createAccountDatabaseName(testing::kUserID);
    }

    // Which of the database's files are still there.
    [[nodiscard]] std::vector<std::string> remainingFiles() const {
        std::vector<std::string> remaining;
        // The empty suffix is the database file itself; "-wal" and "-shm" are SQLite's write-ahead
        // log and shared-memory files, which must go along with it.
        for (const char* suffix : {"", "-wal", "-shm", ".watch-tasks.json"}) {
            if (std::filesystem::exists(databaseFile().string() + suffix)) {
                remaining.emplace_back(suffix);
            }
        }
        return remaining;
    }

    // Has to come before the environment, which takes its folder and clock from this fixture.
    testing::LocalAccountFixture account_{{app_logic::testing::listOf("l1", "a")}, {}};
    persistence::AccountDatabaseEnvironment environment_ =
        persistence::testing::accountDatabaseTestEnvironment(account_.file("containers"),
                                                             account_.clock());
    PurgeSteps steps_;
    std::shared_ptr<app_logic::testing::FakeArtifactCleanup> artifacts_ =
        std::make_shared<app_logic::testing::FakeArtifactCleanup>();
};

TEST_F(SettingsAccountDeletionPurgeTest,
       FailingStepsStillLetTheDatabaseGoAndTheLastFailureIsThrown) {
    // Without this check, an empty list after the purge could simply mean that the files were
    // never there.
    ASSERT_EQ(remainingFiles(),
              (std::vector<std::string>{"", "-wal", "-shm", ".watch-tasks.json"}));
    steps_.failing = {"notifications", "backgroundImages"};
    const auto removal = purge(std::nullopt, artifacts_);

    // Two steps fail, and the later one is reported: "backgroundImages" replaces "notifications".
    // That the third step ran at all shows that the second failure did not end the purge.
    EXPECT_EQ(runtimeErrorOf(removal->purge({})), "backgroundImages");

    EXPECT_EQ(steps_.calls,
              (std::vector<std::string>{"userConfig", "notifications", "backgroundImages"}));
    EXPECT_EQ(removal->workspaceIds(), (std::vector<domain::WorkspaceId>{{testing::kWorkspaceID}}));
    EXPECT_EQ(artifacts_->purged, std::vector<std::string>{testing::kWorkspaceID});
    EXPECT_TRUE(remainingFiles().empty());
    EXPECT_FALSE(account_.controller()->hasOpenAccount());
}

TEST_F(SettingsAccountDeletionPurgeTest, AFailedArtifactStepIsThrownInsteadOfAStepsFailure) {
    steps_.failing = {"userConfig"};
    // Both the artifact cleanup and a step fail here. The error that comes out is "purge failed"
    // from the cleanup, not "userConfig", so the cleanup's failure takes precedence.
    artifacts_->outcomes[testing::kWorkspaceID] = app_logic::testing::FakeCleanupOutcome::thrown;

    EXPECT_EQ(runtimeErrorOf(purge(std::nullopt, artifacts_)->purge({})), "purge failed");
}

TEST_F(SettingsAccountDeletionPurgeTest, PreparedEmptyWorkspacesCleanNoArtifacts) {
    // The open account does have a workspace, but the prepared empty list is taken at its word and
    // not filled from the data, so no artifact is purged while the files still go.
    const auto removal = purge(std::vector<domain::WorkspaceId>{}, artifacts_);

    runToCompletion(removal->prepareForDeletion({}));
    runToCompletion(removal->purge({}));

    EXPECT_EQ(removal->workspaceIds(), std::vector<domain::WorkspaceId>{});
    EXPECT_TRUE(artifacts_->purged.empty());
    EXPECT_TRUE(remainingFiles().empty());
}

TEST_F(SettingsAccountDeletionPurgeTest, WithoutArtifactCleanupTheDataIsClosedAndTheFilesRemoved) {
    runToCompletion(purge(std::nullopt, nullptr)->purge({}));

    EXPECT_TRUE(remainingFiles().empty());
    EXPECT_FALSE(account_.controller()->hasOpenAccount());
    // Closing the data is not enough: a connection now could create the database again while the
    // exit is still running.
    EXPECT_THROW(runToCompletion(account_.controller()->connect(testing::kUserID, false)),
                 app_logic::InitialAccountSyncError)
        << "the user stays refused until the exit is released";
}

TEST(SettingsAccountDeletionPurgeWithoutReadyDataTest, RefusesAndRemovesNothing) {
    testing::AccountDataHarness accountData;
    // The account is open but has no ready workspace data, and none is prepared below, so the
    // purge cannot tell which workspaces to clean.
    accountData.connect("u1", app_logic::testing::noWorkspacesState("u1"));
    PurgeSteps steps;
    const auto removal = SettingsAccountDeletionPurge::create({
        .accountData = accountData.controller,
        .userID = "u1",
        .directory = std::nullopt,
        .environment = {},
        .workspaceArtifacts = nullptr,
        .preparedWorkspaceIds = std::nullopt,
        .purgeUserConfig = steps.step("userConfig"),
        .purgeNotifications = steps.step("notifications"),
        .purgeBackgroundImages = steps.step("backgroundImages"),
    });

    // The refusal comes before the first step and before the data is closed, so the account stays
    // usable and no workspace list is set.
    EXPECT_THROW(runToCompletion(removal->purge({})), SettingsAccountDeletionPurgeError);

    EXPECT_TRUE(steps.calls.empty());
    EXPECT_EQ(removal->workspaceIds(), std::nullopt);
    EXPECT_TRUE(accountData.controller->hasOpenAccount());
}

}  // namespace settings_account_deletion_purge_test
}  // namespace quorla::app_composition
