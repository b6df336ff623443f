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

LocalAttachmentCacheEvictionRecord attachmentEviction(const char* workspaceId,
                                                      const char* attachmentId,
                                                      std::int64_t generation) {
    return {LocalAttachmentCacheEvictionRecord::Attachment{
        .attachmentId = domain::AttachmentId{attachmentId},
        .generation = generation,
        .workspaceId = domain::WorkspaceId{workspaceId}}};
}

LocalAttachmentCacheEvictionRecord reconcile(const char* workspaceId, std::int64_t generation) {
    return {LocalAttachmentCacheEvictionRecord::WorkspaceReconcile{
        .generation = generation, .workspaceId = domain::WorkspaceId{workspaceId}}};
}

TEST(AttachmentCacheEvictionDrainTest, AppliesAndCompletesEachPendingEvictionInOrder) {
    struct Case {
        const char* name;
        std::vector<LocalAttachmentCacheEvictionRecord> pending;
        bool effectsFail = false;
        std::optional<StoreOperation> failing{};
        DrainAttachmentCacheEvictionsResult expected;
        std::vector<std::string> effects;
        std::size_t completed = 0;
    };
    const auto localDatabase = std::unexpected(DrainAttachmentCacheEvictionsError::localDatabase);
    const std::vector<LocalAttachmentCacheEvictionRecord> two{attachmentEviction("w1", "a1", 3),
                                                              reconcile("w1", 4)};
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
        testing::FakeInitialSyncStore store;
        testing::FakeEvictionEffects effects;
        store.evictions["w1"] = each.pending;
        effects.failing = each.effectsFail;
        if (each.failing) {
            store.fail(*each.failing);
        }

        const auto result = runtime::runToCompletion(AttachmentCacheEvictionDrain::drain(
            domain::UserId{"u1"}, domain::WorkspaceId{"w1"}, store, effects));

        EXPECT_EQ(result, each.expected);
        EXPECT_EQ(effects.effects, each.effects);
        EXPECT_EQ(store.completedEvictions.size(), each.completed);
        EXPECT_EQ(store.evictions["w1"].size(), each.pending.size() - each.completed);
    }
}

TEST(AttachmentCacheEvictionDrainTest, CodesItsErrorsAsRawValues) {
    EXPECT_EQ(domain::toRawValue(DrainAttachmentCacheEvictionsError::effectFailed),
              "EFFECT_FAILED");
    EXPECT_EQ(domain::toRawValue(DrainAttachmentCacheEvictionsError::localDatabase),
              "LOCAL_DATABASE");
}

}  // namespace
}  // namespace quorla::app_logic
