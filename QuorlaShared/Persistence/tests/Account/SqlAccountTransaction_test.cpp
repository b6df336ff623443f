/*
 * Runs SqlAccountTransaction against real SQLite files in a temporary folder and checks the rows
 * it stores, its answers, the workspaces it records as changed and the unreadable rows it reports.
 * The fixture owns a migrated database and a list of unreadable rows, and its helpers open one
 * write, build a transaction on the writer and pass it to the test's steps. Where a sync page
 * defers its writes or reads rows ahead, the same steps run on two databases, one with that
 * shortcut and one without, and the raw rows are compared, row ids included. In such a page
 * startSyncPageWrites comes before the steps and finishSyncPageWrites after the last one, inside
 * the same write.
 */
#include "Persistence/Account/SqlAccountTransaction.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "Persistence/testing/FixtureTable.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/SampleTaskDocuments.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::LocalConfirmedPlacementRecord;
using local_db::LocalSyncEntityKind;
using local_db::SQLiteValue;

// The raw SQL and the expected values below spell these two ids out as 'w-1' and 'w-2', so
// changing a value here means changing those literals too.
const domain::WorkspaceId kHome{"w-1"};
const domain::WorkspaceId kTeam{"w-2"};

// Builds a complete task row in which just the workspace, the id and the title vary. Two calls
// with the same arguments give equal records, so the tests use one call to write a row and another
// as the value expected back. The normalized title is the title itself, which suits the lower case
// words the search test looks for.
local_db::TaskProjectionRecord taskRow(const domain::WorkspaceId& workspace, const char* id,
                                       const char* title) {
    // Designated initializers must follow the order in which the record declares its fields, so a
    // field added to the record gets its line at the matching place here.
    return {.appearedAtNanoseconds = std::nullopt,
            .appearedAtSeconds = std::nullopt,
            .attachmentsJson = "[]",
            .completedAtNanoseconds = 5,
            .completedAtSeconds = 1700000000,
            .pinnedAtNanoseconds = std::nullopt,
            .pinnedAtSeconds = std::nullopt,
            .createdByUserId = "u-1",
            .dueAtNanoseconds = std::nullopt,
            .dueAtSeconds = std::nullopt,
            .dueTimeZone = std::nullopt,
            .id = id,
            .listId = "l-1",
            .note = "note",
            .noteNormalized = "note",
            .onboardingGuideKey = std::nullopt,
            .onboardingGuideVersion = std::nullopt,
            .orderKey = "a0",
            .projectionVersion = 1,
            .recurrenceDueJson = std::nullopt,
            .recurrenceJson = std::nullopt,
            .recurrenceEditedAtNanoseconds = std::nullopt,
            .recurrenceEditedAtSeconds = std::nullopt,
            .scheduleGeneration = 0,
            .status = "COMPLETED",
            .title = title,
            .titleNormalized = title,
            .titleReadingJa = std::nullopt,
            .titleReadingJaNormalized = std::nullopt,
            .workspaceId = workspace.value};
}

// The task id and the subtask id are separate arguments because the tests store the same subtask
// id under several tasks and in both workspaces, to show that rows of one owner are not mistaken
// for those of another.
local_db::SubtaskProjectionRecord subtaskRow(const domain::WorkspaceId& workspace,
                                             const char* taskId, const char* id) {
    return {.completed = false,
            .id = id,
            .orderKey = "a0",
            .projectionVersion = 1,
            .taskId = taskId,
            .text = "step",
            .textNormalized = "step",
            .textReadingJa = std::nullopt,
            .textReadingJaNormalized = std::nullopt,
            .workspaceId = workspace.value};
}

// One subtask, one reminder and one assignee of the home workspace's `taskId` per id.
local_db::LocalTaskChildRows homeChildRows(const std::string& taskId,
                                           const std::vector<const char*>& ids) {
    // Each id gives three rows, with the id serving as the user id of the assignee. For example,
    // "t-1" with {"a", "b"} yields two subtasks, two reminders and two assignees. Everything but
    // the ids is constant, so two calls for one task differ exactly by the ids they name and by
    // their order.
    local_db::LocalTaskChildRows rows;
    for (const char* id : ids) {
        rows.subtasks.push_back(subtaskRow(kHome, taskId.c_str(), id));
        rows.reminders.push_back({.id = id,
                                  .offsetSecondsBeforeDue = 60,
                                  .projectionVersion = 1,
                                  .taskId = taskId,
                                  .workspaceId = kHome.value});
        rows.assignees.push_back(
            {.projectionVersion = 1, .taskId = taskId, .userId = id, .workspaceId = kHome.value});
    }
    return rows;
}

// The author is left null and both times are fixed, so two comments differ by workspace, task and
// id alone.
local_db::CommentProjectionRecord commentRow(const domain::WorkspaceId& workspace,
                                             const char* taskId, const char* id) {
    return {.authorUserId = std::nullopt,
            .createdAtNanoseconds = 0,
            .createdAtSeconds = 1,
            .id = id,
            .projectionVersion = 1,
            .taskId = taskId,
            .text = "hello",
            .updatedAtNanoseconds = 0,
            .updatedAtSeconds = 1,
            .workspaceId = workspace.value};
}

// Every subtask, reminder and assignee row with its table: the subtasks with their row ids (the
// search index's keys) in row id order, the reminders and assignees (keyed by their columns alone)
// in key order.
std::vector<std::vector<SQLiteValue>> childRowsWithRowIds(SqlConnectionPool& database) {
    // The table's name is selected as the first value of each row. All three tables end up in one
    // flat list, and the name keeps a reminder from being taken for an assignee when two lists are
    // compared or printed. The values stay undecoded, so a row with a damaged column can be
    // compared as well.
    return database.read([](SqlConnection& reader) {
        std::vector<std::vector<SQLiteValue>> rows;
        for (const char* select : {"SELECT 'subtasks', rowid, * FROM subtasks ORDER BY rowid",
                                   "SELECT 'task_reminders', * FROM task_reminders",
                                   "SELECT 'task_assignees', * FROM task_assignees"}) {
            for (const auto& row : reader.fetchAll(select)) {
                rows.push_back(row.values());
            }
        }
        return rows;
    });
}

// Every task row with its row id (the search index's key), in row id order.
std::vector<std::vector<SQLiteValue>> taskRowsWithRowIds(SqlConnection& reader) {
    // Takes a connection and not the pool, so that a caller can add the results of further queries
    // within the same read, as the search index comparison does.
    std::vector<std::vector<SQLiteValue>> rows;
    for (const auto& row : reader.fetchAll("SELECT rowid, * FROM tasks ORDER BY rowid")) {
        rows.push_back(row.values());
    }
    return rows;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder,
// its own freshly migrated database and an empty list of unreadable rows. Within one test that
// list is shared by the transactions the helpers open, so reports add up until the test ends.
class SqlAccountTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // write to a database whose tables were not created.
        SqlMigrationExecutor executor(pool);
        ASSERT_TRUE(
            local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                return 1;
            }).has_value());
    }

    // Runs `body` in one write transaction and returns the workspaces it recorded.
    std::vector<std::string> inTransaction(
        const std::function<void(SqlAccountTransaction&)>& body) {
        // Declared outside the write because the transaction records changed workspaces into it
        // while the write runs, and they are read after the write has returned.
        SqlTaskCommentCountChanges changes;
        pool.write([&](SqlConnection& writer) {
            // The transaction works on the writer connection handed to this block, so it must not
            // outlive the block. Each call of the helper builds a new one, and nothing that a
            // transaction object remembers reaches the next call.
            SqlAccountTransaction transaction(writer, changes, unreadable);
            body(transaction);
        });
        std::vector<std::string> recorded;
        for (const auto& workspace : changes.workspaceIds) {
            recorded.push_back(workspace.value);
        }
        // Sorted so that the tests can expect {"w-1", "w-2"} without depending on the order in
        // which the changes were recorded.
        std::ranges::sort(recorded);
        return recorded;
    }

    // Writes the stale mark with plain SQL, past SqlAccountTransaction, as a writer that knows
    // nothing of the projection would leave it. A path that is already marked stays marked once,
    // because OR IGNORE skips the second insert.
    void recordStale(const std::string& documentPath) {
        pool.write([&documentPath](SqlConnection& writer) {
            writer.execute(
                "INSERT OR IGNORE INTO projection_stale_documents (document_path) VALUES (?)",
                {local_db::SQLiteValue::text(documentPath)});
        });
    }

    // The argument is what follows FROM: a table name, with a WHERE clause if wanted.
    // count("subtasks WHERE task_id = 't-1'") runs "SELECT count(*) AS n FROM subtasks WHERE
    // task_id = 't-1'". The result can be dereferenced without a check because count(*) without
    // GROUP BY yields exactly one row, with 0 when nothing matches. The text is joined in as it
    // is, so pass literals of the test.
    std::int64_t count(const std::string& sql) {
        return pool.read([&sql](SqlConnection& reader) {
            return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM " + sql), "n");
        });
    }

    // Writes `stored` in a transaction of its own, then `page` as a sync page: into `pool` with the
    // page's writes deferred, into `immediate` without, so that the two files can be compared.
    void writeDeferredAndImmediately(SqlConnectionPool& immediate,
                                     const std::function<void(SqlAccountTransaction&)>& stored,
                                     const std::function<void(SqlAccountTransaction&)>& page) {
        // Both databases go through the same two transactions, so that row ids are handed out
        // under the same conditions and a difference between the files can come from the deferral
        // alone.
        for (SqlConnectionPool* database : {&pool, &immediate}) {
            const bool defers = database == &pool;
            SqlTaskCommentCountChanges changes;
            // The stored rows are written in a write of their own, so the page meets them as rows
            // already in the file and not as writes of its own transaction.
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                stored(transaction);
            });
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                // Deferral has to start before the page's first write and finish after its last
                // one, still inside this write, so that the rows held back are in the file when
                // the write ends and the comparison reads it.
                if (defers) {
                    transaction.startSyncPageWrites();
                }
                page(transaction);
                if (defers) {
                    transaction.finishSyncPageWrites();
                }
            });
        }
    }

    // The order of these members matters. The pool's initializer asks the folder for a file path,
    // so the folder must be constructed first, and since members are destroyed in reverse, the
    // pool goes before the folder that holds its file.
    testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool{folder.file()};
    // Handed by reference to the transactions and row readers, which add a table, key and reason
    // for a stored row they refuse. Tests compare its rows() to tell a refused row from an absent
    // one.
    SqlUnreadableRows unreadable;
};

// A stored placement and an incoming one are merged in two independent parts. The list, order key
// and revision are taken together from the incoming record if its revision is higher, otherwise
// they stay, while the mutation sequence becomes the larger of the two whichever side wins the
// placement.
TEST_F(SqlAccountTransactionTest, MergesAConfirmedPlacementByTheStoredRevision) {
    const auto placement = [](std::int64_t revision, const char* orderKey, const char* listId,
                              std::int64_t sequence) {
        return LocalConfirmedPlacementRecord{.documentPath = "w-1/tasks/t-1",
                                             .entityKind = LocalSyncEntityKind::task,
                                             .workspaceId = "w-1",
                                             .listId = listId,
                                             .orderKey = orderKey,
                                             .placementRevision = revision,
                                             .mutationSequence = sequence};
    };
    // `incoming` is written over the same first record in each case, and `stored` is what must
    // then be read back, which may combine fields of both.
    struct Case {
        const char* name;
        LocalConfirmedPlacementRecord incoming;
        LocalConfirmedPlacementRecord stored;
    };
    // The first record is revision 5, "m" in list "A", sequence 7. An incoming revision 5 with
    // sequence 9 changes the sequence to 9 and nothing else. Revision 6 with sequence 2 takes over
    // "n" in "B" but keeps sequence 7. Revision 4 with sequence 8 loses the placement and still
    // raises the sequence to 8.
    const Case cases[] = {
        {"same revision keeps the placement", placement(5, "n", "B", 9), placement(5, "m", "A", 9)},
        {"higher revision takes it", placement(6, "n", "B", 2), placement(6, "n", "B", 7)},
        {"lower revision keeps the revision", placement(4, "n", "B", 8), placement(5, "m", "A", 8)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::optional<LocalConfirmedPlacementRecord> read;

        inTransaction([&](SqlAccountTransaction& transaction) {
            transaction.writeConfirmedPlacement(placement(5, "m", "A", 7));
            transaction.writeConfirmedPlacement(each.incoming);
            read = transaction.readConfirmedPlacement("w-1/tasks/t-1");
            // Clears the placement after it was read, so that the next case starts afresh. Without
            // this the first case would leave sequence 9 behind, and the second would read back 9
            // where it expects 7.
            transaction.deleteWorkspace(kHome);
        });

        EXPECT_EQ(read, each.stored);
    }
}

TEST_F(SqlAccountTransactionTest, ReadsTheEvictionCursorOnlyWithinItsRangeAndReportsTheOthers) {
    // The rows are planted in a database file of their own, outside the migrated pool, and the
    // transaction is built directly on that connection. The reads under test need no write block
    // around them.
    SqlConnection fixtures(folder.file("fixtures.db"), 5000, SqlConnectionAccess::readWrite);
    SqlTaskCommentCountChanges changes;
    SqlAccountTransaction transaction(fixtures, changes, unreadable);
    struct Case {
        SQLiteValue generation;
        std::optional<std::int64_t> read;
    };
    // The accepted range is 0 to 9007199254740991, which is 2^53 - 1, with both ends included. One
    // more than the upper end and -1 fall just outside. Null is refused as well, and so is the
    // real 1.0: its storage class is wrong even though its value is a whole number in range.
    const Case cases[] = {
        {SQLiteValue::integer(0), 0},
        {SQLiteValue::integer(9007199254740991), 9007199254740991},
        {SQLiteValue::integer(9007199254740992), std::nullopt},
        {SQLiteValue::integer(-1), std::nullopt},
        {SQLiteValue::null(), std::nullopt},
        {SQLiteValue::real(1.0), std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.read ? std::to_string(*each.read) : "refused");
        // Every case plants its row under the same key, workspace 'w-1'. That is why the four
        // refused generations lead to a single reported row after the loop, and why the case's
        // value is the one the next read finds.
        testing::plantFixtureRow(
            fixtures, "attachment_cache_eviction_cursors",
            {{"workspace_id", SQLiteValue::text("w-1")}, {"generation", each.generation}});

        const auto read = transaction.readAttachmentCacheEvictionCursor(kHome);

        if (each.read) {
            EXPECT_EQ(read, (local_db::LocalAttachmentCacheEvictionCursorRecord{
                                .generation = *each.read, .workspaceId = kHome}));
        } else {
            EXPECT_EQ(read, std::nullopt);
        }
    }
    // Each refused cursor row was reported, the same key once.
    EXPECT_EQ(
        unreadable.rows(),
        (std::vector<local_db::LocalUnreadableRow>{{.table = "attachment_cache_eviction_cursors",
                                                    .key = "workspace_id 'w-1'",
                                                    .reason = "invalid column \"generation\""}}));
    // A workspace with no cursor row gives the same empty answer as one whose row is refused. The
    // answer alone does not tell the two apart, the report does.
    EXPECT_EQ(transaction.readAttachmentCacheEvictionCursor(kTeam), std::nullopt);
}

// The same task id is stored in both workspaces, so the rename in one also shows that an upsert
// finds its row by workspace and id together.
TEST_F(SqlAccountTransactionTest, UpsertsATaskWithoutTouchingItsLocalCompletionSequence) {
    inTransaction([](SqlAccountTransaction& transaction) {
        transaction.upsertTask(taskRow(kHome, "t-1", "First"));
        transaction.upsertTask(taskRow(kTeam, "t-1", "Elsewhere"));
    });
    // The sequence is set with plain SQL because the task record carries no such field. An upsert
    // that replaced the whole row, or that deleted and inserted it, would therefore lose the 42.
    pool.write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET local_completion_sequence = ? WHERE workspace_id = ? AND id = ?",
            {SQLiteValue::integer(42), SQLiteValue::text("w-1"), SQLiteValue::text("t-1")});
    });

    inTransaction([](SqlAccountTransaction& transaction) {
        transaction.upsertTask(taskRow(kHome, "t-1", "Renamed"));
    });

    // Ordering by workspace id puts the 'w-1' row first, so index 0 is the renamed task and index
    // 1 the one that must not have changed.
    const auto rows = pool.read([](SqlConnection& reader) {
        return reader.fetchAll("SELECT * FROM tasks ORDER BY workspace_id");
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(decodeTaskRow(rows[0]), taskRow(kHome, "t-1", "Renamed"));
    EXPECT_EQ(rows[0].value("local_completion_sequence"), SQLiteValue::integer(42));
    EXPECT_EQ(decodeTaskRow(rows[1]), taskRow(kTeam, "t-1", "Elsewhere"));
}

// An upsert leaves an unchanged row as stored, but a stored value that compares equal to the
// incoming one in another storage class is no unchanged value: a blob in a TEXT column, and
// -2^63 as a real in an INTEGER column, which its affinity keeps as a real.
TEST_F(SqlAccountTransactionTest, AnUpsertRewritesAnEqualValueStoredInAnotherClass) {
    // The guide version is -2^63 because that integer is a power of two and so has an exact real
    // counterpart. A plain comparison calls the two equal, and only the storage class tells them
    // apart.
    auto row = taskRow(kHome, "t-1", "Task");
    row.onboardingGuideKey = domain::CanonicalText{"guide"};
    row.onboardingGuideVersion = std::numeric_limits<std::int64_t>::min();
    inTransaction([&row](SqlAccountTransaction& transaction) { transaction.upsertTask(row); });
    // Joins the classes of both columns into one text such as "text,integer", so one comparison
    // covers them. No WHERE clause is needed, as the table holds a single task.
    const auto storedClasses = [this] {
        return pool.read([](SqlConnection& reader) {
            return reader
                .fetchOne(
                    "SELECT typeof(title) || ',' || typeof(onboarding_guide_version) FROM "
                    "tasks")
                ->values()
                .front();
        });
    };
    ASSERT_EQ(storedClasses(), SQLiteValue::text("text,integer"));
    // The rounds share the row: the first one's upsert must restore the title's class before the
    // second one damages the version, which is why "text,integer" is expected after each of them.
    for (const char* damage :
         {"title = CAST(title AS BLOB)", "onboarding_guide_version = -9223372036854775808.0"}) {
        SCOPED_TRACE(damage);
        pool.write([damage](SqlConnection& writer) {
            writer.execute(std::string("UPDATE tasks SET ") + damage);
        });
        // Makes sure that the damage took effect. If SQLite had converted the value back on
        // storing it, the final expectation would hold without the upsert having written anything.
        ASSERT_NE(storedClasses(), SQLiteValue::text("text,integer"));

        inTransaction([&row](SqlAccountTransaction& transaction) { transaction.upsertTask(row); });

        EXPECT_EQ(storedClasses(), SQLiteValue::text("text,integer"));
    }
}

TEST_F(SqlAccountTransactionTest, KeepsTheRereadFlagThroughACursorWriteUntilCleared) {
    // The cursor is seeded with plain SQL, since the cursor record that writeSyncCursor takes has
    // no field for the flag. The row starts with the flag set, the initial sync not completed and
    // no document id.
    pool.write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO sync_cursors (collection, initial_sync_completed, workspace_id, "
            "reread_pending) VALUES ('TASKS', 0, 'w-1', 1)");
    });
    const auto rereadPending = [this] {
        return pool.read([](SqlConnection& reader) {
            return readFlagColumn(*reader.fetchOne("SELECT reread_pending FROM sync_cursors"),
                                  "reread_pending");
        });
    };

    // Moves the cursor to "t-9" and marks the initial sync as completed, both different from the
    // seeded row. The count below thus proves that the row was written, so the flag survived a
    // real update and not a skipped one.
    inTransaction([](SqlAccountTransaction& transaction) {
        transaction.writeSyncCursor({.collection = sync::SyncCollection::tasks,
                                     .documentId = "t-9",
                                     .initialSyncCompleted = true,
                                     .updatedAtNanoseconds = 1,
                                     .updatedAtSeconds = 2,
                                     .workspaceId = "w-1"});
    });
    EXPECT_TRUE(rereadPending());
    EXPECT_EQ(count("sync_cursors WHERE document_id = 't-9' AND initial_sync_completed = 1"), 1);

    // Clearing is a separate call and must leave the cursor's position alone: the row still names
    // "t-9" afterwards.
    inTransaction([](SqlAccountTransaction& transaction) {
        transaction.clearCollectionRereadPending(kHome, sync::SyncCollection::tasks);
    });
    EXPECT_FALSE(rereadPending());
    EXPECT_EQ(count("sync_cursors WHERE document_id = 't-9'"), 1);
}

// Covers what counts as a comment change along with the scope of each write. Replacing comments
// and deleting a task record their workspace, whereas replacing subtasks records nothing.
TEST_F(SqlAccountTransactionTest, ReplacesAndDeletesOnlyTheOwnersRowsAndRecordsCommentChanges) {
    const auto recorded = inTransaction([](SqlAccountTransaction& transaction) {
        for (const auto* workspace : {&kHome, &kTeam}) {
            transaction.upsertTask(taskRow(*workspace, "t-1", "Task"));
            transaction.replaceSubtasks(
                *workspace, "t-1",
                {subtaskRow(*workspace, "t-1", "s-1"), subtaskRow(*workspace, "t-1", "s-2")});
            transaction.replaceComments(*workspace, "t-1", {commentRow(*workspace, "t-1", "c")});
        }
        // Reuses the subtask id "s-1" under another task of the same workspace. This adds a fifth
        // subtask row, which must survive when t-1's subtasks are cleared. No task row "t-2"
        // exists, so child rows can be stored without one.
        transaction.replaceSubtasks(kHome, "t-2", {subtaskRow(kHome, "t-2", "s-1")});
    });
    EXPECT_EQ(recorded, (std::vector<std::string>{"w-1", "w-2"}));

    // An empty list deletes the owner's rows. Of the five subtasks, two in each workspace under
    // t-1 and one under t-2, the two of the home workspace's t-1 go, which leaves three.
    const auto cleared = inTransaction(
        [](SqlAccountTransaction& transaction) { transaction.replaceSubtasks(kHome, "t-1", {}); });
    EXPECT_EQ(cleared, std::vector<std::string>{});
    EXPECT_EQ(count("subtasks WHERE workspace_id = 'w-1' AND task_id = 't-1'"), 0);
    EXPECT_EQ(count("subtasks"), 3);

    // Deleting a task records its workspace even if no such task was stored, which is why "w-1" is
    // expected here beside "w-2". The comment of the home workspace's t-1 stays, as that task is
    // not deleted.
    const auto deleted = inTransaction([](SqlAccountTransaction& transaction) {
        transaction.deleteTask(kTeam, "t-1");
        transaction.deleteTask(kHome, "never-stored");
    });
    EXPECT_EQ(deleted, (std::vector<std::string>{"w-1", "w-2"}));
    EXPECT_EQ(count("tasks WHERE workspace_id = 'w-2'"), 0);
    EXPECT_EQ(count("comments WHERE workspace_id = 'w-2'"), 0);
    EXPECT_EQ(count("comments WHERE workspace_id = 'w-1'"), 1);
}

// More rows than one insert statement takes, so the rows go in several; each in its place.
TEST_F(SqlAccountTransactionTest, ReplacesManyChildRowsInTheirOrderAndDropsTheFormerOnes) {
    // Numbers the ids from 0 after the prefix: subtasksOf(3, "s-") gives "s-0", "s-1" and "s-2".
    const auto subtasksOf = [](std::size_t count, const char* prefix) {
        std::vector<local_db::SubtaskProjectionRecord> rows;
        for (std::size_t index = 0; index < count; ++index) {
            const std::string id = prefix + std::to_string(index);
            rows.push_back(subtaskRow(kHome, "t-1", id.c_str()));
        }
        return rows;
    };
    // Reads the ids in row id order, which is the order of insertion here. Ordering by id would
    // not do, because as text "s-10" comes before "s-2".
    const auto storedIds = [this] {
        return pool.read([](SqlConnection& reader) {
            std::vector<std::string> ids;
            for (const auto& row :
                 reader.fetchAll("SELECT id FROM subtasks WHERE task_id = 't-1' ORDER BY rowid")) {
                ids.push_back(readTextColumn(row, "id"));
            }
            return ids;
        });
    };
    const auto idsOf = [](const std::vector<local_db::SubtaskProjectionRecord>& rows) {
        std::vector<std::string> ids;
        for (const auto& row : rows) {
            ids.push_back(row.id.value);
        }
        return ids;
    };

    // The rounds first shrink the set from 37 rows to 17 and then grow it again. The prefix
    // changes each time, so no row of one round belongs to the next, and comparing the whole list
    // of ids exposes a leftover as well as a lost or misplaced row.
    for (const auto& rows : {subtasksOf(37, "s-"), subtasksOf(17, "n-"), subtasksOf(37, "s-")}) {
        inTransaction([&rows](SqlAccountTransaction& transaction) {
            transaction.replaceSubtasks(kHome, "t-1", rows);
        });
        EXPECT_EQ(storedIds(), idsOf(rows));
    }
}

// The replace of a task's three child kinds reads them in one statement; it must store, row id
// for row id, what the three replaces of their own store: nothing rewritten for the same rows in
// another order, only the kind that changed, and another task's or workspace's rows untouched.
TEST_F(SqlAccountTransactionTest, ReplacesATasksChildKindsAtOnceAsEachReplaceWould) {
    const auto reminder = [](const char* id, std::int64_t offset) {
        return local_db::TaskReminderProjectionRecord{.id = id,
                                                      .offsetSecondsBeforeDue = offset,
                                                      .projectionVersion = 1,
                                                      .taskId = "t-1",
                                                      .workspaceId = kHome.value};
    };
    const auto assignee = [](const char* userId) {
        return local_db::TaskAssigneeProjectionRecord{
            .projectionVersion = 1, .taskId = "t-1", .userId = userId, .workspaceId = kHome.value};
    };
    const auto subtask = [](const char* id) { return subtaskRow(kHome, "t-1", id); };
    // Each stage replaces what the one before it left. The second lists the same rows in reverse.
    // The third changes the reminders alone, moving r-1 from 60 to 120 and adding r-2. The fourth
    // mixes a new subtask, no reminders and a smaller set of assignees, and the last removes
    // everything.
    const std::vector<local_db::LocalTaskChildRows> stages = {
        {.subtasks = {subtask("s-1"), subtask("s-2")},
         .reminders = {reminder("r-1", 60)},
         .assignees = {assignee("u-1"), assignee("u-2")}},
        {.subtasks = {subtask("s-2"), subtask("s-1")},
         .reminders = {reminder("r-1", 60)},
         .assignees = {assignee("u-2"), assignee("u-1")}},
        {.subtasks = {subtask("s-2"), subtask("s-1")},
         .reminders = {reminder("r-1", 120), reminder("r-2", 0)},
         .assignees = {assignee("u-2"), assignee("u-1")}},
        {.subtasks = {subtask("s-3")}, .reminders = {}, .assignees = {assignee("u-1")}},
        {.subtasks = {}, .reminders = {}, .assignees = {}},
    };
    // Stored after the first stage, so a needless rewrite of t-1's rows gives them other row ids.
    const auto bystanders = [&](SqlAccountTransaction& transaction) {
        // The rows of the same task id in the other workspace and of another task in the same one
        // reuse ids of the first stage, so a delete or match that leaves out one part of the key
        // would hit them.
        transaction.replaceSubtasks(kTeam, "t-1", {subtaskRow(kTeam, "t-1", "s-1")});
        // A copy, so that giving its rows another task id does not alter the stage that the loop
        // writes for t-1.
        auto other = stages.front();
        for (auto& row : other.subtasks) {
            row.taskId = "t-2";
        }
        for (auto& row : other.reminders) {
            row.taskId = "t-2";
        }
        for (auto& row : other.assignees) {
            row.taskId = "t-2";
        }
        transaction.replaceTaskChildRows(kHome, "t-2", other);
    };
    // The reference database, migrated like the fixture's own and written through the three
    // separate replaces.
    const auto byKind = testing::openMigratedPool(folder.file("by-kind.db"));
    // The counterpart of inTransaction for the reference database. It drops the recorded
    // workspaces, since the comparison is about rows.
    const auto inTransactionByKind = [&](const std::function<void(SqlAccountTransaction&)>& body) {
        SqlTaskCommentCountChanges changes;
        byKind->write([&](SqlConnection& writer) {
            SqlAccountTransaction transaction(writer, changes, unreadable);
            body(transaction);
        });
    };
    for (std::size_t index = 0; index < stages.size(); ++index) {
        SCOPED_TRACE(index);
        const local_db::LocalTaskChildRows& rows = stages[index];
        inTransaction([&rows](SqlAccountTransaction& transaction) {
            transaction.replaceTaskChildRows(kHome, "t-1", rows);
        });
        inTransactionByKind([&rows](SqlAccountTransaction& transaction) {
            transaction.replaceSubtasks(kHome, "t-1", rows.subtasks);
            transaction.replaceTaskReminders(kHome, "t-1", rows.reminders);
            transaction.replaceTaskAssignees(kHome, "t-1", rows.assignees);
        });
        // The bystanders go in right after the first stage, in both databases. They take the row
        // ids following t-1's, so if a later stage deleted and reinserted unchanged rows, those
        // would land behind the bystanders and the comparison would show it.
        if (index == 0) {
            inTransaction(bystanders);
            inTransactionByKind(bystanders);
        }
        EXPECT_EQ(childRowsWithRowIds(pool), childRowsWithRowIds(*byKind));
        // Ties the result to the stage itself. Two databases that were wrong in the same way would
        // still compare equal above.
        EXPECT_EQ(count("subtasks WHERE workspace_id = 'w-1' AND task_id = 't-1'"),
                  static_cast<std::int64_t>(rows.subtasks.size()));
    }
    // After the last stage t-1 has no subtasks in the home workspace. What remains are the
    // bystanders: one in the other workspace and two under t-2.
    EXPECT_EQ(count("subtasks"), 3);
}

// The sync's transaction defers the child rows' inserts to few statements; the rows, their row
// ids included, must be those the immediate inserts store, whatever reads, replaces and deletes of
// the same tables come in between.
TEST_F(SqlAccountTransactionTest, DeferredChildRowsAreStoredAsImmediateInsertsStoreThem) {
    // More rows of each kind than one statement takes.
    std::vector<std::string> manyIds;
    // The strings are all stored before any pointer to them is taken in the next loop. Growing the
    // vector can move its strings, which would leave pointers taken earlier dangling.
    for (int index = 0; index < 130; ++index) {
        manyIds.push_back("m-" + std::to_string(index));
    }
    std::vector<const char*> many;
    for (const std::string& id : manyIds) {
        many.push_back(id.c_str());
    }
    // The steps touch the same tasks again while their earlier inserts may still be held back. At
    // the end t-5 has 130 subtasks, t-1, "b" and "c", t-2 and t-0 one each, t-3 none and t-4 two,
    // which makes the 136 counted below.
    const auto page = [&](SqlAccountTransaction& transaction) {
        transaction.replaceTaskChildRows(kHome, "t-5", homeChildRows("t-5", many));
        transaction.replaceTaskChildRows(kHome, "t-1", homeChildRows("t-1", {"a", "b"}));
        transaction.replaceTaskChildRows(kHome, "t-2", homeChildRows("t-2", {"a"}));
        // t-0 holds the largest row ids: deleting them first would hand them out again.
        transaction.replaceTaskChildRows(kHome, "t-0", homeChildRows("t-0", {"c"}));
        // Replaces rows written four steps earlier in the same page: "a" has to go, "b" stays and
        // "c" is new. The replace must take the first set into account although it may not have
        // reached the table yet.
        transaction.replaceTaskChildRows(kHome, "t-1", homeChildRows("t-1", {"b", "c"}));
        transaction.replaceTaskChildRows(kHome, "t-3", homeChildRows("t-3", {"a"}));
        // Deletes a task whose child rows were written one step before. If the deletion looked at
        // the table alone, the rows still held back would be inserted after it.
        transaction.deleteTask(kHome, "t-3");
        transaction.replaceSubtasks(kHome, "t-4", homeChildRows("t-4", {"a", "b"}).subtasks);
        // By now the subtasks are as wanted while the reminders and assignees are not there yet,
        // so one call meets an unchanged kind beside two new ones.
        transaction.replaceTaskChildRows(kHome, "t-4", homeChildRows("t-4", {"a", "b"}));
    };
    const auto immediate = testing::openMigratedPool(folder.file("immediate.db"));
    writeDeferredAndImmediately(
        *immediate,
        [&](SqlAccountTransaction& transaction) {
            // Gives t-0 two stored rows of each kind before the page begins, so that the page's
            // replace of t-0 has rows in the file to delete.
            transaction.replaceTaskChildRows(kHome, "t-0", homeChildRows("t-0", {"a", "b"}));
        },
        page);

    EXPECT_EQ(childRowsWithRowIds(pool), childRowsWithRowIds(*immediate));
    // Absolute counts guard against both databases losing the same rows, which the comparison
    // above could not notice.
    EXPECT_EQ(count("subtasks"), 136);
    EXPECT_EQ(count("task_reminders WHERE task_id = 't-5'"), 130);
    EXPECT_EQ(count("task_assignees WHERE task_id = 't-1' AND user_id = 'c'"), 1);
}

// A read ahead of the stored child rows of many tasks, in one statement per hundred, must leave
// each task's rows and row ids as reading them task by task does, whatever the stored rows hold and
// whatever writes of the same tasks come between the read and the replace.
TEST_F(SqlAccountTransactionTest, ChildRowsReadAheadAreReplacedAsRowsReadTaskByTask) {
    // More tasks than one statement reads ahead, each storing rows "a" and "b".
    std::vector<std::string> taskIds;
    // The ids are padded to three digits, so 7 becomes "t-007" and their text order equals their
    // number order. That makes it predictable which tasks share a statement of one hundred:
    // "t-000" to "t-099" the first, "t-100" onwards the second.
    for (int index = 0; index < 130; ++index) {
        taskIds.push_back("t-" + std::string(3 - std::to_string(index).size(), '0') +
                          std::to_string(index));
    }
    // Returns the replace as a step to be run later on any transaction. It captures copies of the
    // task id and of the id list, because the steps are kept in the case table and run after this
    // call has returned.
    const auto replace = [](const std::string& taskId, std::vector<const char*> ids) {
        return [=](SqlAccountTransaction& transaction) {
            transaction.replaceTaskChildRows(kHome, taskId, homeChildRows(taskId, ids));
        };
    };
    using Step = std::function<void(SqlAccountTransaction&)>;
    // One scenario: how the stored rows are prepared and which steps the page then takes.
    struct Case {
        const char* name;
        // The task whose rows are stored "b" first, if any.
        const char* storedReversed;
        // A statement run on the stored rows before the page, if any.
        const char* damage;
        std::vector<Step> page;
    };
    // The first three cases sit at the edges of the two read statements, tasks 0, 99, 100 and 129.
    // The later ones either alter a task's rows between the read ahead and the replace, so that
    // the rows read are out of date, or name a task for which nothing was read.
    const std::vector<Case> cases = {
        {"unchanged at both ends of each statement",
         nullptr,
         nullptr,
         {replace("t-000", {"a", "b"}), replace("t-099", {"a", "b"}), replace("t-100", {"a", "b"}),
          replace("t-129", {"a", "b"})}},
        {"a row added", nullptr, nullptr, {replace("t-100", {"a", "b", "c"})}},
        {"a row removed", nullptr, nullptr, {replace("t-099", {"a"})}},
        {"the same rows in another order", "t-005", nullptr, {replace("t-005", {"a", "b"})}},
        {"a damaged stored row",
         nullptr,
         "UPDATE subtasks SET completed = 'no' WHERE task_id = 't-050' AND id = 'a'",
         {replace("t-050", {"a", "b"})}},
        {"a row inserted before the replace",
         nullptr,
         nullptr,
         {[](SqlAccountTransaction& transaction) {
              // The new row "c" is not among the rows read ahead. The replace by "a" and "b" must
              // still remove it, which it would not do if it trusted what was read earlier.
              transaction.insertSubtaskRow(subtaskRow(kHome, "t-010", "c"));
          },
          replace("t-010", {"a", "b"})}},
        {"the task deleted before the replace",
         nullptr,
         nullptr,
         {[](SqlAccountTransaction& transaction) { transaction.deleteTask(kHome, "t-020"); },
          replace("t-020", {"a", "b"})}},
        {"one kind deleted before the replace",
         nullptr,
         nullptr,
         {[](SqlAccountTransaction& transaction) {
              // Removes one of three kinds behind the rows read ahead. The replace has to insert
              // the reminders again while it leaves the subtasks and assignees as they are.
              transaction.deleteTaskChildRows("task_reminders", kHome, "t-040");
          },
          replace("t-040", {"a", "b"})}},
        {"one kind replaced before the replace",
         nullptr,
         nullptr,
         {[](SqlAccountTransaction& transaction) {
              // Leaves subtask "c" where "a" and "b" were read ahead. The replace asks for exactly
              // the rows that were read, so comparing with those alone would wrongly find nothing
              // to do.
              transaction.replaceSubtasks(kHome, "t-060", homeChildRows("t-060", {"c"}).subtasks);
          },
          replace("t-060", {"a", "b"})}},
        {"the same task replaced twice",
         nullptr,
         nullptr,
         {replace("t-030", {"a"}), replace("t-030", {"a", "b"})}},
        {"a task read ahead without rows", nullptr, nullptr, {replace("t-new", {"a"})}},
        {"a task not read ahead", nullptr, nullptr, {replace("t-x", {"a"})}},
        {"the workspace removed before the replace",
         nullptr,
         nullptr,
         {[](SqlAccountTransaction& transaction) { transaction.deleteWorkspace(kHome); },
          replace("t-070", {"a"})}},
    };
    // The read ahead covers the stored tasks and "t-new", which has no rows. An empty result for a
    // task that was asked for is a different state from "t-x", which is not asked for at all.
    std::vector<std::string> readAhead = taskIds;
    readAhead.push_back("t-new");
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(each.name);
        // Each case opens two files of its own, named by its index, so no rows or row ids carry
        // over from the case before.
        const auto ahead = testing::openMigratedPool(folder.file("ahead-" + std::to_string(index)));
        const auto taskByTask =
            testing::openMigratedPool(folder.file("task-by-task-" + std::to_string(index)));
        for (SqlConnectionPool* database : {ahead.get(), taskByTask.get()}) {
            SqlTaskCommentCountChanges changes;
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                for (const std::string& taskId : taskIds) {
                    // Storing "b" before "a" gives the rows of that one task the opposite row id
                    // order, while the page then names "a" first.
                    const bool reversed =
                        each.storedReversed != nullptr && taskId == each.storedReversed;
                    replace(taskId, reversed ? std::vector<const char*>{"b", "a"}
                                             : std::vector<const char*>{"a", "b"})(transaction);
                }
                // Runs on the writer after the rows are stored and in the same write, so the
                // page's transaction, which is a new one, finds the damage already in the file.
                if (each.damage != nullptr) {
                    writer.execute(each.damage);
                }
            });
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                // Both databases defer their writes here. The read ahead is the one difference
                // between them, so a mismatch points to it and not to the deferral.
                transaction.startSyncPageWrites();
                if (database == ahead.get()) {
                    transaction.readTaskChildRowsAhead(kHome, readAhead);
                }
                for (const Step& step : each.page) {
                    step(transaction);
                }
                transaction.finishSyncPageWrites();
            });
        }

        EXPECT_EQ(childRowsWithRowIds(*ahead), childRowsWithRowIds(*taskByTask));
    }
}

// A page's stored task and child rows are read by the range of its ids where it is dense; what the
// page then writes must be what writing each task alone writes, whatever else the range holds.
TEST_F(SqlAccountTransactionTest, APageReadByTheRangeOfItsIdsWritesAsTaskByTask) {
    // A task as it is in the file before the page runs. It names its workspace, since some cases
    // store the same ids in both.
    struct StoredTask {
        domain::WorkspaceId workspace;
        std::string id;
        // Whether it has a task row; its child rows are stored either way.
        bool taskRow = true;
    };
    // `stored` fills the database before the page, and the two page lists name the tasks that the
    // page then writes.
    struct Case {
        const char* name;
        std::vector<StoredTask> stored;
        // The page's tasks, of the home workspace unless named in `teamPage`.
        std::vector<std::string> page;
        std::vector<std::string> teamPage;
    };
    // Places the ids in the home workspace, each with a task row, in the order given. That order
    // also decides the row ids.
    const auto home = [](std::vector<std::string> ids) {
        std::vector<StoredTask> tasks;
        for (std::string& id : ids) {
            tasks.push_back({kHome, std::move(id)});
        }
        return tasks;
    };
    // Pads to three digits, so numbered(130) runs from "t-000" to "t-129" in text order as well.
    const auto numbered = [](int count) {
        std::vector<std::string> ids;
        for (int index = 0; index < count; ++index) {
            ids.push_back("t-" + std::string(3 - std::to_string(index).size(), '0') +
                          std::to_string(index));
        }
        return ids;
    };
    // Both workspaces store t-1 to t-3, and the other one t-4 too. The page writes t-1 and t-3 at
    // home and t-2 and t-4 in the other, so the range of either page holds ids that belong to the
    // page of the other workspace or to none.
    std::vector<StoredTask> twoWorkspaces = home({"t-1", "t-2", "t-3"});
    for (const char* id : {"t-1", "t-2", "t-3", "t-4"}) {
        twoWorkspaces.push_back({kTeam, id});
    }
    // t-2 lies between the two tasks of the page and has child rows but no task row. A range read
    // that pairs tasks with child rows has to cope with children that have no task beside them.
    std::vector<StoredTask> withoutTaskRow = home({"t-1", "t-3"});
    withoutTaskRow.push_back({kHome, "t-2", false});
    // In byte order capital "Z" (0x5A) comes before small "t" (0x74), and "~" (0x7E) before "é",
    // whose first byte is 0xC3. The list names the last two the other way round. A range whose
    // ends were picked by another order than the one the database compares by would leave some of
    // these out.
    const std::vector<std::string> unordered = {"T-1", "Z-1", "t-1", "z-1", "\xc3\xa9-1", "~-1"};
    // Dense pages with something foreign in their range stand beside a sparse one: t-000, t-064
    // and t-129 span all 130 stored tasks although the page has three. The last case names t-2,
    // which is not stored, so the page must insert it between two tasks that exist.
    const std::vector<Case> cases = {
        {"a gap holding a task outside the page",
         home({"t-1", "t-2", "t-3", "t-4", "t-5"}),
         {"t-1", "t-2", "t-4", "t-5"},
         {}},
        {"ids in two workspaces", twoWorkspaces, {"t-1", "t-3"}, {"t-2", "t-4"}},
        {"a single task", home({"t-1", "t-2", "t-3"}), {"t-2"}, {}},
        {"ids whose byte order is not their letters' order", home(unordered), unordered, {}},
        {"a task of the range with child rows but no task row", withoutTaskRow, {"t-1", "t-3"}, {}},
        {"a page spread over many stored tasks",
         home(numbered(130)),
         {"t-000", "t-064", "t-129"},
         {}},
        {"a task of the page not stored", home({"t-1", "t-3"}), {"t-1", "t-2", "t-3"}, {}},
    };
    // homeChildRows moved to `workspace`.
    const auto childRows = [](const domain::WorkspaceId& workspace, const std::string& taskId,
                              const std::vector<const char*>& ids) {
        // homeChildRows puts 'w-1' in every row it makes, so the workspace has to be changed in
        // all three kinds. A row left out would be stored under a workspace other than the one
        // being replaced.
        auto rows = homeChildRows(taskId, ids);
        for (auto& row : rows.subtasks) {
            row.workspaceId = workspace.value;
        }
        for (auto& row : rows.reminders) {
            row.workspaceId = workspace.value;
        }
        for (auto& row : rows.assignees) {
            row.workspaceId = workspace.value;
        }
        return rows;
    };
    // Appends the task rows to the child rows, so one comparison covers the four tables. The two
    // sorts cannot be confused: a child row starts with its table's name, a task row with its row
    // id.
    const auto tableRows = [](SqlConnectionPool& database) {
        auto rows = childRowsWithRowIds(database);
        database.read([&rows](SqlConnection& reader) {
            std::ranges::move(taskRowsWithRowIds(reader), std::back_inserter(rows));
        });
        return rows;
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(each.name);
        const auto ranged =
            testing::openMigratedPool(folder.file("ranged-" + std::to_string(index)));
        const auto taskByTask =
            testing::openMigratedPool(folder.file("task-by-task-" + std::to_string(index)));
        // Every other task of the page keeps its rows; the others change both.
        const auto writePage = [&](SqlAccountTransaction& transaction,
                                   const domain::WorkspaceId& workspace,
                                   const std::vector<std::string>& ids) {
            // For the page t-1, t-2, t-4, t-5 the even places t-1 and t-4 are written as they were
            // stored, with title and children "a" and "b". t-2 and t-5 get the title "renamed" and
            // swap child "b" for "c". Both the path that skips a write and the path that makes one
            // are thus taken in one page.
            for (std::size_t place = 0; place < ids.size(); ++place) {
                const bool same = place % 2 == 0;
                const std::string& id = ids[place];
                transaction.replaceTaskChildRows(
                    workspace, id,
                    childRows(workspace, id,
                              same ? std::vector<const char*>{"a", "b"}
                                   : std::vector<const char*>{"a", "c"}));
                transaction.upsertTask(
                    taskRow(workspace, id.c_str(), same ? id.c_str() : "renamed"));
            }
        };
        for (SqlConnectionPool* database : {ranged.get(), taskByTask.get()}) {
            SqlTaskCommentCountChanges changes;
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                // Each stored task has its id as title and the children "a" and "b", the same
                // values that the page writes for the tasks it leaves unchanged.
                for (const StoredTask& task : each.stored) {
                    if (task.taskRow) {
                        transaction.upsertTask(
                            taskRow(task.workspace, task.id.c_str(), task.id.c_str()));
                    }
                    transaction.replaceTaskChildRows(
                        task.workspace, task.id, childRows(task.workspace, task.id, {"a", "b"}));
                }
            });
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                // Here one database gets both the deferral and the read ahead, while the other
                // writes each task at once. The read ahead is called once per workspace, as it
                // takes a single workspace with its ids.
                if (database == ranged.get()) {
                    transaction.startSyncPageWrites();
                    transaction.readTaskChildRowsAhead(kHome, each.page);
                    if (!each.teamPage.empty()) {
                        transaction.readTaskChildRowsAhead(kTeam, each.teamPage);
                    }
                }
                // The home tasks come first in both databases. The order has to match because new
                // rows get their row ids in the order they are written.
                writePage(transaction, kHome, each.page);
                writePage(transaction, kTeam, each.teamPage);
                // Called for both databases, including the one that never started a sync page and
                // so has nothing held back.
                transaction.finishSyncPageWrites();
            });
        }

        EXPECT_EQ(tableRows(*ranged), tableRows(*taskByTask));
    }
}

// The sync's transaction defers the task rows' upserts to few multi-row statements; the rows, row
// ids and search index must be those the immediate upserts store, whatever upserts of the same
// task, deletions, updates and resets come in between.
TEST_F(SqlAccountTransactionTest, DeferredTaskRowsAreStoredAsImmediateUpsertsStoreThem) {
    // title("milk", 3) gives "milk 3": a word shared by the whole batch, which the search can
    // find, and a number that tells the rows apart.
    const auto title = [](const char* prefix, int index) {
        return std::string(prefix) + " " + std::to_string(index);
    };
    // Of the 130 numbered tasks t-129 is deleted, while "stored" and t-130 are there in addition,
    // which makes the 131 tasks counted at the end. The row of the other workspace is reset away
    // and adds nothing.
    const auto page = [&](SqlAccountTransaction& transaction) {
        // More rows than one statement takes, then rows for each smaller statement of a few.
        for (int index = 0; index < 130; ++index) {
            const std::string id = "t-" + std::to_string(index);
            transaction.upsertTask(taskRow(kHome, id.c_str(), title("milk", index).c_str()));
        }
        // A second upsert of t-3 within the page, after which its search entry must be found by
        // "bread" and no longer by "milk".
        transaction.upsertTask(taskRow(kHome, "t-3", "renamed bread"));
        // This task was stored before the page, so its upsert updates a row and must keep the row
        // id it has, in the middle of upserts that insert.
        transaction.upsertTask(taskRow(kHome, "stored", "stored again"));
        // t-129 holds the largest row id: deleting it before its insert would hand it out again.
        transaction.deleteTask(kHome, "t-129");
        transaction.upsertTask(taskRow(kHome, "t-130", "after the deletion"));
        // Uses an id that also exists in the home workspace and is followed at once by a reset of
        // the other workspace's tasks. The reset must catch a row that may still be held back, and
        // must leave the home task of that id alone.
        transaction.upsertTask(taskRow(kTeam, "t-1", "elsewhere"));
        transaction.resetCollection(kTeam, sync::SyncCollection::tasks);
        transaction.upsertTask(taskRow(kHome, "t-5", "to update"));
        // The update answers how many rows it changed. It has to be 1 although the upsert of t-5
        // just before may have been deferred, so the row must be in the table by the time the
        // update runs. The check runs in both databases.
        EXPECT_EQ(transaction.updateTaskRow(taskRow(kHome, "t-5", "updated cheese")), 1);
        // No later step of the page needs this row, so storing it is left to finishSyncPageWrites.
        transaction.upsertTask(taskRow(kHome, "t-7", "last of the page"));
    };
    // Adds the row ids that the search index finds for each word after the task rows. Equal task
    // rows do not prove an equal index, since a stale entry for an old title would show up in
    // these results alone.
    const auto tasksWithRowIds = [](SqlConnectionPool& database) {
        return database.read([](SqlConnection& reader) {
            std::vector<std::vector<SQLiteValue>> rows = taskRowsWithRowIds(reader);
            for (const char* query : {"milk", "bread", "cheese", "again", "elsewhere"}) {
                for (const auto& row : reader.fetchAll(
                         "SELECT rowid FROM task_search WHERE task_search MATCH ? ORDER BY rowid",
                         {SQLiteValue::text(query)})) {
                    rows.push_back(row.values());
                }
            }
            return rows;
        });
    };
    const auto immediate = testing::openMigratedPool(folder.file("immediate.db"));
    writeDeferredAndImmediately(
        *immediate,
        [](SqlAccountTransaction& transaction) {
            // Stored under an id that the numbered batch does not use, so the page meets exactly
            // one task that already has a row.
            transaction.upsertTask(taskRow(kHome, "stored", "stored"));
        },
        page);
    for (SqlConnectionPool* database : {&pool, immediate.get()}) {
        // This is a command of SQLite's full-text search and not a row: inserting the text
        // 'integrity-check' into the column named after the table makes SQLite check the index,
        // and the statement fails if the index is inconsistent. It has the form of an INSERT, so
        // it needs a writer.
        database->write([](SqlConnection& writer) {
            writer.execute("INSERT INTO task_search (task_search) VALUES ('integrity-check')");
        });
    }

    EXPECT_EQ(tasksWithRowIds(pool), tasksWithRowIds(*immediate));
    // The other workspace's row was written and reset within the page, so 131 home tasks and none
    // elsewhere are left.
    EXPECT_EQ(count("tasks"), 131);
    EXPECT_EQ(count("tasks WHERE workspace_id = 'w-2'"), 0);
    EXPECT_EQ(count("tasks WHERE id = 't-5' AND title = 'updated cheese'"), 1);
}

// A sync page leaves out the upserts of task rows stored as they are; a row stored in another
// class, missing, changed, or given twice in the page must still be written as its immediate
// upsert writes it.
TEST_F(SqlAccountTransactionTest,
       DeferredTaskRowsStoredAsTheyAreAreLeftAsImmediateUpsertsLeaveThem) {
    // Builds the row exactly as it is stored before the page, with the id as title. The guide
    // version is -2^63, the integer that equals a real exactly, which one of the cases relies on.
    const auto stored = [](const char* id) {
        auto row = taskRow(kHome, id, id);
        row.onboardingGuideKey = domain::CanonicalText{"guide"};
        row.onboardingGuideVersion = std::numeric_limits<std::int64_t>::min();
        return row;
    };
    const std::vector<const char*> ids = {"t-0", "t-1", "t-2", "t-3", "t-4"};
    // Takes the row by value and moves it into the step, so that each step owns its row and can
    // run against both databases.
    const auto upsert = [](local_db::TaskProjectionRecord row) {
        return [row = std::move(row)](SqlAccountTransaction& transaction) {
            transaction.upsertTask(row);
        };
    };
    using Step = std::function<void(SqlAccountTransaction&)>;
    struct Case {
        const char* name;
        // A statement run on the stored rows before the page, if any.
        const char* damage;
        std::vector<Step> page;
    };
    // Upserts the five stored tasks unchanged and in their stored order. Several cases reuse these
    // steps after damaging one row, so a single row needs writing among four that do not.
    std::vector<Step> everyRowAsStored;
    for (const char* id : ids) {
        everyRowAsStored.push_back(upsert(stored(id)));
    }
    // In the damage cases the values still compare equal in SQL or the row is gone, so the write
    // must not be left out. When t-4 is given as stored, then renamed, then as stored again, the
    // last upsert equals the row in the file and is still needed to undo the rename. The last case
    // uses the id t-0 in both workspaces.
    const std::vector<Case> cases = {
        {"every row as stored", nullptr, everyRowAsStored},
        {"a title stored as a blob",
         "UPDATE tasks SET title = CAST(title AS BLOB) WHERE id = 't-1'", everyRowAsStored},
        {"-2^63 stored as a real",
         "UPDATE tasks SET onboarding_guide_version = -9223372036854775808.0 WHERE id = 't-2'",
         everyRowAsStored},
        {"a row missing", "DELETE FROM tasks WHERE id = 't-3'", everyRowAsStored},
        {"a task as stored, changed, then as stored again",
         nullptr,
         {upsert(stored("t-4")), upsert(taskRow(kHome, "t-4", "renamed")), upsert(stored("t-0")),
          upsert(stored("t-4"))}},
        {"a task of another workspace under the same id",
         nullptr,
         {upsert(taskRow(kTeam, "t-0", "elsewhere")), upsert(stored("t-0"))}},
    };
    const auto tasksWithRowIds = [](SqlConnectionPool& database) {
        return database.read([](SqlConnection& reader) { return taskRowsWithRowIds(reader); });
    };
    // Two new files per case keep row ids comparable: a task inserted again after a deletion gets
    // a new row id, which would shift the ids of later cases in a shared file.
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(each.name);
        const auto deferred =
            testing::openMigratedPool(folder.file("deferred-" + std::to_string(index)));
        const auto immediate =
            testing::openMigratedPool(folder.file("immediate-" + std::to_string(index)));
        for (SqlConnectionPool* database : {deferred.get(), immediate.get()}) {
            SqlTaskCommentCountChanges changes;
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                for (const char* id : ids) {
                    transaction.upsertTask(stored(id));
                }
                if (each.damage != nullptr) {
                    writer.execute(each.damage);
                }
            });
            database->write([&](SqlConnection& writer) {
                SqlAccountTransaction transaction(writer, changes, unreadable);
                // Only the deferred database starts a sync page. The closing call below is made
                // for both and has nothing to store in the immediate one.
                if (database == deferred.get()) {
                    transaction.startSyncPageWrites();
                }
                for (const Step& step : each.page) {
                    step(transaction);
                }
                transaction.finishSyncPageWrites();
            });
        }

        EXPECT_EQ(tasksWithRowIds(*deferred), tasksWithRowIds(*immediate));
    }
}

// A sync page's deletions of sync failures stop once the table is found empty, and take up again
// once the page writes a failure.
TEST_F(SqlAccountTransactionTest, ASyncPageDeletesEveryStoredOrWrittenFailure) {
    // Failures differ by their document path alone, which is also what deleteSyncFailure looks
    // for.
    const auto failure = [](const std::string& path) {
        return local_db::LocalSyncFailureRecord{.documentId = "t",
                                                .documentPath = path,
                                                .entityKind = LocalSyncEntityKind::task,
                                                .errorCode = "E",
                                                .failedAtMilliseconds = 1,
                                                .projectionVersion = 1,
                                                .workspaceId = domain::CanonicalText{"w-1"}};
    };
    // Wraps the steps in a sync page within one write. Each call builds a new transaction, so what
    // an earlier page found out about the table being empty does not carry over.
    const auto inSyncPage = [this](const std::function<void(SqlAccountTransaction&)>& body) {
        inTransaction([&body](SqlAccountTransaction& transaction) {
            transaction.startSyncPageWrites();
            body(transaction);
            transaction.finishSyncPageWrites();
        });
    };
    // Stores the failure outside a sync page, so that the first page finds it in the table.
    inTransaction(
        [&](SqlAccountTransaction& transaction) { transaction.writeSyncFailure(failure("p-3")); });

    // The deletions of p-1 and p-2 match nothing while p-3 is still stored. A deletion without a
    // match must not be taken for an empty table, or the failure at p-3 would stay.
    inSyncPage([](SqlAccountTransaction& transaction) {
        for (const char* path : {"p-1", "p-2", "p-3"}) {
            transaction.deleteSyncFailure(path);
        }
    });
    EXPECT_EQ(count("sync_failures"), 0);

    // The table is empty at the start, so the first two deletions have nothing to do. After p-4
    // and p-5 are written the deletions have to work again: p-3 matches nothing, p-4 is removed
    // and p-5 stays. Had they stopped for good, two failures would be left and not one.
    inSyncPage([&](SqlAccountTransaction& transaction) {
        transaction.deleteSyncFailure("p-1");
        transaction.deleteSyncFailure("p-2");
        transaction.writeSyncFailure(failure("p-4"));
        transaction.writeSyncFailure(failure("p-5"));
        transaction.deleteSyncFailure("p-3");
        transaction.deleteSyncFailure("p-4");
    });
    EXPECT_EQ(count("sync_failures WHERE document_path = 'p-5'"), 1);
    EXPECT_EQ(count("sync_failures"), 1);
}

// A page read in the transaction, of every document or of the stale ones, spares the read of each
// of its documents: what a document read answers after it must still be what is stored then,
// whatever the transaction wrote since.
TEST_F(SqlAccountTransactionTest, ADocumentOfAPageReadInTheTransactionReadsAsStoredThen) {
    const auto first = testing::storedSampleTaskDocument(1);
    const auto second = testing::storedSampleTaskDocument(2);
    // Differs from the first document in its time of receipt alone, by one millisecond, so a read
    // that still answers with the copy from the page is noticed.
    auto rewritten = first;
    rewritten.receivedAtMilliseconds += 1;
    // `firstAfter` is what reading the first document must give once `write` has run, with an
    // empty value standing for a document that is gone.
    struct Case {
        const char* name;
        std::function<void(SqlAccountTransaction&)> write;
        std::optional<local_db::LocalRawDocumentRecord> firstAfter;
    };
    const std::vector<Case> cases{
        {"nothing written", [](SqlAccountTransaction&) {}, first},
        {"the document rewritten",
         [&rewritten](SqlAccountTransaction& transaction) {
             transaction.upsertRawDocument(rewritten);
         },
         rewritten},
        {"its workspace removed",
         [&first](SqlAccountTransaction& transaction) {
             transaction.deleteWorkspace(domain::WorkspaceId{first.workspaceId->value});
         },
         std::nullopt},
    };
    using PageRead =
        std::function<std::vector<local_db::LocalRawDocumentReadResult>(SqlAccountTransaction&)>;
    // Both ways of reading a page are run with every kind of write. The limit of 10 exceeds the
    // two documents stored, so one page holds both.
    const std::vector<std::pair<const char*, PageRead>> pageReads{
        {"every document",
         [](SqlAccountTransaction& transaction) {
             return transaction.readRawDocumentsAfter(std::nullopt, 10);
         }},
        {"the stale documents",
         [](SqlAccountTransaction& transaction) {
             // The empty text is the path to start after, and it sorts before any document's path.
             return transaction.readStaleRawDocumentsAfter(
                 "", 10, local_db::kCurrentProjectionVersion.rawValue);
         }},
    };
    for (const auto& [pageName, readPage] : pageReads) {
        for (const Case& each : cases) {
            SCOPED_TRACE(std::string(pageName) + ", " + each.name);
            // The documents are stored in a transaction of their own, so the next one can know
            // them only from what it reads.
            inTransaction([&](SqlAccountTransaction& transaction) {
                transaction.upsertRawDocument(first);
                transaction.upsertRawDocument(second);
            });
            // Written with their rows by the transaction above: made stale as if written behind it.
            recordStale(first.documentPath.value);
            recordStale(second.documentPath.value);

            std::vector<local_db::LocalRawDocumentReadResult> page;
            std::vector<std::optional<local_db::LocalRawDocumentRecord>> read;
            // The page read, the write and the document reads share one transaction object,
            // because what is remembered from a page can be out of date only within it.
            inTransaction([&](SqlAccountTransaction& transaction) {
                page = readPage(transaction);
                each.write(transaction);
                // Read twice on purpose: the second answer must match the first even if whatever
                // the page read left behind is used up by then.
                for (int time = 0; time < 2; ++time) {
                    read.push_back(transaction.readRawDocument(first.documentPath.value));
                }
                // The write cases do not name this document, yet it belongs to the same workspace
                // as the first and is gone when that workspace is removed.
                read.push_back(transaction.readRawDocument(second.documentPath.value));
                // A path that was never stored must read as absent also after a page was read.
                read.push_back(transaction.readRawDocument("workspaces/w-1/tasks/none"));
            });

            // The page was read before the write, so it shows both documents in their original
            // form in every case, in the order of their paths.
            EXPECT_EQ(page, (std::vector<local_db::LocalRawDocumentReadResult>{{first}, {second}}));
            EXPECT_EQ(read,
                      (std::vector<std::optional<local_db::LocalRawDocumentRecord>>{
                          each.firstAfter, each.firstAfter,
                          each.firstAfter ? std::optional(second) : std::nullopt, std::nullopt}));
            // Empties the workspace so that the next case stores its documents as new ones.
            inTransaction([&](SqlAccountTransaction& transaction) {
                transaction.deleteWorkspace(domain::WorkspaceId{first.workspaceId->value});
            });
        }
    }
}

// A sync write stores a document with its rows: one recorded stale before (written behind the
// projection, or for a row that did not read) is stored and no longer stale, new or rewritten.
TEST_F(SqlAccountTransactionTest, ADocumentRecordedStaleIsStoredAndNoLongerStale) {
    const auto document = testing::storedSampleTaskDocument(1);
    auto rewritten = document;
    rewritten.receivedAtMilliseconds += 1;
    // The order matters: "new" stores the document, and "rewritten" then meets it already stored
    // with an older time of receipt.
    const std::vector<std::pair<const char*, local_db::LocalRawDocumentRecord>> writes{
        {"new", document}, {"rewritten", rewritten}};
    for (const auto& [name, written] : writes) {
        SCOPED_TRACE(name);
        // Marks the path as stale before the document is written, for "new" even before a document
        // exists under that path.
        recordStale(written.documentPath.value);

        inTransaction([&written](SqlAccountTransaction& transaction) {
            transaction.upsertRawDocument(written);
        });

        EXPECT_EQ(count("projection_stale_documents"), 0);
        // Finding the row by its time of receipt shows that the rewrite was stored, as it is the
        // one value in which the two versions differ.
        EXPECT_EQ(count("firestore_raw_documents WHERE received_at_milliseconds = " +
                        std::to_string(written.receivedAtMilliseconds)),
                  1);
    }
}

TEST_F(SqlAccountTransactionTest, RemovesAWorkspaceButNotItsUsersOrPendingCleanups) {
    // Fills both workspaces alike, so that every table checked below has one row to remove and one
    // to keep.
    inTransaction([](SqlAccountTransaction& transaction) {
        for (const auto* workspace : {&kHome, &kTeam}) {
            transaction.upsertWorkspace({.id = workspace->value,
                                         .kind = "SHARED",
                                         .name = "Team",
                                         .compressAttachmentImages = true,
                                         .projectionVersion = 1});
            transaction.upsertTask(taskRow(*workspace, "t-1", "Task"));
            transaction.upsertList({.id = "l-1",
                                    .name = "Inbox",
                                    .orderKey = "a0",
                                    .projectionVersion = 1,
                                    .workspaceId = workspace->value});
            transaction.writeAttachmentCacheEvictionCursor(
                {.generation = 3, .workspaceId = *workspace});
            transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, *workspace);
        }
        // Names a pair that the loop already inserted. It adds no row, so two cleanups are
        // expected at the end, one per workspace.
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, kHome);
        // The user's personal workspace is the one about to be removed, and the user row must stay
        // all the same.
        transaction.upsertUser({.id = "u-1", .personalWorkspaceId = "w-1", .projectionVersion = 1});
    });

    const auto recorded = inTransaction(
        [](SqlAccountTransaction& transaction) { transaction.deleteWorkspace(kHome); });

    EXPECT_EQ(recorded, std::vector<std::string>{"w-1"});
    // Each text ends where the quoted workspace id is added. The workspaces table is matched by
    // its own id, the others by the workspace they belong to.
    for (const char* table :
         {"workspaces WHERE id = ", "tasks WHERE workspace_id = ", "lists WHERE workspace_id = ",
          "attachment_cache_eviction_cursors WHERE workspace_id = "}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(std::string(table) + "'w-1'"), 0);
        EXPECT_EQ(count(std::string(table) + "'w-2'"), 1);
    }
    EXPECT_EQ(count("users"), 1);
    EXPECT_EQ(count("pending_workspace_artifact_cleanups"), 2);
}

TEST_F(SqlAccountTransactionTest, ResetsOneCollectionsRowsAndCursor) {
    // Stores one list, one task with one comment, and a cursor for each of the three collections,
    // so each expected count is either 0 or 1.
    const auto fill = [](SqlAccountTransaction& transaction) {
        transaction.upsertList({.id = "l-1",
                                .name = "Inbox",
                                .orderKey = "a0",
                                .projectionVersion = 1,
                                .workspaceId = "w-1"});
        transaction.upsertTask(taskRow(kHome, "t-1", "Task"));
        transaction.replaceComments(kHome, "t-1", {commentRow(kHome, "t-1", "c")});
        for (const auto collection : {sync::SyncCollection::lists, sync::SyncCollection::tasks,
                                      sync::SyncCollection::comments}) {
            transaction.writeSyncCursor({.collection = collection,
                                         .documentId = std::nullopt,
                                         .initialSyncCompleted = true,
                                         .updatedAtNanoseconds = std::nullopt,
                                         .updatedAtSeconds = std::nullopt,
                                         .workspaceId = "w-1"});
        }
    };
    struct Case {
        sync::SyncCollection collection;
        std::vector<std::int64_t> listsTasksComments;
        std::vector<std::string> recorded;
    };
    // The numbers are the lists, tasks and comments left after the reset. Resetting the tasks
    // takes their comments along, so it leaves {1, 0, 0} and records the workspace as a comment
    // reset does. Resetting the lists touches neither and records nothing.
    const Case cases[] = {
        {sync::SyncCollection::lists, {0, 1, 1}, {}},
        {sync::SyncCollection::tasks, {1, 0, 0}, {"w-1"}},
        {sync::SyncCollection::comments, {1, 1, 0}, {"w-1"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(domain::toRawValue(each.collection));
        inTransaction(fill);

        const auto recorded = inTransaction([&each](SqlAccountTransaction& transaction) {
            transaction.resetCollection(kHome, each.collection);
        });

        EXPECT_EQ(recorded, each.recorded);
        EXPECT_EQ((std::vector{count("lists"), count("tasks"), count("comments")}),
                  each.listsTasksComments);
        // One cursor of three is gone in every case. A reset of the tasks deletes the comment rows
        // but keeps the cursor of the comments.
        EXPECT_EQ(count("sync_cursors"), 2);
        // Removes what the reset left, so that the next case fills an empty workspace.
        inTransaction(
            [](SqlAccountTransaction& transaction) { transaction.deleteWorkspace(kHome); });
    }
}

// The queue holds one eviction per generation of a workspace. A removal answers true if that
// generation is free afterwards, whether the call removed the eviction or it was gone before, and
// false if a different eviction holds the generation, which then stays.
TEST_F(SqlAccountTransactionTest, TakesOnlyTheExactEvictionOffTheQueue) {
    const std::string attachmentId = "AAAAAAAAAAAAAAAAAAAAAA";
    const std::string otherAttachmentId = "BAAAAAAAAAAAAAAAAAAAAA";
    const auto attachment = [](const std::string& id, std::int64_t generation) {
        return local_db::LocalAttachmentCacheEvictionRecord{
            local_db::AttachmentCacheEviction{.attachmentId = domain::AttachmentId{id},
                                              .generation = generation,
                                              .workspaceId = kHome}};
    };
    const auto reconcile = [](std::int64_t generation) {
        return local_db::LocalAttachmentCacheEvictionRecord{
            local_db::WorkspaceCacheReconcile{.generation = generation, .workspaceId = kHome}};
    };
    std::vector<bool> answers;

    inTransaction([&](SqlAccountTransaction& transaction) {
        // This eviction does not last: the next write has the same generation, 1, and takes its
        // place. Generations 1, 2 and 3 are left in the queue.
        transaction.writePendingAttachmentCacheEviction(attachment(otherAttachmentId, 1));
        transaction.writePendingAttachmentCacheEviction(attachment(attachmentId, 1));
        transaction.writePendingAttachmentCacheEviction(reconcile(2));
        transaction.writePendingAttachmentCacheEviction(attachment(attachmentId, 3));
        // The elements of a braced list are evaluated from left to right, so these calls run in
        // the order written, which the repeated removal depends on.
        answers = {
            transaction.removePendingAttachmentCacheEviction(attachment(otherAttachmentId, 1)),
            transaction.removePendingAttachmentCacheEviction(attachment(attachmentId, 1)),
            transaction.removePendingAttachmentCacheEviction(attachment(attachmentId, 1)),
            transaction.removePendingAttachmentCacheEviction(attachment(attachmentId, 2)),
            transaction.removePendingAttachmentCacheEviction(reconcile(3)),
            transaction.removePendingAttachmentCacheEviction(reconcile(2)),
        };
    });

    // Generation 1 belongs to the other attachment's successor, so the first answer is false. Its
    // exact removal gives true, and so does the repeat, with nothing left there. Generation 2
    // holds a reconcile and generation 3 an attachment, so the next two do not match. The last one
    // removes the reconcile.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false, false, true}));
    const auto left = pool.read([this](SqlConnection& reader) {
        return readPendingAttachmentCacheEvictionRows(reader, kHome, unreadable);
    });
    // The eviction of generation 3 was asked for only in the form of a reconcile, so it is still
    // queued.
    EXPECT_EQ(left, std::vector{attachment(attachmentId, 3)});
}

TEST_F(SqlAccountTransactionTest, ReadsOnlyListAndTaskKindsFromTheDeletionLedger) {
    // Both rows are given the kind 'COMMENTS' with plain SQL, one in each table. The values are
    // listed without column names, so they depend on the order of the tables' columns.
    pool.write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO confirmed_deletions VALUES ('w-1/comments/t-1', 'w-1', 'COMMENTS', 3)");
        writer.execute(
            "INSERT INTO confirmed_placements VALUES ('w-1/comments/t-1', 'COMMENTS', 'w-1', 1, "
            "'a0', NULL, 3)");
    });

    inTransaction([](SqlAccountTransaction& transaction) {
        // A deletion of this kind is refused and reads as absent, while the placement of the same
        // document reads with its kind. The deletion read thus accepts fewer kinds than the
        // placement read.
        EXPECT_EQ(transaction.readConfirmedDeletion("w-1/comments/t-1"), std::nullopt);
        EXPECT_EQ(transaction.readConfirmedPlacement("w-1/comments/t-1")->entityKind,
                  LocalSyncEntityKind::comments);
        EXPECT_EQ(transaction.readConfirmedDeletion("w-1/tasks/none"), std::nullopt);
    });
    // There is one report, for the refused kind. The path that has no row at all also read as
    // absent and added nothing here.
    EXPECT_EQ(
        unreadable.rows(),
        (std::vector<local_db::LocalUnreadableRow>{{.table = "confirmed_deletions",
                                                    .key = "document_path 'w-1/comments/t-1'",
                                                    .reason = "invalid column \"entity_kind\""}}));
    // Refusing a row does not remove it.
    EXPECT_EQ(count("confirmed_deletions"), 1);
}

TEST_F(SqlAccountTransactionTest, ReadsOutboxRowsAsStored) {
    SqlConnection fixtures(folder.file("fixtures.db"), 5000, SqlConnectionAccess::readWrite);
    SqlTaskCommentCountChanges changes;
    SqlAccountTransaction transaction(fixtures, changes, unreadable);
    // Plants values of mixed storage classes, among them a null command kind and a one-byte blob,
    // to show that reading the outbox neither refuses nor converts them.
    testing::plantFixtureRow(fixtures, "outbox",
                             {{"sequence", SQLiteValue::integer(4)},
                              {"local_operation_id", SQLiteValue::text("op")},
                              {"workspace_id", SQLiteValue::text("w-1")},
                              {"task_id", SQLiteValue::text("t-1")},
                              {"state", SQLiteValue::integer(7)},
                              {"command_kind", SQLiteValue::null()},
                              {"tagged_payload", SQLiteValue::blob({0x01})}});

    // The fields of an outbox row are raw SQLite values, so the comparison covers the storage
    // class of each column as well as its content.
    const local_db::LocalTaskOutboxRow asStored{.commandKind = SQLiteValue::null(),
                                                .localOperationId = SQLiteValue::text("op"),
                                                .sequence = SQLiteValue::integer(4),
                                                .state = SQLiteValue::integer(7),
                                                .taggedPayload = SQLiteValue::blob({0x01}),
                                                .taskId = SQLiteValue::text("t-1"),
                                                .workspaceId = SQLiteValue::text("w-1")};

    EXPECT_EQ(transaction.readTaskOutboxRows(kHome, "t-1"), std::vector{asStored});
}

TEST_F(SqlAccountTransactionTest, KeepsOneCleanupPerPairAndReplacesAnEvictionOfTheSameGeneration) {
    inTransaction([](SqlAccountTransaction& transaction) {
        // The same user and workspace twice: the second insert finds the pair and leaves the
        // single row in place.
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, kHome);
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, kHome);
        // An eviction of one attachment, followed by a reconcile of the whole workspace with the
        // same generation, which takes over its row.
        transaction.writePendingAttachmentCacheEviction(
            local_db::LocalAttachmentCacheEvictionRecord{local_db::AttachmentCacheEviction{
                .attachmentId = domain::AttachmentId{"AAAAAAAAAAAAAAAAAAAAAA"},
                .generation = 1,
                .workspaceId = kHome}});
        transaction.writePendingAttachmentCacheEviction(
            local_db::LocalAttachmentCacheEvictionRecord{
                local_db::WorkspaceCacheReconcile{.generation = 1, .workspaceId = kHome}});
    });

    EXPECT_EQ(count("pending_workspace_artifact_cleanups"), 1);
    // The kind alone would not do: the attachment id must be null too, which shows that nothing of
    // the replaced eviction was left in the row.
    EXPECT_EQ(count("pending_attachment_cache_evictions WHERE kind = 'WORKSPACE_RECONCILE' AND "
                    "attachment_id IS NULL"),
              1);
}

}  // namespace
}  // namespace quorla::persistence
