/*
 * Drains pending cache evictions for one workspace against a fake store and fake effects, and
 * checks what was applied, what was completed and what is left. The drain reads the pending list,
 * checks it as a whole, then applies each effect and marks its record complete before going on to
 * the next. A failure at any step stops it, so the completed records form the beginning of the
 * list and the rest stays pending. Further tests fix the text of the error codes and the
 * translation of cache failures into effect reasons.
 */
#include "AppLogic/Maintenance/AttachmentCacheEvictionDrain.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using local_db::LocalAttachmentCacheEvictionRecord;
using StoreOperation = testing::FakeInitialSyncStore::Operation;

// The generation is what the drain checks for order: along the pending list it has to rise
// strictly, though gaps such as 3, 5, 9 are accepted.
LocalAttachmentCacheEvictionRecord attachmentEviction(const char* workspaceId,
                                                      const char* attachmentId,
                                                      std::int64_t generation) {
    return {LocalAttachmentCacheEvictionRecord::Attachment{
        .attachmentId = domain::AttachmentId{attachmentId},
        .generation = generation,
        .workspaceId = domain::WorkspaceId{workspaceId}}};
}

// Shares the sequence of generations with attachment evictions, so 3 for an attachment followed by
// 3 for a reconcile counts as a repetition.
LocalAttachmentCacheEvictionRecord reconcile(const char* workspaceId, std::int64_t generation) {
    return {LocalAttachmentCacheEvictionRecord::WorkspaceReconcile{
        .generation = generation, .workspaceId = domain::WorkspaceId{workspaceId}}};
}

TEST(AttachmentCacheEvictionDrainTest, AppliesAndCompletesEachPendingEvictionInOrder) {
    // Fields left out of a case mean that nothing fails and nothing is completed. The effects list
    // holds the attempts, including the one that failed, so it can be one longer than the number
    // completed.
    struct Case {
        const char* name;
        std::vector<LocalAttachmentCacheEvictionRecord> pending;
        bool effectsFail = false;
        // Counted from zero: 1 makes the second effect fail. With three records that gives two
        // attempts, one completion and two records left.
        std::optional<std::size_t> failingCall{};
        bool throwing = false;
        // Names a store operation that fails, as opposed to an effect; the drain reports it as
        // localDatabase.
        std::optional<StoreOperation> failing{};
        DrainAttachmentCacheEvictionsResult expected;
        std::vector<std::string> effects;
        std::size_t completed = 0;
    };
    const auto localDatabase = std::unexpected(DrainAttachmentCacheEvictionsError::localDatabase);
    const std::vector<LocalAttachmentCacheEvictionRecord> two{attachmentEviction("w1", "a1", 3),
                                                              reconcile("w1", 4)};
    const std::vector<LocalAttachmentCacheEvictionRecord> three{
        attachmentEviction("w1", "a1", 3), attachmentEviction("w1", "a2", 5), reconcile("w1", 9)};
    const std::vector<std::string> threeEffects{"attachment:w1/a1", "attachment:w1/a2",
                                                "reconcile:w1"};
    // The lists with wrong generations or a foreign workspace expect no effects at all, even
    // though their first record is sound, so the whole list is checked before anything is applied.
    // When completion fails, the first effect has already taken place while its record stays
    // pending; a later drain will therefore meet it again, and effects have to tolerate being
    // repeated.
    const Case cases[] = {
        {.name = "nothing pending", .pending = {}, .expected = {}, .effects = {}},
        {.name = "both applied",
         .pending = two,
         .expected = {},
         .effects = {"attachment:w1/a1", "reconcile:w1"},
         .completed = 2},
        {.name = "failed effect keeps all",
         .pending = two,
         .effectsFail = true,
         .expected = std::unexpected(DrainAttachmentCacheEvictionsError::effectFailed),
         .effects = {"attachment:w1/a1"}},
        {.name = "three in generation order",
         .pending = three,
         .expected = {},
         .effects = threeEffects,
         .completed = 3},
        {.name = "the second of three fails",
         .pending = three,
         .failingCall = 1,
         .expected = std::unexpected(DrainAttachmentCacheEvictionsError::effectFailed),
         .effects = {"attachment:w1/a1", "attachment:w1/a2"},
         .completed = 1},
        {.name = "the second of three throws",
         .pending = three,
         .failingCall = 1,
         .throwing = true,
         .expected = std::unexpected(DrainAttachmentCacheEvictionsError::effectFailed),
         .effects = {"attachment:w1/a1", "attachment:w1/a2"},
         .completed = 1},
        {.name = "generations 5, 5",
         .pending = {attachmentEviction("w1", "a1", 5), attachmentEviction("w1", "a2", 5)},
         .expected = localDatabase,
         .effects = {}},
        {.name = "generations 7, 4",
         .pending = {attachmentEviction("w1", "a1", 7), attachmentEviction("w1", "a2", 4)},
         .expected = localDatabase,
         .effects = {}},
        {.name = "entry of another workspace",
         .pending = {attachmentEviction("w1", "a1", 3), reconcile("w2", 4)},
         .expected = localDatabase,
         .effects = {}},
        {.name = "generation repeated",
         .pending = {attachmentEviction("w1", "a1", 3), reconcile("w1", 3)},
         .expected = localDatabase,
         .effects = {}},
        {.name = "read fails",
         .pending = two,
         .failing = StoreOperation::readPendingAttachmentCacheEvictions,
         .expected = localDatabase,
         .effects = {}},
        {.name = "completion fails",
         .pending = two,
         .failing = StoreOperation::completePendingAttachmentCacheEviction,
         .expected = localDatabase,
         .effects = {"attachment:w1/a1"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new store and new effects for each case, so no record or failure setting carries over.
        testing::FakeInitialSyncStore store;
        testing::FakeEvictionEffects effects;
        // Stored under the workspace that is drained, even when a record inside names another one;
        // that is how the drain comes to see the entry of "w2".
        store.evictions["w1"] = each.pending;
        effects.failing = each.effectsFail;
        effects.failingCall = each.failingCall;
        effects.throwing = each.throwing;
        if (each.failing) {
            store.fail(*each.failing);
        }

        // A throwing effect must not escape from here: it is expected as the same effectFailed
        // value as an effect that answers with an error.
        const auto result = runtime::runToCompletion(AttachmentCacheEvictionDrain::drain(
            domain::UserId{"u1"}, domain::WorkspaceId{"w1"}, store, effects));

        EXPECT_EQ(result, each.expected);
        EXPECT_EQ(effects.effects, each.effects);
        EXPECT_EQ(store.completedEvictions.size(), each.completed);
        // The completed records must be the first ones of the pending list, in the same order, and
        // not merely the right number of them.
        EXPECT_TRUE(std::equal(store.completedEvictions.begin(), store.completedEvictions.end(),
                               each.pending.begin()));
        // Completion removes a record from the store. For the second of three failing, 3 - 1
        // leaves two; when nothing was completed, the list keeps its full length.
        EXPECT_EQ(store.evictions["w1"].size(), each.pending.size() - each.completed);
    }
}

// Compares literal text, so renaming an enumerator's raw value fails here even where the code
// still compiles.
TEST(AttachmentCacheEvictionDrainTest, CodesItsErrorsAsRawValues) {
    using Reason = AttachmentCacheEvictionEffectError::Reason;
    EXPECT_EQ(domain::toRawValue(DrainAttachmentCacheEvictionsError::effectFailed),
              "EFFECT_FAILED");
    EXPECT_EQ(domain::toRawValue(DrainAttachmentCacheEvictionsError::localDatabase),
              "LOCAL_DATABASE");
    EXPECT_EQ(domain::toRawValue(Reason::busy), "BUSY");
    EXPECT_EQ(domain::toRawValue(Reason::pinTimeout), "PIN_TIMEOUT");
    EXPECT_EQ(domain::toRawValue(Reason::storageFailed), "STORAGE_FAILED");
}

TEST(AttachmentCacheEvictionDrainTest, ReportsTheCacheStoreFailuresAsEffectReasons) {
    using Reason = AttachmentCacheEvictionEffectError::Reason;
    // Goes through every enumerator, so a failure added later is tested without a change here and
    // has to map to storageFailed unless this expectation is extended.
    for (const auto failure : domain::allCases<AttachmentCacheFailure>()) {
        SCOPED_TRACE(domain::toRawValue(failure));
        // Only busy and pinTimeout keep their own reason; all other failures are reported as
        // storageFailed.
        const auto expected = failure == AttachmentCacheFailure::busy ? Reason::busy
                              : failure == AttachmentCacheFailure::pinTimeout
                                  ? Reason::pinTimeout
                                  : Reason::storageFailed;
        EXPECT_EQ(evictionEffectReason(failure), expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
