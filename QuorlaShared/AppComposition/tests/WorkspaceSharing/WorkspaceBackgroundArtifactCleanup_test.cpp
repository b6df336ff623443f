/*
 * Checks a cleanup that wraps another one and also removes the workspace's background image. The
 * tests script the wrapped cleanup's result, make the file removal fail where needed, and then
 * look at the combined result, the image store's memory and the fake files. Failures are merged as
 * a set of operations, while an exception from the wrapped cleanup comes through as thrown, though
 * only after the image removal was tried.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundArtifactCleanup.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/testing/Account/FakeLocalPurgePorts.h"
#include "AppLogic/testing/WorkspaceSharing/FakeWorkspaceBackgroundImageFiles.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace workspace_background_artifact_cleanup_test {

using app_logic::WorkspaceArtifactCleanupOperation;
using app_logic::WorkspaceArtifactCleanupResult;
using app_logic::WorkspaceBackgroundImageScope;

// Has to name the same user and workspace as purge(), otherwise the purge would miss the image.
const WorkspaceBackgroundImageScope kCleanedScope{.userID = "u1", .workspaceID = "w1"};

class WorkspaceBackgroundArtifactCleanupTest : public ::testing::Test {
protected:
    // Loading puts the image in the store's memory as well as in the files, so the tests can see
    // whether each of the two copies goes.
    WorkspaceBackgroundArtifactCleanupTest() {
        files_->files[kCleanedScope] = "jpeg";
        runtime::runToCompletion(images_->load(kCleanedScope));
    }

    WorkspaceArtifactCleanupResult purge() {
        return runtime::runToCompletion(
            cleanup_.purgeWorkspaceArtifacts(domain::UserId{"u1"}, domain::WorkspaceId{"w1"}));
    }

    // The order of these members matters: images_ is built from files_, and cleanup_ from base_
    // and images_.
    std::shared_ptr<app_logic::testing::FakeWorkspaceArtifactCleanup> base_ =
        std::make_shared<app_logic::testing::FakeWorkspaceArtifactCleanup>();
    std::shared_ptr<app_logic::testing::FakeWorkspaceBackgroundImageFiles> files_ =
        std::make_shared<app_logic::testing::FakeWorkspaceBackgroundImageFiles>();
    std::shared_ptr<WorkspaceBackgroundImageStore> images_ =
        std::make_shared<WorkspaceBackgroundImageStore>(files_);
    WorkspaceBackgroundArtifactCleanup cleanup_{base_, images_};
};

TEST_F(WorkspaceBackgroundArtifactCleanupTest, TheImageGoesWithTheWorkspacesArtifacts) {
    base_->cleanups.answer(
        WorkspaceArtifactCleanupResult{{WorkspaceArtifactCleanupOperation::cache}});

    // The wrapped cleanup's cache failure passes through unchanged, and the successful image
    // removal adds nothing to it.
    EXPECT_EQ(purge(), WorkspaceArtifactCleanupResult{{WorkspaceArtifactCleanupOperation::cache}});
    EXPECT_EQ(images_->imageData(kCleanedScope), std::nullopt);
    EXPECT_TRUE(files_->files.empty());

    // Without an image left, removing it again is no failure.
    base_->cleanups.answer(WorkspaceArtifactCleanupResult{});
    EXPECT_TRUE(purge().isSuccess());
}

TEST_F(WorkspaceBackgroundArtifactCleanupTest, AFailedRemovalIsReportedAsTheBackgroundImage) {
    base_->cleanups.answer(WorkspaceArtifactCleanupResult{});
    // The wrapped cleanup succeeds here, so backgroundImage in the result can only stem from this
    // failure. The exception is turned into a result entry and does not leave purge().
    files_->failing["remove"] = std::make_exception_ptr(std::runtime_error("disk"));

    EXPECT_EQ(purge(),
              WorkspaceArtifactCleanupResult{{WorkspaceArtifactCleanupOperation::backgroundImage}});
    // A failed removal keeps the image in memory, in step with the file that is still there.
    EXPECT_EQ(images_->imageData(kCleanedScope), "jpeg");
}

TEST_F(WorkspaceBackgroundArtifactCleanupTest, TheWrappedFailureWinsAfterTheImageIsRemoved) {
    for (const bool removalFails : {false, true}) {
        SCOPED_TRACE(removalFails ? "the removal fails too" : "the removal succeeds");
        // The two failures have different types, so EXPECT_THROW can tell that the wrapped one
        // came out even when the removal fails too.
        base_->cleanups.fail(std::logic_error("cleanup"));
        if (removalFails) {
            files_->failing["remove"] = std::make_exception_ptr(std::runtime_error("disk"));
        }

        EXPECT_THROW(purge(), std::logic_error);
        // Shows that the removal was attempted despite the wrapped failure: the file is gone
        // exactly when the removal was allowed to succeed.
        EXPECT_EQ(files_->files.empty(), !removalFails);
        // Restores the file and clears the failure, since both rounds share one fixture.
        files_->failing.clear();
        files_->files[kCleanedScope] = "jpeg";
    }
    EXPECT_EQ(base_->cleanups.count(), 2U);
}

}  // namespace workspace_background_artifact_cleanup_test
}  // namespace quorla::app_composition
