#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"

namespace quorla::local_db {
namespace {

using testing::InMemorySyncStoreState;

domain::Task numberedTask(const std::string& id) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    return task;
}

// `count` stored task documents whose ids sort as their numbers.
InMemorySyncStoreState storedTasks(int count) {
    InMemorySyncStoreState state;
    for (int index = 0; index < count; ++index) {
        const std::string id =
            "t" + std::string(3 - std::to_string(index).size(), '0') + std::to_string(index);
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    return state;
}

LocalSyncFailureRecord unreadable(const std::string& path) {
    return LocalSyncFailureRecord{.documentId = "x",
                                  .documentPath = path,
                                  .entityKind = LocalSyncEntityKind::task,
                                  .errorCode = "INVALID_RAW_DOCUMENT",
                                  .failedAtMilliseconds = 1,
                                  .projectionVersion = 1,
                                  .workspaceId = std::nullopt};
}

class ProjectionRebuildTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::InMemoryLocalInitialSyncDriver> driver_ =
        std::make_shared<testing::InMemoryLocalInitialSyncDriver>();
    LocalInitialSyncRepository repository_{driver_};
};

TEST_F(ProjectionRebuildTest, RebuildsInPagesOfAHundredCountingUnreadableRows) {
    InMemorySyncStoreState state = storedTasks(248);
    for (const char* path : {"workspaces/w-1/tasks/t0995", "workspaces/w-1/tasks/t0996"}) {
        state.unreadableRawDocuments.emplace(path, unreadable(path));
    }
    driver_->setState(state);

    const auto result = repository_.rebuildProjections(&testing::rebuildConversionOf);

    EXPECT_EQ(result, (LocalProjectionRebuildResult{.processedDocumentCount = 250}));
    EXPECT_EQ(driver_->committedTransactionCount(), 3);
    const InMemorySyncStoreState after = driver_->state();
    EXPECT_EQ(after.tasks.size(), 248U);
    EXPECT_EQ(after.syncFailures.size(), 2U);
}

TEST_F(ProjectionRebuildTest, EachStepSaysWhereTheNextGoesOn) {
    driver_->setState(storedTasks(101));

    const auto first =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, std::nullopt);
    const auto second =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, first->lastDocumentPath);
    const auto past =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, second->lastDocumentPath);

    EXPECT_EQ(first, (LocalProjectionRebuildPage{.processedDocumentCount = 100,
                                                 .lastDocumentPath = "workspaces/w-1/tasks/t099",
                                                 .continues = true}));
    EXPECT_EQ(second, (LocalProjectionRebuildPage{.processedDocumentCount = 1,
                                                  .lastDocumentPath = "workspaces/w-1/tasks/t100",
                                                  .continues = false}));
    EXPECT_EQ(past, (LocalProjectionRebuildPage{.processedDocumentCount = 0,
                                                .lastDocumentPath = "workspaces/w-1/tasks/t100",
                                                .continues = false}));
}

TEST_F(ProjectionRebuildTest, AFailingPageStopsTheRebuildAndKeepsEarlierPages) {
    struct Case {
        const char* name;
        LocalProjectionRebuildConverter converter;
    };
    const std::vector<Case> cases{
        {"converter throws",
         [](const LocalRawDocumentRecord& record) {
             if (record.documentId.value == "t150") {
                 throw std::runtime_error("cannot convert");
             }
             return testing::rebuildConversionOf(record);
         }},
        {"conversion of another kind",
         [](const LocalRawDocumentRecord& record) {
             if (record.documentId.value == "t150") {
                 return LocalProjectionRebuildConversion{
                     LocalDeletableSnapshot<domain::List>{LocalSnapshotDeleted{}}};
             }
             return testing::rebuildConversionOf(record);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        driver_->setState(storedTasks(250));

        EXPECT_EQ(repository_.rebuildProjections(each.converter),
                  std::unexpected(LocalSyncWriteError{}));
        EXPECT_EQ(driver_->state().tasks.size(), 100U);
    }
}

TEST_F(ProjectionRebuildTest, StoredPathsFollowTheirByteOrder) {
    // U+E000 comes before U+10000 in UTF-8 bytes but after it in UTF-16 code units.
    InMemorySyncStoreState state;
    for (const char* id : {"\xEE\x80\x80", "\xF0\x90\x80\x80"}) {
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    driver_->setState(state);

    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              (LocalProjectionRebuildResult{.processedDocumentCount = 2}));
    EXPECT_EQ(driver_->state().tasks.size(), 2U);
}

TEST_F(ProjectionRebuildTest, AReadFailureFailsTheRebuild) {
    driver_->setState(storedTasks(3));
    driver_->failWith([] { throw std::runtime_error("disk gone"); });

    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              std::unexpected(LocalSyncWriteError{}));
}

}  // namespace
}  // namespace quorla::local_db
