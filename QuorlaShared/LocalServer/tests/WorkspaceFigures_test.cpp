// What a workspace document publishes beside the workspace: the stored sum of its attachment
// bytes, counted anew only when it has none that reads; the AI extraction limits, and a usage of
// nothing in the month it was first written, which the server keeps as it finds it.
#include "LocalServer/Rules/WorkspaceFigures.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

using domain::WorkspaceAIExtractionUsage;

// 2026-01-31T23:59:59Z and 2026-02-01T00:00:00Z, in microseconds since 1970.
constexpr std::int64_t kLastSecondOfJanuary = 1'769'903'999'000'000;
constexpr std::int64_t kFirstOfFebruary = 1'769'904'000'000'000;

class WorkspaceFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<ServerStore>(
            std::filesystem::path(folder.path().toStdString()) / "server.sqlite3", clock,
            StoreLimits{});
        const auto account = testing::bootstrapAccountOf(*store, "u1");
        workspaceId = account.workspaceId;
        listId = account.listId;
    }

    [[nodiscard]] std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "server.sqlite3";
    }

    // A task of `bytes` in one attachment, written beside the rules: no sum moves.
    void writeTaskHolding(const std::string& taskId, double bytes) {
        store->write([&](StoreWriter& writer) {
            (void)testing::writeTask(writer, workspaceId, listId, taskId, "Receipts");
            auto task = std::get<firestore::ParsedPlacedFirestoreEntity<domain::Task>>(
                readTask(writer, domain::WorkspaceId{workspaceId}, domain::TaskId{taskId}));
            auto attachment = domain::testing::validAttachment('a');
            attachment.byteSize = bytes;
            task.entity.attachments = {attachment};
            ASSERT_TRUE(writeTask(writer, task.entity, task.createdAt, task.updatedAt,
                                  task.placementRevision));
        });
    }

    void publish() {
        store->write([&](StoreWriter& writer) {
            publishWorkspaceFigures(writer, domain::WorkspaceId{workspaceId}, settings);
        });
    }

    [[nodiscard]] std::optional<firestore::WorkspaceSnapshot> published() const {
        std::optional<firestore::WorkspaceSnapshot> snapshot;
        store->read([&](const StoreReader& reader) {
            if (const auto stored = reader.document("workspaces/" + workspaceId)) {
                if (auto parsed = firestore::parseWorkspaceDocument(workspaceId, stored->body)) {
                    snapshot = std::move(parsed->entity);
                }
            }
        });
        return snapshot;
    }

    QTemporaryDir folder;
    testing::SettableServerClock clock{kLastSecondOfJanuary};
    LocalServerSettings settings;
    std::unique_ptr<ServerStore> store;
    std::string workspaceId;
    std::string listId;
};

// The stored sum is published as it is, with no count of the tasks; one that is missing (a store
// of an earlier version) or does not read is counted anew once, kept and published.
TEST_F(WorkspaceFiguresTest, TheStoredSumIsPublishedAndOneMissingOrUnreadableIsCountedOnce) {
    writeTaskHolding("t1", 3000);
    using local_db::SQLiteValue;
    struct Case {
        const char* name;
        std::optional<SQLiteValue> stored;
        std::int64_t bytes;
    };
    const std::vector<Case> cases{
        {"a sum that reads", SQLiteValue::integer(700), 700},
        {"none", std::nullopt, 3000},
        {"a text", SQLiteValue::text("many"), 3000},
        {"a negative number", SQLiteValue::integer(-5), 3000},
        {"a fraction", SQLiteValue::real(1.5), 3000},
        {"zero", SQLiteValue::integer(0), 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        {
            persistence::SqlConnection sql(file(), 1000,
                                           persistence::SqlConnectionAccess::readWrite);
            sql.execute("DELETE FROM workspace_figures");
            if (each.stored) {
                sql.execute(
                    "INSERT INTO workspace_figures (workspace_id, attachment_bytes) VALUES (?, ?)",
                    {SQLiteValue::text(workspaceId), *each.stored});
            }
        }

        publish();
        EXPECT_EQ(published()->attachmentBytesUsed, each.bytes);
        store->read([&](const StoreReader& reader) {
            EXPECT_EQ(reader.storedAttachmentBytes(workspaceId), each.bytes);
        });
        // Published again, the sum is not counted again.
        writeTaskHolding("t2", 50);
        publish();
        EXPECT_EQ(published()->attachmentBytesUsed, each.bytes);
        store->write([&](StoreWriter& writer) {
            writeTaskTombstone(writer, domain::WorkspaceId{workspaceId}, domain::TaskId{"t2"},
                               timestampOfMicroseconds(writer.stamp()), 2);
        });
    }
}

TEST_F(WorkspaceFiguresTest, TheMonthsUsageOfNothingStandsBesideTheMonthlyLimits) {
    publish();

    const auto snapshot = published();
    ASSERT_TRUE(snapshot.has_value());
    namespace Key = domain::WorkspaceLimitKey;
    EXPECT_EQ(snapshot->limits.finite(Key::aiTextMonthlyCount), kServerAITextMonthlyCount);
    EXPECT_EQ(snapshot->limits.finite(Key::aiImageMonthlyCount), kServerAIImageMonthlyCount);
    EXPECT_EQ(snapshot->aiExtractionUsage,
              (WorkspaceAIExtractionUsage{
                  .month = "2026-01", .textMonthlyCount = 0, .imageMonthlyCount = 0}));
}

TEST_F(WorkspaceFiguresTest, AUsageTheDocumentHoldsIsKeptAndOneThatDoesNotReadIsWrittenAnew) {
    publish();
    const auto writeUsage = [&](firestore::FirestoreValue usage) {
        store->write([&](StoreWriter& writer) {
            const std::string path = "workspaces/" + workspaceId;
            firestore::FirestoreMap body = writer.document(path)->body;
            body.set(std::string(firestore::kWorkspaceAIExtractionUsageKey), std::move(usage));
            writer.put(path, body);
        });
    };
    const WorkspaceAIExtractionUsage three{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 1};
    writeUsage(firestore::FirestoreValue{firestore::workspaceAIExtractionUsageFieldValue(three)});
    clock.set(kFirstOfFebruary);

    publish();
    EXPECT_EQ(published()->aiExtractionUsage, three);

    writeUsage(firestore::FirestoreValue{std::string("three")});
    publish();
    EXPECT_EQ(published()->aiExtractionUsage,
              (WorkspaceAIExtractionUsage{
                  .month = "2026-02", .textMonthlyCount = 0, .imageMonthlyCount = 0}));
}

}  // namespace
}  // namespace quorla::local_server
