/*
 * Runs the shared AttachmentCacheStoreTest suite over three file ports, then checks what the store
 * does when a port call is held or fails and when a wait is cancelled. The failure tests use one
 * in-memory port and one fake clock from a fixture, and look at the port's file map and call list
 * as well as at the store's answers. Store operations are coroutine tasks: a test either drives
 * one to its result with run(), or keeps the task and turns the event loop itself so that it can
 * act while the operation is pending.
 */
#include "AppLogic/Attachments/AttachmentCacheStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Attachments/AttachmentCacheFailureError.h"
#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/testing/Attachments/AttachmentCacheStoreSuite.h"
#include "AppLogic/testing/Attachments/DirectoryAttachmentCacheFiles.h"
#include "AppLogic/testing/Attachments/InMemoryAttachmentCacheFiles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace attachment_cache_store_test {

using testing::InMemoryAttachmentCacheFiles;
using Requirement = InMemoryAttachmentCacheFiles::Requirement;

// The yielding row suspends at every port call, as a port over work on other threads does.
INSTANTIATE_TEST_SUITE_P(
    Ports, AttachmentCacheStoreTest,
    ::testing::Values(FilesFactory{"InMemory",
                                   [](const std::filesystem::path&) {
                                       return std::make_shared<InMemoryAttachmentCacheFiles>();
                                   }},
                      FilesFactory{"InMemoryYielding",
                                   [](const std::filesystem::path&) {
                                       auto files =
                                           std::make_shared<InMemoryAttachmentCacheFiles>();
                                       files->yielding = true;
                                       return files;
                                   }},
                      FilesFactory{
                          "Directory",
                          [](const std::filesystem::path& root) {
                              return std::make_shared<testing::DirectoryAttachmentCacheFiles>(
                                  root / "cache");
                          }}),
    [](const ::testing::TestParamInfo<FilesFactory>& info) { return info.param.name; });

// Failures and interleavings that only the in-memory port can stage.
class AttachmentCacheStoreFailureTest : public ::testing::Test {
protected:
    std::shared_ptr<AttachmentCacheStore> makeStore() {
        return AttachmentCacheStore::create(files, clock, Logic::capacityBytes);
    }

    // Writes straight into the port's map, so the file adds nothing to `calls` and is not
    // registered as staging; a test that needs the registration makes it itself.
    void stage(const AttachmentCacheScope& scope, const std::string& leaf, std::size_t size) {
        files->files[Logic::scopedFileKey(scope, leaf)] = std::string(size, 'x');
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::shared_ptr<InMemoryAttachmentCacheFiles> files =
        std::make_shared<InMemoryAttachmentCacheFiles>();
};

TEST_F(AttachmentCacheStoreFailureTest, OperationsRunOneAfterAnotherInArrivalOrder) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    stage(scope, ".partial-1", 2);
    std::vector<std::string> finished;
    // Task and name are taken by value because the coroutine outlives the call that starts it.
    // `finished` is reached through the lambda's closure, so both must live until the last task is
    // done.
    const auto track = [&finished](auto task, std::string name) -> QCoro::Task<void> {
        co_await std::move(task);
        finished.push_back(std::move(name));
    };
    files->hold();

    // QCoro tasks start at once, so the order of these three statements is the order in which the
    // operations reach the store.
    auto first =
        track(store->commitVerified(scope, sampleMetadata('a', 2), ".partial-1", 1, 0), "commit");
    auto second = track(store->lookup(scope, sampleMetadata('a', 2), 2, std::nullopt), "lookup");
    auto third = track(store->inspect(scope, std::nullopt), "inspect");
    runtime::runUntilIdle();
    // The commit is stuck in its first port call. A single recorded call shows that lookup and
    // inspect have not touched the files while they wait their turn.
    EXPECT_EQ(files->calls,
              std::vector<std::string>{"byteSize " + Logic::scopedFileKey(scope, ".partial-1")});
    files->release();

    ASSERT_TRUE(runtime::runUntil([&] { return third.isReady(); }));
    EXPECT_EQ(finished, (std::vector<std::string>{"commit", "lookup", "inspect"}));
    const auto index = Logic::parseIndex(files->files.at(kIndexKey));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->entries, std::vector{sampleEntry(scope, sampleMetadata('a', 2), 2)});
}

TEST_F(AttachmentCacheStoreFailureTest, AFailedMoveLeavesTheStagingFileAndTheIndex) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    stage(scope, ".partial-1", 2);
    ASSERT_TRUE(store->registerStaging(scope, ".partial-1", 0));
    const auto stagingKey = Logic::scopedFileKey(scope, ".partial-1");
    // The failure is tied to the staging key, so it hits the move that would put the attachment in
    // place.
    files->fail(Requirement::move, stagingKey);

    EXPECT_EQ(run(store->commitVerified(scope, sampleMetadata('a', 2), ".partial-1", 1, 0)),
              std::unexpected(AttachmentCacheFailure::fileCommitFailed));

    // One file left means that neither an index nor its temporary copy stays behind; the last port
    // call is the removal of that temporary name.
    EXPECT_EQ(files->files.size(), 1);
    EXPECT_TRUE(files->files.contains(stagingKey));
    EXPECT_EQ(files->calls.back(), "remove .index.v1.tmp-native-1");
    // Still registered: the next load keeps it.
    EXPECT_TRUE(run(store->inspect(scope, std::nullopt)));
    EXPECT_TRUE(files->files.contains(stagingKey));
}

TEST_F(AttachmentCacheStoreFailureTest, AnswersPortFailuresByThePortErrorRule) {
    const auto scope = sampleScope();
    const auto metadata = sampleMetadata('a', 2);
    const auto store = makeStore();
    stage(scope, ".partial-1", 2);
    ASSERT_TRUE(run(store->commitVerified(scope, metadata, ".partial-1", 1, 0)));

    // lookup still finds the attachment when the index text cannot be written, but inspect cannot
    // do without the file listing. An AttachmentCacheFailureError passes its own failure through,
    // here busy, while the default error becomes storageFailed.
    files->fail(Requirement::writeText);
    EXPECT_TRUE(run(store->lookup(scope, metadata, 9, std::nullopt)).value());
    files->fail(Requirement::listFileKeys, {},
                std::make_exception_ptr(AttachmentCacheFailureError(AttachmentCacheFailure::busy)));
    EXPECT_EQ(run(store->inspect(scope, std::nullopt)),
              std::unexpected(AttachmentCacheFailure::busy));
    files->fail(Requirement::listFileKeys);
    EXPECT_EQ(run(store->inspect(scope, std::nullopt)),
              std::unexpected(AttachmentCacheFailure::storageFailed));
}

TEST_F(AttachmentCacheStoreFailureTest, AnIndexThatCannotBeWrittenFailsTheRepair) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    // The leaf is neither registered nor in an index, so the repair tries to remove it. That
    // failure is reported, yet the empty index is in place afterwards.
    const auto orphan = Logic::scopedFileKey(scope, ".partial-left");
    files->files[orphan] = "x";
    files->fail(Requirement::remove, orphan);

    EXPECT_EQ(run(store->inspect(scope, std::nullopt)),
              std::unexpected(AttachmentCacheFailure::storageFailed));
    EXPECT_EQ(files->files.at(kIndexKey), R"({"entries":[],"version":1})");

    // The first inspect used temporary name 1, so the next index write goes through name 2.
    files->fail(Requirement::move, ".index.v1.tmp-native-2");
    EXPECT_EQ(run(store->inspect(scope, std::nullopt)),
              std::unexpected(AttachmentCacheFailure::indexWriteFailed));
    EXPECT_FALSE(files->files.contains(".index.v1.tmp-native-2"));
}

TEST_F(AttachmentCacheStoreFailureTest, ACancelledWaitForPinsTimesOut) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    const auto id = sampleAttachmentId('a');
    // Nothing releases this pin, so the invalidation below stays pending until it is cancelled.
    run(store->setPinnedAttachments(scope, {id}, "viewer"));
    runtime::CancellationSource cancellation;

    auto invalidating = store->invalidateAttachment(scope, id, {cancellation.token()});
    runtime::runUntilIdle();
    EXPECT_FALSE(invalidating.isReady());
    cancellation.cancel();

    ASSERT_TRUE(runtime::runUntil([&] { return invalidating.isReady(); }));
    EXPECT_EQ(run(std::move(invalidating)), std::unexpected(AttachmentCacheFailure::pinTimeout));
    // The clock has not moved, so pinTimeout came from the cancellation and not from time running
    // out.
    EXPECT_EQ(clock->nowMilliseconds(), 0);
}

}  // namespace attachment_cache_store_test
}  // namespace quorla::app_logic
