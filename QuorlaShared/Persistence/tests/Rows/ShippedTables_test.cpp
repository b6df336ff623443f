/*
 * Runs the real migrations on a temporary database and checks that the resulting tables fit the
 * row decoders. The first test stores a fixture row in each listed table and compares its decoded
 * record with that of the same values in an untyped table. The second inserts rows that leave out
 * defaulted columns and checks what the defaults decode to. In both, the migrations must succeed
 * before anything is written, since they create the tables.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "RowFixtures.h"

namespace quorla::persistence {
namespace {

using testing::FixtureColumn;

TEST(ShippedTablesTest, HoldRowsThatTheDecodersReadBackUnchanged) {
    const testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool(folder.file());
    SqlMigrationExecutor executor(pool);
    // The tables do not exist if the migrations fail, so the test stops here instead of failing at
    // each insert.
    ASSERT_TRUE(local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                    return 1;
                }).has_value());
    struct Table {
        const char* name;
        std::vector<FixtureColumn> row;
        // Whether the decoder makes the same record of the stored row and of the same values in
        // an untyped fixture table.
        std::function<bool(const SqlRow&, const SqlRow&)> sameRecord;
    };
    // The decoders return different record types. Comparing inside the closure hides them behind
    // one bool signature, so they fit in a single table of cases.
    const auto same = [](auto decode) {
        return [decode](const SqlRow& stored, const SqlRow& planted) {
            return decode(stored) == decode(planted);
        };
    };
    // The eviction decoder below captures this by reference, so it must be declared before the
    // cases and outlive them.
    const domain::WorkspaceId workspace{"w-1"};
    // The eviction row is written out here, and its values depend on one another: a
    // WORKSPACE_RECONCILE at generation 0 needs a null attachment id and the workspace passed to
    // the decoder.
    const Table tables[] = {
        {"tasks", testing::kTaskRow, same(decodeTaskRow)},
        {"subtasks", testing::kSubtaskRow, same(decodeSubtaskRow)},
        {"task_assignees", testing::kTaskAssigneeRow, same(decodeTaskAssigneeRow)},
        {"task_reminders", testing::kTaskReminderRow, same(decodeTaskReminderRow)},
        {"comments", testing::kCommentRow, same(decodeCommentRow)},
        {"lists", testing::kListRow, same(decodeListRow)},
        {"memberships", testing::kMembershipRow, same(decodeMembershipRow)},
        {"users", testing::kUserRow, same(decodeUserRow)},
        {"workspaces", testing::kWorkspaceRow, same(decodeWorkspaceRow)},
        {"sync_cursors", testing::kSyncCursorRow, same(decodeSyncCursorRow)},
        {"firestore_raw_documents", testing::kRawDocumentRow, same(decodeRawDocumentRow)},
        {"pending_attachment_cache_evictions",
         {{"workspace_id", testing::textValue("w-1")},
          {"generation", testing::integerValue(0)},
          {"kind", testing::textValue("WORKSPACE_RECONCILE")},
          {"attachment_id", local_db::SQLiteValue::null()}},
         same([&workspace](const SqlRow& row) {
             return decodeAttachmentCacheEvictionRow(row, workspace);
         })},
    };
    pool.write([&tables](SqlConnection& writer) {
        for (const auto& table : tables) {
            testing::insertFixtureColumns(writer, table.name, table.row);
        }
    });
    // A second file, because the planted tables bear the same names as the migrated ones.
    SqlConnection fixtures(folder.file("fixtures.db"), 5000, SqlConnectionAccess::readWrite);

    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        // Dereferencing the result relies on the insert above having left a row in the table.
        const auto stored = pool.read([&table](SqlConnection& reader) {
            return *reader.fetchOne(std::string("SELECT * FROM ") + table.name);
        });

        // SQLite may convert a value to suit a column's declared type: an integer 1 put into a
        // REAL column comes back as 1.0, which a decoder of integers can refuse. The untyped table
        // keeps the value as given, so a difference points to the schema.
        EXPECT_TRUE(
            table.sameRecord(stored, testing::plantFixtureRow(fixtures, table.name, table.row)));
    }
}

TEST(ShippedTablesTest, ReadAWorkspaceRowWrittenWithoutItsDefaultedColumns) {
    const testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool(folder.file());
    SqlMigrationExecutor executor(pool);
    ASSERT_TRUE(local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                    return 1;
                }).has_value());

    // Leaves out attachment_bytes_used, completed_task_retention_days, both lifecycle columns,
    // limits_json and ai_extraction_usage_json. A column that is NOT NULL and has no default would
    // make the insert fail.
    pool.write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO workspaces (id, kind, name, compress_attachment_images, "
            "projection_version) VALUES ('w-1', 'SHARED', 'Team', 0, 1)");
        // Names each column of the cursor fixture but not reread_pending, whose default is read
        // below.
        writer.execute(
            "INSERT INTO sync_cursors (collection, document_id, initial_sync_completed, "
            "updated_at_nanoseconds, updated_at_seconds, workspace_id) VALUES ('LISTS', NULL, 0, "
            "NULL, NULL, 'w-1')");
    });

    const auto rows = pool.read([](SqlConnection& reader) {
        return std::pair(*reader.fetchOne("SELECT * FROM workspaces"),
                         *reader.fetchOne("SELECT reread_pending FROM sync_cursors"));
    });
    // The members not named here keep the record's own initial values, so this holds when the
    // table's defaults decode to exactly those. Changing a default on one side alone breaks it.
    EXPECT_EQ(decodeWorkspaceRow(rows.first),
              (local_db::WorkspaceProjectionRecord{.id = "w-1",
                                                   .kind = "SHARED",
                                                   .name = "Team",
                                                   .compressAttachmentImages = false,
                                                   .projectionVersion = 1}));
    EXPECT_FALSE(readFlagColumn(rows.second, "reread_pending"));
}

}  // namespace
}  // namespace quorla::persistence
