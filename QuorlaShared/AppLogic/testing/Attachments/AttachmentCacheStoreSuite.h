// The attachment cache store's behaviour over any implementation of its file port: the fixture
// and its cases, instantiated by each test executable with factories of the ports it has.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace attachment_cache_store_test {

namespace Logic = AttachmentCacheLogic;
using testing::sampleAttachmentId;
using testing::sampleEntry;
using testing::sampleMetadata;
using testing::sampleScope;

// 2^53 - 1, the latest access time the store accepts. One more still fits the 64-bit type, so a
// test can pass the first refused value without overflow.
constexpr std::int64_t kMaximum = 9007199254740991;
const std::string kIndexKey(Logic::indexFileKey);

// Drives the event loop until the task ends and returns its result, which lets the cases stay
// plain functions. The pin cases keep their tasks in variables instead, because they must move the
// clock while the tasks are pending.
template <class T>
T run(QCoro::Task<T> task) {
    return runtime::runToCompletion(std::move(task));
}

// Builds the port under test over a fresh temporary folder.
struct FilesFactory {
    const char* name;
    // Called once per case with that case's own folder; the fixture and the store then share the
    // returned port.
    std::function<std::shared_ptr<AttachmentCacheFileStorePort>(const std::filesystem::path&)> make;
};

// The store's behaviour over a port, checked through the port alone so that any implementation
// of it runs the same cases.
class AttachmentCacheStoreTest : public ::testing::TestWithParam<FilesFactory> {
protected:
    // Each case gets a new folder and a new port, so no key carries over from another case. If the
    // folder can't be created, the fatal assertion keeps the test body from running with a null
    // `files`.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        files = GetParam().make(std::filesystem::path(folder_.path().toStdString()));
    }

    // The store works on the fixture's own port and clock, so a case can plant files before the
    // store's first operation and read the outcome back afterwards. A small capacity brings
    // eviction within reach of files a few bytes long.
    std::shared_ptr<AttachmentCacheStore> makeStore(std::int64_t capacity = Logic::capacityBytes) {
        return AttachmentCacheStore::create(files, clock, capacity);
    }

    // Writes through the port and past the store, which is how a case plants files or a broken
    // index that the store hasn't been told about.
    void put(const std::string& key, std::string bytes) {
        run(files->writeText(key, std::move(bytes)));
    }

    // Writes `size` bytes at the staging key of `leaf`.
    void stage(const AttachmentCacheScope& scope, const std::string& leaf, std::int64_t size) {
        // Only the length matters: the bytes don't match the hash in the sample metadata, and
        // commits of such files still succeed.
        put(Logic::scopedFileKey(scope, leaf), std::string(static_cast<std::size_t>(size), 'x'));
    }

    // Every key, sorted.
    std::vector<std::string> keys() {
        // Ports may list keys in any order; sorting makes the result comparable with `sorted`.
        auto listed = run(files->listFileKeys());
        std::ranges::sort(listed);
        return listed;
    }

    // Takes its list by value, so a case can pass a braced list of expected keys in whatever order
    // reads best.
    static std::vector<std::string> sorted(std::vector<std::string> keys) {
        std::ranges::sort(keys);
        return keys;
    }

    bool has(const std::string& key) { return run(files->exists(key)); }

    // Reads the index as stored in the file, not through the store, so it proves that a change was
    // written out. The order of the entries counts in comparisons. An index that doesn't parse
    // records a test failure before the empty list is returned, so a case that expects no entries
    // can't pass by accident.
    std::vector<AttachmentCacheIndexEntry> indexEntries() {
        const auto index = Logic::parseIndex(run(files->readText(kIndexKey)));
        EXPECT_TRUE(index);
        return index ? index->entries : std::vector<AttachmentCacheIndexEntry>{};
    }

    // The defaults suit a first commit: generation 0 is that of a scope never purged, and
    // `.partial-1` must have been written with `stage` beforehand if the commit is to succeed.
    AttachmentCacheResult<std::filesystem::path> commit(AttachmentCacheStore& store,
                                                        const AttachmentCacheScope& scope,
                                                        const AttachmentCacheMetadata& metadata,
                                                        std::int64_t accessedAt = 1,
                                                        std::int64_t generation = 0,
                                                        const std::string& leaf = ".partial-1") {
        return run(store.commitVerified(scope, metadata, leaf, accessedAt, generation));
    }

    // Moves only when a case advances it, which makes the waits for pins exact. Access times don't
    // come from it here; the cases pass them as arguments.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1000);
    std::shared_ptr<AttachmentCacheFileStorePort> files;

private:
    // Deletes the folder and what is left in it when the fixture is destroyed.
    QTemporaryDir folder_;
};

// Only the committed file exists at the start, with no index, so the entry has to be recovered
// from the file's key and size.
TEST_P(AttachmentCacheStoreTest, FirstLookupRebuildsAMissingIndexFromTheCommittedFiles) {
    const auto scope = sampleScope();
    const auto metadata = sampleMetadata('a', 5);
    const auto entry = sampleEntry(scope, metadata);
    put(entry.fileKey(), "12345");
    const auto store = makeStore();

    const auto hit = run(store->lookup(scope, metadata, 42, std::nullopt));

    ASSERT_TRUE(hit);
    // Two layers are checked: the outer result says that the lookup worked, the inner optional
    // that it was a hit. A miss is a success that holds nothing.
    ASSERT_TRUE(*hit);
    EXPECT_EQ((*hit)->verificationFileKey, entry.fileKey());
    EXPECT_TRUE((*hit)->fileReference.is_absolute());
    EXPECT_TRUE((*hit)->fileReference.generic_string().ends_with(entry.fileKey()));
    // `sampleEntry` leaves the access time at 0, so finding 42 in the stored index shows that the
    // lookup saved its own time after the rebuild.
    auto accessed = entry;
    accessed.lastAccessedAtMilliseconds = 42;
    EXPECT_EQ(indexEntries(), std::vector{accessed});
}

TEST_P(AttachmentCacheStoreTest, RebuildsAnIndexThatIsNotUTF8) {
    const auto scope = sampleScope();
    const auto entry = sampleEntry(scope, sampleMetadata('a', 3));
    // The byte 0xff never occurs in UTF-8, so this text can't be decoded at all, which is a step
    // before failing to parse as JSON.
    put(kIndexKey, "\xff\xfe");
    const auto store = makeStore();

    ASSERT_TRUE(run(store->inspect(scope, std::nullopt)));
    EXPECT_EQ(run(files->readText(kIndexKey)), R"({"entries":[],"version":1})");

    // The same store has already loaded an index by now. Breaking the file again checks that a
    // later operation also rebuilds it, here picking up the 3-byte file added in between.
    put(kIndexKey, "\xff\xfe");
    put(entry.fileKey(), "abc");
    const auto usage = run(store->inspect(scope, 0));

    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->workspaceEntryCount, 1);
    EXPECT_EQ(usage->workspaceBytesUsed, 3);
    EXPECT_EQ(indexEntries(), std::vector{entry});
}

TEST_P(AttachmentCacheStoreTest, LoadRemovesOrphansAndKeepsWhatIsRegisteredOrUnknown) {
    const auto scope = sampleScope();
    const auto metadata = sampleMetadata('a', 4);
    const auto unlisted = sampleEntry(scope, sampleMetadata('b', 2));
    const auto notes = Logic::scopedFileKey(scope, "notes.txt");
    put(kIndexKey, R"({"entries":[],"version":1})");
    put(".index.v1.tmp-native-7", "{}");
    // With a valid index present, a committed file that it doesn't list is an orphan and is
    // removed. That differs from a missing or unreadable index, where such files are taken in as
    // entries.
    put(unlisted.fileKey(), "ab");
    put(notes, "n");
    stage(scope, ".partial-left", 1);
    stage(scope, ".partial-registered", 1);
    stage(scope, ".partial-commit", 4);
    const auto store = makeStore();
    // The registration has to come before the first index operation, because that one sweeps away
    // staging files nobody registered. `.partial-commit` isn't registered either, but survives
    // because it is the file being committed.
    ASSERT_TRUE(store->registerStaging(scope, ".partial-registered", 0));

    const auto committed = commit(*store, scope, metadata, 1, 0, ".partial-commit");

    ASSERT_TRUE(committed);
    const auto finalKey = sampleEntry(scope, metadata).fileKey();
    // Gone are the temporary index file, the unlisted file and `.partial-left`; `notes.txt` stays
    // because its name is none the cache uses.
    EXPECT_EQ(keys(), sorted({kIndexKey, finalKey, notes,
                              Logic::scopedFileKey(scope, ".partial-registered")}));
    EXPECT_EQ(indexEntries(), std::vector{sampleEntry(scope, metadata, 1)});
}

TEST_P(AttachmentCacheStoreTest, DropsAnEntryWhoseFileIsGone) {
    const auto scope = sampleScope();
    const auto kept = sampleEntry(scope, sampleMetadata('a', 2));
    const auto gone = sampleEntry(scope, sampleMetadata('b', 2));
    put(kIndexKey, *Logic::serializeIndex({kept, gone}));
    put(kept.fileKey(), "ab");
    const auto store = makeStore();

    // Asking for the entry whose file is missing gives a miss, not an error, and removes it from
    // the index. The other entry keeps its access time of 0.
    const auto miss = run(store->lookup(scope, gone.metadata(), 5, std::nullopt));

    ASSERT_TRUE(miss);
    EXPECT_EQ(*miss, std::nullopt);
    EXPECT_EQ(indexEntries(), std::vector{kept});
}

TEST_P(AttachmentCacheStoreTest, CommitRefusesAStagingFileOfAnotherSize) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    stage(scope, ".partial-1", 4);

    // The staged file has 4 bytes where the metadata says 5.
    EXPECT_EQ(commit(*store, scope, sampleMetadata('a', 5)),
              std::unexpected(AttachmentCacheFailure::stagingFileInvalid));
    // The size matches this time, so the refusal is due to the slash in the staging name.
    EXPECT_EQ(commit(*store, scope, sampleMetadata('a', 4), 1, 0, ".partial-a/b"),
              std::unexpected(AttachmentCacheFailure::stagingFileInvalid));
    // One byte over the capacity is reported as too large, although the staged file has only 4
    // bytes and would also fail the size comparison.
    EXPECT_EQ(commit(*store, scope, sampleMetadata('a', Logic::capacityBytes + 1)),
              std::unexpected(AttachmentCacheFailure::fileTooLarge));
    // A refused commit leaves the staging file in place.
    EXPECT_TRUE(has(Logic::scopedFileKey(scope, ".partial-1")));
}

TEST_P(AttachmentCacheStoreTest, CommitReplacesTheCopyOfAnotherHash) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    const auto old = sampleMetadata('a', 3, '1');
    // Same attachment identifier as `old` but another hash, and so another file: the commit must
    // remove the old file as well as its entry.
    const auto fresh = sampleMetadata('a', 4, '2');
    stage(scope, ".partial-1", 3);
    ASSERT_TRUE(commit(*store, scope, old));
    stage(scope, ".partial-2", 4);

    const auto committed = commit(*store, scope, fresh, 7, 0, ".partial-2");

    ASSERT_TRUE(committed);
    const auto entry = sampleEntry(scope, fresh, 7);
    EXPECT_TRUE(committed->generic_string().ends_with(entry.fileKey()));
    EXPECT_EQ(indexEntries(), std::vector{entry});
    EXPECT_EQ(keys(), sorted({kIndexKey, entry.fileKey()}));
}

TEST_P(AttachmentCacheStoreTest, CommitEvictsTheLeastRecentlyUsedUnpinnedFiles) {
    const auto scope = sampleScope();
    const auto other = sampleScope('c', 'd');
    // With room for 10 bytes, two 4-byte files fit (8) and a third doesn't (12), so the third
    // commit has to evict one.
    const auto store = makeStore(10);
    const auto a = sampleMetadata('a', 4);
    const auto b = sampleMetadata('b', 4);
    const auto c = sampleMetadata('c', 4);
    stage(scope, ".partial-1", 4);
    ASSERT_TRUE(commit(*store, scope, a, 1));
    stage(other, ".partial-1", 4);
    ASSERT_TRUE(commit(*store, other, b, 2));
    // `a` has the oldest access time, 1, and would go first. Pinning it moves the eviction on to
    // `b`, with time 2, even though `b` belongs to another scope: the capacity is shared by all
    // scopes.
    run(store->setPinnedAttachments(scope, {a.attachmentId}, "viewer"));
    stage(scope, ".partial-1", 4);

    ASSERT_TRUE(commit(*store, scope, c, 3));

    EXPECT_EQ(indexEntries(), (std::vector{sampleEntry(scope, a, 1), sampleEntry(scope, c, 3)}));
    EXPECT_FALSE(has(sampleEntry(other, b).fileKey()));
    // Now 8 bytes are used, 4 of them pinned. Even without `c`, 4 + 7 = 11 exceeds 10, so the
    // commit fails and its staging file stays.
    stage(scope, ".partial-1", 7);
    EXPECT_EQ(commit(*store, scope, sampleMetadata('d', 7), 4),
              std::unexpected(AttachmentCacheFailure::insufficientEvictableSpace));
    EXPECT_TRUE(has(Logic::scopedFileKey(scope, ".partial-1")));
}

TEST_P(AttachmentCacheStoreTest, PurgeRaisesTheGenerationThatCommitsMustCarry) {
    const auto scope = sampleScope();
    const auto other = sampleScope('c', 'd');
    const auto store = makeStore();
    stage(scope, ".partial-1", 2);
    ASSERT_TRUE(commit(*store, scope, sampleMetadata('a', 2)));
    stage(other, ".partial-1", 2);
    ASSERT_TRUE(commit(*store, other, sampleMetadata('b', 2)));
    ASSERT_TRUE(store->registerStaging(scope, ".partial-download", 0));
    stage(scope, ".partial-download", 3);

    // Removes the scope's committed file and also its staging file, registered or not, and raises
    // the generation from 0 to 1. The other scope keeps its file, its entry and its generation.
    ASSERT_TRUE(run(store->purge(scope, {})));

    EXPECT_EQ(store->generation(scope), 1);
    EXPECT_EQ(store->generation(other), 0);
    EXPECT_EQ(indexEntries(), std::vector{sampleEntry(other, sampleMetadata('b', 2), 1)});
    EXPECT_EQ(keys(), sorted({kIndexKey, sampleEntry(other, sampleMetadata('b', 2)).fileKey()}));
    // The file is written again so that the next commit can fail only for its old generation, 0,
    // and not for lack of a staging file.
    stage(scope, ".partial-download", 3);
    EXPECT_EQ(commit(*store, scope, sampleMetadata('c', 3), 1, 0, ".partial-download"),
              std::unexpected(AttachmentCacheFailure::storageFailed));
    EXPECT_EQ(store->registerStaging(scope, ".partial-download", 0),
              std::unexpected(AttachmentCacheFailure::stagingFileInvalid));
    // With the current generation, the same name and file are accepted.
    ASSERT_TRUE(store->registerStaging(scope, ".partial-download", 1));
    EXPECT_TRUE(commit(*store, scope, sampleMetadata('c', 3), 1, 1, ".partial-download"));
}

TEST_P(AttachmentCacheStoreTest, InvalidatesOneAttachmentUnlessADownloadRunsInTheScope) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    const auto metadata = sampleMetadata('a', 2);
    // Invalidating an attachment that was never stored succeeds.
    EXPECT_TRUE(run(store->invalidateAttachment(scope, metadata.attachmentId, {})));
    stage(scope, ".partial-1", 2);
    ASSERT_TRUE(commit(*store, scope, metadata));
    // The registration alone makes the scope busy: no file was written under this name, and it
    // isn't tied to the attachment being invalidated.
    ASSERT_TRUE(store->registerStaging(scope, ".partial-2", 0));

    EXPECT_EQ(run(store->invalidateAttachment(scope, metadata.attachmentId, {})),
              std::unexpected(AttachmentCacheFailure::busy));
    store->unregisterStaging(scope, ".partial-2");
    EXPECT_TRUE(run(store->invalidateAttachment(scope, metadata.attachmentId, {})));
    EXPECT_EQ(indexEntries(), std::vector<AttachmentCacheIndexEntry>{});
    EXPECT_FALSE(has(sampleEntry(scope, metadata).fileKey()));
    // A malformed identifier is refused, unlike a well-formed one that isn't stored.
    EXPECT_EQ(run(store->invalidateAttachment(scope, domain::AttachmentId{"short"}, {})),
              std::unexpected(AttachmentCacheFailure::storageFailed));
}

TEST_P(AttachmentCacheStoreTest, WaitsForPinsUntilFiveSecondsHavePassed) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    const auto id = sampleAttachmentId('a');
    run(store->setPinnedAttachments(scope, {id}, "viewer"));

    auto invalidating = store->invalidateAttachment(scope, id, {});
    auto purging = store->purge(scope, {});
    // Lets both operations reach their wait before the clock moves, so that the five seconds count
    // from 1000: at 5999 they are pending, at 6000 they give up.
    runtime::runUntilIdle();
    clock->advanceBy(4999);
    EXPECT_FALSE(invalidating.isReady());
    EXPECT_FALSE(purging.isReady());
    clock->advanceBy(1);

    ASSERT_TRUE(runtime::runUntil([&] { return invalidating.isReady() && purging.isReady(); }));
    EXPECT_EQ(run(std::move(invalidating)), std::unexpected(AttachmentCacheFailure::pinTimeout));
    EXPECT_EQ(run(std::move(purging)), std::unexpected(AttachmentCacheFailure::pinTimeout));
}

TEST_P(AttachmentCacheStoreTest, PurgeGoesOnOnceTheLastOwnerReleasesItsPins) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    run(store->setPinnedAttachments(scope, {sampleAttachmentId('a')}, "viewer"));

    auto purging = store->purge(scope, {});
    runtime::runUntilIdle();
    clock->advanceBy(100);
    EXPECT_FALSE(purging.isReady());
    // An empty set from the same owner releases that owner's pins.
    run(store->setPinnedAttachments(scope, {}, "viewer"));
    // After the release, 25 ms more are enough for the purge to go on, at 125 ms of the 5000 it
    // may wait.
    clock->advanceBy(25);

    ASSERT_TRUE(runtime::runUntil([&] { return purging.isReady(); }));
    EXPECT_TRUE(run(std::move(purging)));
    EXPECT_EQ(store->generation(scope), 1);
}

TEST_P(AttachmentCacheStoreTest, AcceptsAccessTimesWithinTwoToTheFiftyThirdMinusOne) {
    const auto scope = sampleScope();
    const auto store = makeStore();
    const auto metadata = sampleMetadata('a', 1);
    // The values just outside both ends. Nothing is staged yet, and the commit still reports
    // `storageFailed` rather than an invalid staging file, so it is the time that is refused.
    for (const std::int64_t refused : {std::int64_t{-1}, kMaximum + 1}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run(store->lookup(scope, metadata, refused, std::nullopt)),
                  std::unexpected(AttachmentCacheFailure::storageFailed));
        EXPECT_EQ(commit(*store, scope, metadata, refused),
                  std::unexpected(AttachmentCacheFailure::storageFailed));
    }
    stage(scope, ".partial-1", 1);
    // Both ends of the range are accepted: 0 by this commit and `kMaximum` by the lookup, whose
    // time is the one that stays in the index.
    EXPECT_TRUE(commit(*store, scope, metadata, 0));
    EXPECT_TRUE(run(store->lookup(scope, metadata, kMaximum, std::nullopt)));
    EXPECT_EQ(indexEntries(), std::vector{sampleEntry(scope, metadata, kMaximum)});
}

TEST_P(AttachmentCacheStoreTest, ABudgetOfZeroFailsEveryIndexOperation) {
    const auto scope = sampleScope();
    const auto store = makeStore(0);
    const auto metadata = sampleMetadata('a', 1);
    stage(scope, ".partial-1", 1);

    // Registering a staging name doesn't touch the index, so it works even without a budget.
    EXPECT_TRUE(store->registerStaging(scope, ".partial-1", 0));
    // One value serves for all the comparisons, because a `std::unexpected` compares with a result
    // of any value type that has the same error type.
    const auto failed = std::unexpected(AttachmentCacheFailure::storageFailed);
    EXPECT_EQ(run(store->inspect(scope, std::nullopt)), failed);
    EXPECT_EQ(run(store->lookup(scope, metadata, 1, std::nullopt)), failed);
    EXPECT_EQ(commit(*store, scope, metadata), failed);
    EXPECT_EQ(run(store->invalidateAttachment(scope, metadata.attachmentId, {})), failed);
    EXPECT_EQ(run(store->purge(scope, {})), failed);
    // The failed operations wrote no index and left the staging file alone.
    EXPECT_EQ(keys(), std::vector{Logic::scopedFileKey(scope, ".partial-1")});
}

TEST_P(AttachmentCacheStoreTest, RefusesInvalidScopesAndStaleGenerations) {
    // Upper-case letters make the first part invalid, although its length of 64 is right; the
    // second part is well formed.
    const AttachmentCacheScope invalid{std::string(64, 'A'), std::string(64, 'b')};
    const auto store = makeStore();

    EXPECT_EQ(store->registerStaging(invalid, ".partial-1", 0),
              std::unexpected(AttachmentCacheFailure::stagingFileInvalid));
    // Scope and generation are valid here, so the refusal comes from the length of the name: 101
    // characters after the prefix are too many.
    EXPECT_EQ(store->registerStaging(sampleScope(), ".partial-" + std::string(101, 'x'), 0),
              std::unexpected(AttachmentCacheFailure::stagingFileInvalid));
    EXPECT_EQ(run(store->inspect(invalid, std::nullopt)),
              std::unexpected(AttachmentCacheFailure::storageFailed));
    // A scope that was never purged is at generation 0, so expecting 1 fails.
    EXPECT_EQ(run(store->inspect(sampleScope(), 1)),
              std::unexpected(AttachmentCacheFailure::storageFailed));
    EXPECT_EQ(run(store->purge(invalid, {})),
              std::unexpected(AttachmentCacheFailure::storageFailed));
    // None of the refused calls created an index or any other file.
    EXPECT_EQ(keys(), std::vector<std::string>{});
}

}  // namespace attachment_cache_store_test
}  // namespace quorla::app_logic
