// The attachment runtime bound to a real environment: the data settings' cache, the composition
// points account sessions read, and a process whose caches folder cannot be made.
#include "Quorla/Root/Attachments/RootAttachmentComposition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppComposition/Attachments/TaskAttachmentCacheEffects.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundArtifactCleanup.h"
#include "AppLogic/AccountData/AccountDataState.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/UnconfiguredAttachmentPorts.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntimeOnce.h"
#include "Quorla/RootView/RootRuntime.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/Data/SettingsDataScreenModel.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {
namespace {

using app_composition::AttachmentCacheComposition;
using app_logic::AttachmentCacheScope;
using runtime::runToCompletion;

// The process's shared runtime roots itself in the user's caches folder: every test of this
// program that builds the root gets a temporary one instead.
class AttachmentCompositionCacheHome final : public ::testing::Environment {
public:
    // Runs once before the first test, so the variable is set before a test can build the shared
    // runtime. One folder serves the whole program, because the shared runtime outlives single
    // tests.
    void SetUp() override {
        folder_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CACHE_HOME", folder_->path().toUtf8());
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

// Registers during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it is not deleted here; the variable serves only to make the call happen.
[[maybe_unused]] ::testing::Environment* const attachmentCompositionCacheHome =
    ::testing::AddGlobalTestEnvironment(new AttachmentCompositionCacheHome);

// Restores the composition points and the caches folder a test changed.
struct AttachmentCompositionTest : ::testing::Test {
    // Copied while the fixture is built, before the test body can replace the composition points.
    AttachmentCacheComposition saved = AttachmentCacheComposition::shared();
    QByteArray savedCacheHome = qgetenv("XDG_CACHE_HOME");

    ~AttachmentCompositionTest() override {
        AttachmentCacheComposition::shared() = saved;
        qputenv("XDG_CACHE_HOME", savedCacheHome);
        // Work left in the loop runs after the composition points are restored, and before the
        // saved copies go.
        runtime::runUntilIdle();
    }
};

TEST_F(AttachmentCompositionTest, ACachesFolderThatCannotBeMadeLeavesTheProcessWithoutARuntime) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("not-a-folder"));
    QFile regular(file);
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    // The caches root now names a regular file, and no folder can be made below a file.
    qputenv("XDG_CACHE_HOME", file.toUtf8());
    int tries = 0;
    // Counts the attempts. With no root given, the file store falls back to the process's caches
    // folder, which the line above has made unusable.
    const RootAttachmentRuntime::MakeFiles defaultFiles = [&tries] {
        ++tries;
        return files::AttachmentCacheFileStore::create(std::nullopt);
    };

    // A separate instance keeps the failure out of the process's shared runtime, which other tests
    // need.
    RootAttachmentRuntimeOnce once;
    EXPECT_EQ(once.get(defaultFiles), nullptr);
    // The failure is remembered: the second call gives null again without another attempt, so
    // tries stays at 1.
    EXPECT_EQ(once.get(defaultFiles), nullptr);
    EXPECT_EQ(tries, 1);

    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    const auto effects = std::make_shared<UnconfiguredAttachmentEffects>();
    const auto artifacts = std::make_shared<UnconfiguredWorkspaceArtifacts>();
    // Recognisable objects are put in place first, so that the checks below can tell "left alone"
    // from "replaced by something equal in kind".
    AttachmentCacheComposition::shared() = {.effects = effects, .workspaceArtifacts = artifacts};
    const std::uint64_t generation = environment->settingsData->cacheGeneration();

    connectAttachmentCacheComposition(*environment, once.get(defaultFiles));

    EXPECT_EQ(AttachmentCacheComposition::shared().effects, effects);
    EXPECT_EQ(AttachmentCacheComposition::shared().workspaceArtifacts, artifacts);
    // An unchanged generation shows that the settings were not connected to a cache either.
    EXPECT_EQ(environment->settingsData->cacheGeneration(), generation);
    EXPECT_EQ(tries, 1);
}

// A scope needs a ready state with a workspace and a signed-in user who is the one the state
// belongs to. For "u1" in "w1" only the sign-in "u1" gives a scope; "u2" and the empty name give
// none.
TEST(AttachmentCompositionScopeTest, OnlyTheSignedInUsersReadyStateHasAScope) {
    struct Case {
        const char* name;
        app_logic::AccountDataState state;
        std::string signedIn;
        std::optional<AttachmentCacheScope> scope;
    };
    const auto ready = [](const char* user, const char* workspace) {
        return app_logic::AccountDataState{.local = app_logic::testing::readyState(user, workspace),
                                           .syncFailure = std::nullopt};
    };
    const Case cases[] = {
        {"ready and signed in", ready("u1", "w1"), "u1",
         AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w1"})},
        {"another user signed in", ready("u1", "w1"), "u2", std::nullopt},
        {"nobody signed in", ready("u1", "w1"), "", std::nullopt},
        {"not ready", app_logic::AccountDataState{}, "u1", std::nullopt},
        {"no workspaces",
         {.local = local_db::LocalInitialTaskListState::noWorkspaces(
              {.id = {"u1"}, .personalWorkspaceId = {}, .workspaceIds = {}}),
          .syncFailure = std::nullopt},
         "u1",
         std::nullopt},
    };
    for (const Case& row : cases) {
        // Names the row in a failure message, as all rows share one EXPECT.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(currentCacheScope(row.state, row.signedIn), row.scope);
    }
}

TEST_F(AttachmentCompositionTest, EveryBuildOfTheRootConnectsTheSettingsOnceAndReplacesThePorts) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    // Builds the shared runtime if no earlier test has, under the temporary caches folder.
    ASSERT_NE(RootAttachmentRuntime::shared(), nullptr);
    ui::SettingsDataStore& settings = *environment->settingsData;
    ASSERT_TRUE(std::holds_alternative<ui::AttachmentCacheMaintenanceState::Unavailable>(
        settings.attachmentCacheState().value));
    // Connecting a cache raises this counter by one, which makes repeated connections visible.
    const std::uint64_t generation = settings.cacheGeneration();
    ui::SettingsDataScreenModel model(&settings, environment->notices.get());
    EXPECT_EQ(model.cacheDetail(), QStringLiteral("Coming soon"));

    configureRootRuntime(*environment);
    // Holding the pointer keeps the first object alive. Otherwise the second build could place its
    // object at the same address, and the comparison below would mean nothing.
    const auto firstEffects = AttachmentCacheComposition::shared().effects;
    configureRootRuntime(*environment);

    // Two builds, one step: from generation n to n + 1, not n + 2. The runtime remembers the
    // connected store and does not connect the same one again.
    EXPECT_EQ(settings.cacheGeneration(), generation + 1) << "connected once";
    EXPECT_EQ(RootAttachmentRuntime::shared()->connectedSettings, &settings);
    const AttachmentCacheComposition& points = AttachmentCacheComposition::shared();
    // The cast gives null for another type, so this checks which implementation was installed, not
    // just that there is one.
    EXPECT_NE(
        std::dynamic_pointer_cast<app_composition::TaskAttachmentCacheEffects>(points.effects),
        nullptr);
    EXPECT_NE(points.effects, firstEffects) << "replaced at every build";
    EXPECT_NE(std::dynamic_pointer_cast<app_composition::WorkspaceBackgroundArtifactCleanup>(
                  points.workspaceArtifacts),
              nullptr);

    // Nobody is signed in: the data settings show the cache's failure with its retry, no longer
    // that the cache is yet to come.
    runToCompletion(settings.loadAttachmentCache());
    EXPECT_TRUE(std::holds_alternative<ui::AttachmentCacheMaintenanceState::Failed>(
        settings.attachmentCacheState().value));
    EXPECT_NE(model.cacheDetail(), QStringLiteral("Coming soon"));
    EXPECT_EQ(model.cacheActionLabel(), QStringLiteral("Try again"));

    // Another environment's store is connected in its turn.
    const auto second = harness.make();
    // Read before the build, as the counter belongs to each settings store and the first store's
    // value says nothing about this one.
    const std::uint64_t secondGeneration = second->settingsData->cacheGeneration();
    configureRootRuntime(*second);
    EXPECT_EQ(second->settingsData->cacheGeneration(), secondGeneration + 1);
    // The runtime records one store at a time, so the second takes the place of the first.
    EXPECT_EQ(RootAttachmentRuntime::shared()->connectedSettings, second->settingsData.get());
}

}  // namespace
}  // namespace quorla::app
