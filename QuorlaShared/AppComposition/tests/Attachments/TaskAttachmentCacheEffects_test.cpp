/*
 * Checks the effects that evict cached attachments, purge a workspace and refresh the usage. An
 * eviction calls the prepare closure, then works on the cache, and calls didAttempt last, even
 * when the work failed. The closures write into a shared journal whether the sample file was still
 * present, which shows where between them the eviction took place. Failures come back as values: a
 * reason for a single invalidation, a list of failed operations for a purge. Pins make an eviction
 * wait on a fake clock, so the tests run effects through finish, which moves that clock.
 */
#include "AppComposition/Attachments/TaskAttachmentCacheEffects.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"
#include "AppLogic/testing/Attachments/InMemoryAttachmentCacheFiles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace task_attachment_cache_effects_test {

using app_logic::AttachmentCacheEvictionEffectError;
using app_logic::AttachmentCacheEvictionEffectResult;
using app_logic::AttachmentCacheScope;
using app_logic::WorkspaceArtifactCleanupOperation;
using app_logic::testing::InMemoryAttachmentCacheFiles;
using Reason = AttachmentCacheEvictionEffectError::Reason;
namespace Logic = app_logic::AttachmentCacheLogic;

// The effects over a real cache store on in-memory files, whose pins wait on a fake clock; the
// application's closures record what they were asked, with whether the cached file was there.
class TaskAttachmentCacheEffectsTest : public ::testing::Test {
protected:
    // The body runs after the default member initializers, so the cache store already exists when
    // the files are filled in. The index entry and the file under its key go in together, so the
    // attachment is both listed and present.
    TaskAttachmentCacheEffectsTest() {
        const auto entry = app_logic::testing::sampleEntry(scope, metadata);
        files->files[std::string(Logic::indexFileKey)] = *Logic::serializeIndex({entry});
        files->files[entry.fileKey()] = "ab";
        cachedFileKey = entry.fileKey();
    }

    // Runs before the members are destroyed: cancelling wakes whatever still sleeps on the clock,
    // and draining the loop lets it finish while the cache, files and journal still exist.
    ~TaskAttachmentCacheEffectsTest() override {
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    // The effect's result once it has ended, the clock moved past any wait for pins.
    template <class T>
    T finish(QCoro::Task<T> task) {
        // Time on the fake clock stands still by itself, so a wait for pins would never end under
        // runToCompletion alone. Each round first lets the ready work run and moves the clock by
        // 25 only if the task is still waiting.
        while (!task.isReady()) {
            runtime::runUntilIdle();
            if (!task.isReady()) {
                clock->advanceBy(25);
            }
        }
        return runtime::runToCompletion(std::move(task));
    }

    // Names the closure, marks a scope other than the fixture's and adds the state of the sample
    // file, as in "prepare cached" or "didAttempt (another scope) cached". It looks into the file
    // map directly, at the moment the closure runs.
    [[nodiscard]] std::string step(const char* name, const AttachmentCacheScope& asked) const {
        return std::string(name) + (asked == scope ? "" : " (another scope)") +
               (files->files.contains(cachedFileKey) ? " cached" : " gone");
    }

    // Pins the sample attachment in the name of "viewer". Passing an empty set under that same
    // name takes the pin away again.
    void pin() {
        runtime::runToCompletion(
            cache->setPinnedAttachments(scope, {metadata.attachmentId}, "viewer"));
    }

    AttachmentCacheScope scope =
        AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w1"});
    app_logic::AttachmentCacheMetadata metadata = app_logic::testing::sampleMetadata('a', 2);
    std::string cachedFileKey;
    std::shared_ptr<InMemoryAttachmentCacheFiles> files =
        std::make_shared<InMemoryAttachmentCacheFiles>();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1'000'000);
    // Members are initialized in the order they are declared, so files and clock must stay above
    // the cache, and the cache above the effects that receive it.
    std::shared_ptr<app_logic::AttachmentCacheStore> cache =
        app_logic::AttachmentCacheStore::create(files, clock, Logic::capacityBytes);
    std::vector<std::string> journal;
    // Null unless a test sets it, in which case the grant closure throws it.
    std::exception_ptr grantFailure;
    std::shared_ptr<TaskAttachmentCacheEffects> effects =
        std::make_shared<TaskAttachmentCacheEffects>(
            cache,
            [this](AttachmentCacheScope asked) -> QCoro::Task<void> {
                journal.push_back(step("prepare", asked));
                co_return;
            },
            [this](std::string key) -> QCoro::Task<void> {
                // The key is written down before the failure is thrown, so a failed deletion of
                // the grant still leaves its entry in the journal.
                journal.push_back("deleteGrant " + key);
                if (grantFailure) {
                    std::rethrow_exception(grantFailure);
                }
                co_return;
            },
            [this](AttachmentCacheScope asked) -> QCoro::Task<void> {
                journal.push_back(step("didAttempt", asked));
                co_return;
            });
};

TEST_F(TaskAttachmentCacheEffectsTest, AnInvalidationRunsBetweenThePreparationAndTheAttempt) {
    const auto result = finish(effects->invalidateAttachment(
        domain::UserId{"u1"}, domain::WorkspaceId{"w1"}, metadata.attachmentId));

    EXPECT_EQ(result, AttachmentCacheEvictionEffectResult{});
    // The file is there during the preparation and gone at the attempt, which places the eviction
    // between the two closures.
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare cached", "didAttempt gone"}));
}

TEST_F(TaskAttachmentCacheEffectsTest, CacheFailuresBecomeTheirReasonAfterTheAttempt) {
    pin();
    EXPECT_EQ(finish(effects->invalidateAttachment(domain::UserId{"u1"}, domain::WorkspaceId{"w1"},
                                                   metadata.attachmentId)),
              std::unexpected(AttachmentCacheEvictionEffectError{Reason::pinTimeout}));
    // The pin outlasts the wait, so the file is still cached at the end, and didAttempt has run
    // all the same.
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare cached", "didAttempt cached"}));

    journal.clear();
    // The pin is lifted before the write failure is set up, so that the pin no longer decides the
    // result and the storage error can show.
    runtime::runToCompletion(cache->setPinnedAttachments(scope, {}, "viewer"));
    files->fail(InMemoryAttachmentCacheFiles::Requirement::writeText);
    EXPECT_EQ(finish(effects->invalidateAttachment(domain::UserId{"u1"}, domain::WorkspaceId{"w1"},
                                                   metadata.attachmentId)),
              std::unexpected(AttachmentCacheEvictionEffectError{Reason::storageFailed}));
    ASSERT_EQ(journal.size(), 2U);
    // Only the start of each entry is compared: the order of the closures is what counts here, not
    // whether the file survives the failed write.
    EXPECT_TRUE(journal[0].starts_with("prepare"));
    EXPECT_TRUE(journal[1].starts_with("didAttempt"));
}

TEST_F(TaskAttachmentCacheEffectsTest, AReconcilePurgesTheWholeScope) {
    // No attachment id is passed, yet the sample file goes, because the eviction covers everything
    // under the scope.
    EXPECT_EQ(finish(effects->reconcileWorkspace(domain::UserId{"u1"}, domain::WorkspaceId{"w1"})),
              AttachmentCacheEvictionEffectResult{});

    EXPECT_EQ(journal, (std::vector<std::string>{"prepare cached", "didAttempt gone"}));
    EXPECT_EQ(cache->generation(scope), 1);
}

TEST_F(TaskAttachmentCacheEffectsTest, APurgeOfArtifactsDeletesTheWorkspacesGrantToo) {
    const auto result =
        finish(effects->purgeWorkspaceArtifacts(domain::UserId{"u1"}, domain::WorkspaceId{"w1"}));

    EXPECT_TRUE(result.isSuccess());
    // The SHA-256 of "u1" and of "w1" in lower-case hex.
    const std::string grantKey =
        "task-app.workspace-artifacts.v1.account."
        "bb82030dbc2bcaba32a90bf2e207a84a856fc5f033b77c480836ab6f77f40f19"
        ".workspace.60c5590f72eef292f9545afc28bf63ca91d2016a0a288f90f9a32f89d3fffcaf"
        ".attachment-grant";
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare cached", "deleteGrant " + grantKey,
                                                 "didAttempt gone"}));
}

TEST_F(TaskAttachmentCacheEffectsTest, APurgeRunsEveryStepAndReportsEachFailureInOrder) {
    // Both steps are made to fail, the cache by a pin that outlasts the wait and the grant by an
    // exception. The purge must turn both into entries of its result and let neither stop the
    // steps after it.
    pin();
    grantFailure = std::make_exception_ptr(std::runtime_error("keychain locked"));

    const auto result =
        finish(effects->purgeWorkspaceArtifacts(domain::UserId{"u1"}, domain::WorkspaceId{"w1"}));

    EXPECT_EQ(result.failedOperations, (std::vector<WorkspaceArtifactCleanupOperation>{
                                           WorkspaceArtifactCleanupOperation::cache,
                                           WorkspaceArtifactCleanupOperation::grant}));
    // Three entries mean that the grant was tried after the cache had failed, and that didAttempt
    // still followed the exception.
    ASSERT_EQ(journal.size(), 3U);
    EXPECT_EQ(journal.back(), "didAttempt cached");
}

TEST_F(TaskAttachmentCacheEffectsTest, ARefreshOfTheUsageOnlyAttempts) {
    // A scope other than the fixture's shows that the effect hands on the scope it was given.
    const auto other = app_logic::testing::sampleScope();

    finish(effects->refreshUsage(other));

    EXPECT_EQ(journal, (std::vector<std::string>{"didAttempt (another scope) cached"}));
    // No call reached the files, so the refresh leaves the cache alone and there is no preparation
    // either; the journal holds just the attempt.
    EXPECT_EQ(files->calls, std::vector<std::string>{});
}

}  // namespace task_attachment_cache_effects_test
}  // namespace quorla::app_composition
