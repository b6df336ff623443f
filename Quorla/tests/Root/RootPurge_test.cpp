/*
 * Checks the user-configuration step and the building of the local purge with most inputs left
 * null, using an in-memory secure store as the keychain. The first test runs the step against a
 * real pending state; the others stop at building the purge and never run it. The active
 * configuration and the shared attachment composition are process-wide, so a test that depends on
 * one of them sets it before the call, and the composition is put back afterwards.
 */
#include "Quorla/Root/RootPurge.h"

#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/FakeClock.h"

#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppLogic/UserConfig/PendingUserConfig.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/UserConfigPendingState.h"

namespace quorla::app {
namespace root_purge_test {

using runtime::runToCompletion;

TEST(RootPurgeTest, TheUsersPendingChangeIsErasedFromTheKeychainOnlyForThatUser) {
    QTemporaryDir containers;
    // The rows live under a temporary folder that this test owns, so the step can look for user
    // databases without meeting those of another test.
    app_composition::UserConfigLocalSource rows(
        persistence::testing::accountDatabaseTestEnvironment(
            containers.path().toStdString(), std::make_shared<runtime::FakeClock>()));
    const auto keychain = std::make_shared<app_logic::testing::InMemorySecureStore>();
    secrets::UserConfigPendingState pending(keychain);
    firestore::UserConfig config = firestore::testing::fullUserConfig();
    config.userId = domain::UserId{"u2"};
    runToCompletion(pending.save(app_logic::PendingUserConfig("attempt-0", config, {})));
    // With no store registered, the step has to take the route through the keychain for both
    // users.
    ActiveUserConfig::set(std::nullopt);
    const auto purge = [&](const std::string& userID) {
        runToCompletion(purgeUserConfiguration(RootPurgeInputs{.accountData = nullptr,
                                                               .databases = {},
                                                               .keychain = keychain,
                                                               .workspaceBackgrounds = nullptr,
                                                               .userConfigRows = &rows},
                                               userID));
    };

    // The order matters: "u1" goes first, while the entry of "u2" is there to be wrongly erased,
    // and only then is that entry purged by its own user.
    purge("u1");
    EXPECT_TRUE(runToCompletion(pending.load(domain::UserId{"u2"})))
        << "another user's pending change stays";
    purge("u2");
    EXPECT_FALSE(runToCompletion(pending.load(domain::UserId{"u2"})));
}

TEST(RootPurgeTest, WithoutAKeychainNeitherTheConfigurationNorThePurgeCanBeBuilt) {
    // Only the fallback cleanup needs the keychain.
    const app_composition::AttachmentCacheComposition saved =
        app_composition::AttachmentCacheComposition::shared();
    // Clearing the shared cleanup forces the fallback; with one present, building the purge could
    // succeed without a keychain.
    app_composition::AttachmentCacheComposition::shared().workspaceArtifacts = nullptr;
    const RootPurgeInputs inputs{.accountData = nullptr,
                                 .databases = {},
                                 .keychain = nullptr,
                                 .workspaceBackgrounds = nullptr,
                                 .userConfigRows = nullptr};
    ActiveUserConfig::set(std::nullopt);
    EXPECT_ANY_THROW(runToCompletion(purgeUserConfiguration(inputs, "u1")));
    // The exception is expected from building the purge, before there is anything to run. The cast
    // only discards the result.
    EXPECT_ANY_THROW(static_cast<void>(makeAccountLocalPurge(inputs, "u1", std::nullopt)));
    // Reached even when an expectation above fails, since the EXPECT macros do not leave the test.
    app_composition::AttachmentCacheComposition::shared() = saved;
}

TEST(RootPurgeTest, ThePurgeIsBuiltForTheUserWithThePreparedWorkspaces) {
    // A keychain is enough to build the purge; the null account data, images and rows are not
    // needed until it runs, which this test never does.
    const RootPurgeInputs inputs{
        .accountData = nullptr,
        .databases = {},
        .keychain = std::make_shared<app_logic::testing::InMemorySecureStore>(),
        .workspaceBackgrounds = nullptr,
        .userConfigRows = nullptr};
    const auto purge = makeAccountLocalPurge(
        inputs, "u1", std::vector<domain::WorkspaceId>{domain::WorkspaceId{"w1"}});
    ASSERT_NE(purge, nullptr);
    EXPECT_EQ(purge->userID(), "u1");
    EXPECT_EQ(purge->workspaceIds(), std::vector<domain::WorkspaceId>{domain::WorkspaceId{"w1"}});
}

}  // namespace root_purge_test
}  // namespace quorla::app
