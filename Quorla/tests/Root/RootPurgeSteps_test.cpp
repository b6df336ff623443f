// The local purge of "u1" over a real account database: which workspace cleanup it uses, what
// the user-configuration step erases and where, and the workspaces an exit recovery hands it.
#include "Quorla/Root/RootPurge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/AccountExit/AccountExitProgress.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurgeError.h"
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/ScriptedUserConfigUpdateClient.h"
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"
#include "AppLogic/UserConfig/PendingUserConfig.h"
#include "AppLogic/UserConfig/UserConfigSyncPorts.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "AppLogic/testing/WorkspaceSharing/FakeWorkspaceBackgroundImageFiles.h"
#include "Files/AppGroupCachesDirectory.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/Root/Attachments/RootAttachmentComposition.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/UserConfigPendingState.h"

namespace quorla::app {
namespace {

using app_composition::AttachmentCacheComposition;
using app_logic::WorkspaceBackgroundImageScope;
using runtime::runToCompletion;

// User and workspace identifiers both pass through this one function, so a grant key and a cache
// folder made for the same pair of identifiers use the same two namespaces.
std::string purgeStepsNamespace(const std::string& identifier) {
    return files::AttachmentCacheFileStore::namespaceOf(identifier);
}

// The user is fixed to "u1", so the keys of "w1" and "w2" differ by the workspace alone. The
// result of location() is dereferenced unchecked, so pass only workspaces for which it yields a
// location.
std::string purgeStepsGrantKey(const std::string& workspace) {
    return app_logic::WorkspaceArtifactCleanupLogic::location(purgeStepsNamespace("u1"),
                                                              purgeStepsNamespace(workspace))
        ->attachmentGrantKey;
}

// The folder of "u1"'s cache of `workspace` below `caches`.
std::filesystem::path purgeStepsCacheFolder(const std::filesystem::path& caches,
                                            const std::string& workspace) {
    // The layout is spelled out by hand instead of being asked from the code under test, so a
    // change of the folder names there makes these tests fail rather than follow along.
    return caches / "task-app-workspace-artifacts" / "v1" / "accounts" / purgeStepsNamespace("u1") /
           "workspaces" / purgeStepsNamespace(workspace);
}

// A pending change of `user`, as the secure store keeps it.
app_logic::PendingUserConfig purgeStepsPending(const std::string& user) {
    // The user id is written over the one in the sample, because the pending change and the
    // database row are both looked up by user later on.
    firestore::UserConfig config = firestore::testing::fullUserConfig();
    config.userId = domain::UserId{user};
    return app_logic::PendingUserConfig("attempt-0", config, {});
}

// Records each purge of the running store's pending change; throws when told to.
class PurgeStepsPendingPort final : public app_logic::UserConfigPendingPort {
public:
    QCoro::Task<std::optional<app_logic::PendingUserConfig>> load(domain::UserId) override {
        co_return std::nullopt;
    }
    QCoro::Task<void> save(app_logic::PendingUserConfig) override { co_return; }
    QCoro::Task<void> clear(app_logic::PendingUserConfig) override { co_return; }
    // The user is recorded before the failure is thrown, so a failed purge still shows up in
    // `purged`. The failing case of the configuration test relies on this when it expects {"u1"}
    // together with an exception.
    QCoro::Task<void> purge(domain::UserId userId) override {
        purged.push_back(userId.value);
        if (fails) {
            throw std::runtime_error("secure store");
        }
        co_return;
    }

    std::vector<std::string> purged;
    bool fails = false;
};

// "u1" with "w1" and "w2" in a real database; a grant, a cache folder and a background image for
// each workspace; no composition point set and no registered configuration store.
class RootPurgeStepsTest : public ::testing::Test {
protected:
    RootPurgeStepsTest() {
        // Member initializers have run by now, so `saved` already holds the composition that is
        // cleared here. Emptying it leaves the purge with its fallback cleanup, which works on the
        // keychain and the cache folders passed in or found by the test.
        AttachmentCacheComposition::shared() = {};
        ActiveUserConfig::set(std::nullopt);
        for (const char* workspace : {"w1", "w2"}) {
            keychain->values[purgeStepsGrantKey(workspace)] = "grant";
            std::filesystem::create_directories(purgeStepsCacheFolder(caches, workspace));
            // The stream is a temporary, so it is flushed and closed at the end of this statement
            // and the file is on disk before any purge starts.
            std::ofstream(purgeStepsCacheFolder(caches, workspace) / "file") << "bytes";
            imageFiles->files[{.userID = "u1", .workspaceID = workspace}] = "jpeg";
        }
    }

    ~RootPurgeStepsTest() override {
        // Both settings are process-wide and would otherwise leak into the tests that follow in
        // the same process.
        AttachmentCacheComposition::shared() = saved;
        ActiveUserConfig::set(std::nullopt);
        // Queued and offloaded work is finished while the members are still alive, since they are
        // destroyed only after this body ends.
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // `rows` is lent as a plain pointer, so the inputs and whatever is built from them must not
    // outlive the fixture.
    [[nodiscard]] RootPurgeInputs inputs() {
        return {.accountData = account.controller(),
                .databases = databases,
                .keychain = keychain,
                .workspaceBackgrounds = images,
                .userConfigRows = &rows};
    }

    // Stores `user`'s configuration row in that user's own database file.
    void storeRow(const std::string& user) {
        auto database = persistence::AccountDatabase::open(user, std::nullopt, databases);
        // The row is made from the same configuration as the pending change, with a fixed time of
        // one second after the epoch, so nothing in it depends on the wall clock.
        persistence::UserConfigDatabaseDriver(database.pool()).transaction([&](auto& writes) {
            writes.upsertUserConfig(local_db::UserConfigProjectionConverter::toProjection(
                purgeStepsPending(user).config, {.nanoseconds = 0, .seconds = 1}));
        });
        // The handle is closed before returning, so the step under test works on a file that this
        // helper no longer holds open.
        database.close();
    }

    // The directory and the file name come from the functions that define them, so the check
    // before the purge and the one after it look at the same path. It covers "u1" only.
    [[nodiscard]] std::filesystem::path databaseFile() const {
        return persistence::AccountDatabase::resolveDirectory(std::nullopt, databases) /
               local_db::createAccountDatabaseName("u1");
    }

    // Reads through a handle opened for this call alone, so the answer reflects what the database
    // file holds now and not the state of an earlier connection.
    [[nodiscard]] bool hasRow(const std::string& user) {
        auto database = persistence::AccountDatabase::open(user, std::nullopt, databases);
        const bool found = persistence::UserConfigDatabaseDriver(database.pool())
                               .readUserConfig({user})
                               .has_value();
        database.close();
        return found;
    }

    // Declared first on purpose: members are initialized in declaration order, and this copy has
    // to exist before the constructor's body clears the shared composition.
    AttachmentCacheComposition saved = AttachmentCacheComposition::shared();
    const std::filesystem::path caches = files::appGroupCachesDirectory();
    app_composition::testing::LocalAccountFixture account{{app_logic::testing::listOf("l1", "a")},
                                                          {}};
    // Takes its folder and its clock from `account`, and `rows` below is built from it in turn, so
    // these three must keep their order.
    persistence::AccountDatabaseEnvironment databases =
        persistence::testing::accountDatabaseTestEnvironment(account.file("containers"),
                                                             account.clock());
    app_composition::UserConfigLocalSource rows{databases};
    std::shared_ptr<app_logic::testing::InMemorySecureStore> keychain =
        std::make_shared<app_logic::testing::InMemorySecureStore>();
    std::shared_ptr<app_logic::testing::FakeWorkspaceBackgroundImageFiles> imageFiles =
        std::make_shared<app_logic::testing::FakeWorkspaceBackgroundImageFiles>();
    std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> images =
        std::make_shared<app_composition::WorkspaceBackgroundImageStore>(imageFiles);
};

TEST_F(RootPurgeStepsTest, WithoutTheRuntimesCleanupTheKeychainAndCacheFolderOfEachWorkspaceGo) {
    // Without this check the absence asserted at the end could pass for a database that was never
    // there.
    ASSERT_TRUE(std::filesystem::exists(databaseFile()));
    // Only "w1" is handed over as prepared, which makes "w2" the control: its grant and its cached
    // file must survive, although its image goes with the user's.
    const auto purge =
        makeAccountLocalPurge(inputs(), "u1", std::vector{domain::WorkspaceId{"w1"}});
    runToCompletion(purge->purge({}));

    EXPECT_FALSE(keychain->values.contains(purgeStepsGrantKey("w1")));
    EXPECT_TRUE(keychain->values.contains(purgeStepsGrantKey("w2"))) << "not a prepared workspace";
    EXPECT_FALSE(std::filesystem::exists(purgeStepsCacheFolder(caches, "w1")));
    EXPECT_TRUE(std::filesystem::exists(purgeStepsCacheFolder(caches, "w2") / "file"));
    // The workspace's cleanup takes w1's image, the purge's own step every image of "u1".
    EXPECT_TRUE(imageFiles->files.empty());
    EXPECT_FALSE(std::filesystem::exists(databaseFile()));
}

TEST_F(RootPurgeStepsTest, OnceTheRuntimeIsConnectedItsCleanupRunsAfterTheWorkspacesViewersEnd) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    // A folder apart from `caches`, so the test can tell which of the two caches the purge
    // emptied.
    QTemporaryDir runtimeCaches;
    const auto runtime = RootAttachmentRuntime::make([&runtimeCaches] {
        return files::AttachmentCacheFileStore::create(
            std::filesystem::path(runtimeCaches.path().toStdString()));
    });
    std::vector<std::string> log;
    const auto rpc = std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    // Of all the callbacks only cancelDownloads leaves a trace, the viewer's name in `log`.
    // waitForIdle returns at once, so ending a viewer never blocks the purge.
    const auto viewerOf = [&](const std::string& name, const std::string& workspace) {
        return app_composition::TaskAttachmentViewerService::create({
            .scope = app_logic::AttachmentCacheScope::of(domain::UserId{"u1"},
                                                         domain::WorkspaceId{workspace}),
            .cache = runtime->cache,
            .api = app_composition::TaskAttachmentRPC(rpc, [] { return std::int64_t{0}; }),
            .expectedDeliveryOrigin = std::nullopt,
            .download = {},
            .read = {},
            .hash = {},
            .discard = {},
            .present = {},
            .cancelDownloads = [&log, name] { log.push_back("cancel " + name); },
            .waitForIdle = []() -> QCoro::Task<void> { co_return; },
            .now = [] { return std::int64_t{0}; },
        });
    };
    // A viewer for each workspace, so that the single entry expected in the log also shows that
    // the viewer of "w2" was left alone.
    runtime->viewers = {viewerOf("w1", "w1"), viewerOf("w2", "w2")};
    // The file lies in the directory that the runtime's own cache uses for "u1" and "w1", so
    // clearing that scope has to take it along.
    const std::string scopeFile =
        app_logic::AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w1"})
            .directoryKey() +
        "/stray";
    runToCompletion(runtime->files->run([&scopeFile](const files::AttachmentCacheFileStore& store) {
        store.writeBytes(scopeFile, "bytes");
    }));
    // Connected before the purge is built, because building it is what settles on a cleanup; the
    // fixture's empty composition would lead to the fallback.
    connectAttachmentCacheComposition(*environment, runtime);

    const auto purge =
        makeAccountLocalPurge(inputs(), "u1", std::vector{domain::WorkspaceId{"w1"}});
    runToCompletion(purge->purge({}));

    EXPECT_EQ(log, std::vector<std::string>{"cancel w1"});
    EXPECT_FALSE(runToCompletion(
        runtime->files->run([&scopeFile](const files::AttachmentCacheFileStore& store) {
            return store.exists(scopeFile);
        })));
    EXPECT_TRUE(keychain->values.contains(purgeStepsGrantKey("w1")))
        << "the runtime's cleanup deletes the grant from the environment's keychain";
    EXPECT_TRUE(std::filesystem::exists(purgeStepsCacheFolder(caches, "w1") / "file"))
        << "and purges its own cache";
    EXPECT_TRUE(imageFiles->files.empty());
    // The runtime and its temporary folder are locals and go away before the fixture's destructor
    // runs, so the work that uses them is finished here and not left to that destructor.
    runtime::runUntilIdle();
    runtime::finishOffloadedWork();
}

TEST_F(RootPurgeStepsTest, TheUserConfigurationGoesThroughTheRegisteredStoreOrTheKeychain) {
    struct Case {
        const char* name;
        const char* purged;
        bool storeFails;
        std::vector<std::string> storePurges;
        // True when the entry in the keychain outlives the step. The registered store has a port
        // of its own, so an entry that stays means the change went through that store and the
        // keychain was not touched.
        bool keychainPendingLeft;
        bool rowsLeft;
        bool throws;
    };
    // With "u1" registered, purging "u1" calls the store's port and erases the row but leaves the
    // keychain entry. Purging "u2" skips the store and erases both the keychain entry and the row.
    // When the store fails, the exception ends the step before the rows are reached, so the row
    // and the keychain entry stay.
    for (const Case& row : {
             Case{"the registered user", "u1", false, {"u1"}, true, false, false},
             Case{"another user", "u2", false, {}, false, false, false},
             Case{"a failing registered store", "u1", true, {"u1"}, true, true, true},
         }) {
        SCOPED_TRACE(row.name);
        const auto port = std::make_shared<PurgeStepsPendingPort>();
        port->fails = row.storeFails;
        // The store gets the recording port and not the keychain's pending state, which keeps the
        // two possible routes distinguishable.
        app_composition::UserConfigStore store(
            port, std::make_shared<app_composition::testing::ScriptedUserConfigUpdateClient>(),
            [] { return std::string("attempt"); }, nullptr);
        // Registers a pointer to a store that lives for one pass of the loop.
        ActiveUserConfig::set(ActiveUserConfig{.userID = "u1", .store = &store});
        secrets::UserConfigPendingState pending(keychain);
        // Each case starts with a pending change in the keychain and a row in the database for the
        // user to be purged, so whatever is missing afterwards was erased by the step.
        runToCompletion(pending.save(purgeStepsPending(row.purged)));
        storeRow(row.purged);

        bool threw = false;
        try {
            runToCompletion(purgeUserConfiguration(inputs(), row.purged));
        } catch (const std::runtime_error&) {
            threw = true;
        }

        EXPECT_EQ(threw, row.throws);
        EXPECT_EQ(port->purged, row.storePurges);
        EXPECT_EQ(runToCompletion(pending.load(domain::UserId{row.purged})).has_value(),
                  row.keychainPendingLeft);
        EXPECT_EQ(hasRow(row.purged), row.rowsLeft);
        // The registration is withdrawn before the store goes out of scope at the end of this
        // pass, or the next user of it would follow a dangling pointer.
        ActiveUserConfig::set(std::nullopt);
        // Two of the cases leave the keychain entry in place; it is removed here so that no case
        // starts with the leftovers of another.
        runToCompletion(pending.purge(domain::UserId{row.purged}));
    }
}

TEST(RootPurgeExitRecoveryTest, ARecordedExitHandsItsWorkspacesOverAsRecordedASignOutReadsThem) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    const RootExitRecoveryPurge make = rootExitRecoveryPurge(environment);
    using app_composition::AccountExitKind;
    using app_composition::AccountExitProgress;

    const auto none = make(AccountExitProgress::starting(AccountExitKind::signOut, "u1", {}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->userID(), "u1");
    EXPECT_EQ(none->workspaceIds(), std::optional(std::vector<domain::WorkspaceId>{}))
        << "an empty list, not one to be read";
    // The recorded names come back as workspace ids in their recorded order, and for a deletion
    // just as for a sign-out.
    const auto two =
        make(AccountExitProgress::starting(AccountExitKind::accountDeletion, "u2", {"w1", "w2"}));
    EXPECT_EQ(two->workspaceIds(),
              std::optional(std::vector{domain::WorkspaceId{"w1"}, domain::WorkspaceId{"w2"}}));
    // A recorded list, even an empty one, needs no account data, so preparing succeeds here, while
    // the sign-out purge below has to read its list and fails.
    EXPECT_NO_THROW(runToCompletion(none->prepareForDeletion({})));

    // Nobody's account data is ready here: a purge given no workspaces cannot read them.
    const auto signOut = rootSignOutPurge(environment)("u1");
    EXPECT_THROW(runToCompletion(signOut->prepareForDeletion({})),
                 app_composition::SettingsAccountDeletionPurgeError);
}

}  // namespace
}  // namespace quorla::app
