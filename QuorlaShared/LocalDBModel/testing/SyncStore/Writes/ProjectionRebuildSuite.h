// How a sync store rebuilds the projection from its stored documents, as a suite over a store
// factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::projection_rebuild {

inline domain::Task numberedTask(const std::string& id) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    return task;
}

// `count` stored task documents whose ids sort as their numbers.
inline SyncStoreState storedTasks(int count) {
    SyncStoreState state;
    for (int index = 0; index < count; ++index) {
        const std::string id =
            "t" + std::string(3 - std::to_string(index).size(), '0') + std::to_string(index);
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    return state;
}

class ProjectionRebuildSuite : public SyncStoreSuite {};

TEST_P(ProjectionRebuildSuite, RebuildsInPagesOfAHundredCountingUnreadableRows) {
    SyncStoreState state = storedTasks(248);
    const std::vector<std::string> damaged{"workspaces/w-1/tasks/t0995",
                                           "workspaces/w-1/tasks/t0996"};
    state.unreadableRawDocuments.insert(damaged.begin(), damaged.end());
    store_->setState(state);

    const auto result = repository_.rebuildProjections(&testing::rebuildConversionOf);

    EXPECT_EQ(result, (LocalProjectionRebuildResult{.processedDocumentCount = 250}));
    EXPECT_EQ(driver_->committedTransactionCount(), 3);
    const SyncStoreState after = store_->state();
    EXPECT_EQ(after.tasks.size(), 248U);
    EXPECT_TRUE(after.syncFailures.empty());
    EXPECT_EQ(after.unreadableRawDocuments, state.unreadableRawDocuments);
    std::vector<std::string> reported;
    for (const LocalUnreadableRow& row : store_->unreadableRows()) {
        EXPECT_EQ(row.table, "firestore_raw_documents");
        reported.push_back(row.key);
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"document_path '" + damaged[0] + "'",
                                                  "document_path '" + damaged[1] + "'"}));
}

TEST_P(ProjectionRebuildSuite, EachStepSaysWhereTheNextGoesOn) {
    store_->setState(storedTasks(101));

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

// A document the converter refuses, or whose rebuild fails, does not read: it is reported and
// skipped, its row stays, and every other document is rebuilt.
TEST_P(ProjectionRebuildSuite, ADocumentThatDoesNotRebuildIsReportedAndSkipped) {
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
        const SyncStoreState stored = storedTasks(250);
        store_->setState(stored);

        EXPECT_EQ(repository_.rebuildProjections(each.converter),
                  (LocalProjectionRebuildResult{.processedDocumentCount = 250}));

        const SyncStoreState after = store_->state();
        EXPECT_EQ(after.tasks.size(), 249U);
        EXPECT_EQ(after.rawDocuments, stored.rawDocuments);
        const auto reported = store_->unreadableRows();
        ASSERT_EQ(reported.size(), 1U);
        EXPECT_EQ(reported[0].key, "document_path 'workspaces/w-1/tasks/t150'");
    }
}

TEST_P(ProjectionRebuildSuite, StoredPathsFollowTheirByteOrder) {
    // U+E000 comes before U+10000 in UTF-8 bytes but after it in UTF-16 code units.
    SyncStoreState state;
    for (const char* id : {"\xEE\x80\x80", "\xF0\x90\x80\x80"}) {
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    store_->setState(state);

    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              (LocalProjectionRebuildResult{.processedDocumentCount = 2}));
    EXPECT_EQ(store_->state().tasks.size(), 2U);
}

// When the storage refuses every transaction, the documents are not to blame: the page fails and
// none of them is reported.
TEST_P(ProjectionRebuildSuite, AStorageThatRefusesTransactionsFailsThePage) {
    store_->setState(storedTasks(3));
    int calls = 0;
    driver_->failWith([&calls] {
        if (++calls > 1) {
            throw std::runtime_error("disk full");
        }
    });

    EXPECT_EQ(repository_.rebuildProjectionPage(&testing::rebuildConversionOf, std::nullopt),
              std::unexpected(LocalSyncWriteError{}));

    driver_->failWith({});
    EXPECT_TRUE(store_->state().tasks.empty());
    EXPECT_TRUE(store_->unreadableRows().empty());
}

TEST_P(ProjectionRebuildSuite, AReadFailureFailsTheRebuild) {
    store_->setState(storedTasks(3));
    driver_->failWith([] { throw std::runtime_error("disk gone"); });

    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              std::unexpected(LocalSyncWriteError{}));
}

}  // namespace quorla::local_db::testing::projection_rebuild
