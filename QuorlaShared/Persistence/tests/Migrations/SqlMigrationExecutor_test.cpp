/*
 * Runs SqlMigrationExecutor against a SQLite file in a temporary folder and checks the database
 * after each call. Tests hand apply() a migration's identity, the statements to run and a
 * timestamp, then look at the outcome through readHistory() and plain queries on the same pool.
 * Statements and the history row succeed or fail as one unit, so most failure tests compare the
 * table list before and after. The last test drives the executor through runLocalMigrations with
 * the shipped manifest instead of hand-made steps.
 */
#include "Persistence/Migrations/SqlMigrationExecutor.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::AppliedLocalMigration;
using local_db::LocalMigration;
using local_db::SQLiteValue;

// Passed as a statement of the first migration, since the executor does not create this table by
// itself.
constexpr char kCreateHistory[] =
    "CREATE TABLE local_schema_migrations (version INTEGER PRIMARY KEY NOT NULL, name TEXT NOT "
    "NULL, checksum TEXT NOT NULL, applied_at_milliseconds INTEGER NOT NULL)";

// Version 2 becomes name "0002_step" and checksum "sha256:2". The sql text is not valid SQL, so a
// test would fail if apply() ran it instead of the statements passed beside it.
LocalMigration migrationNumber(std::int64_t version) {
    return {.version = version,
            .name = "000" + std::to_string(version) + "_step",
            .checksum = "sha256:" + std::to_string(version),
            .sql = "not run"};
}

// Built from migrationNumber so that the expected history row cannot drift from the migration that
// was applied.
AppliedLocalMigration appliedNumber(std::int64_t version) {
    const auto migration = migrationNumber(version);
    return {.version = version, .name = migration.name, .checksum = migration.checksum};
}

class SqlMigrationExecutorTest : public ::testing::Test {
protected:
    // Sorted by name, so expectations must list tables alphabetically.
    std::vector<std::string> tableNames() {
        std::vector<std::string> names;
        pool.read([&names](SqlConnection& reader) {
            for (const auto& row : reader.fetchAll(
                     "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
                names.push_back(readTextColumn(row, "name"));
            }
        });
        return names;
    }
    std::int64_t writerLegacyAlterTable() {
        return pool.withWriter([](SqlConnection& writer) {
            return readIntegerColumn(*writer.fetchOne("PRAGMA legacy_alter_table"),
                                     "legacy_alter_table");
        });
    }
    void setWriterLegacyAlterTable(const char* setting) {
        pool.withWriter([setting](SqlConnection& writer) {
            writer.execute(std::string("PRAGMA legacy_alter_table = ") + setting);
        });
    }

    // Declaration order matters: the pool opens a file in the folder and the executor uses the
    // pool, and destruction runs in reverse, so the folder goes last.
    testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool{folder.file()};
    SqlMigrationExecutor executor{pool};
};

// With no history table in the file, reading gives an empty list instead of an error.
TEST_F(SqlMigrationExecutorTest, ANewFileHasNoHistory) {
    EXPECT_EQ(executor.readHistory(), std::vector<AppliedLocalMigration>{});
}

// The history row is inserted after the statements have run, which lets the first migration create
// the very table it is recorded in.
TEST_F(SqlMigrationExecutorTest, TheFirstMigrationCreatesTheHistoryAndRecordsItselfInIt) {
    executor.apply(migrationNumber(1), {kCreateHistory, "CREATE TABLE tasks (id TEXT)"}, 1234);

    EXPECT_EQ(executor.readHistory(), std::vector{appliedNumber(1)});
    EXPECT_EQ(tableNames(), (std::vector<std::string>{"local_schema_migrations", "tasks"}));
    // AppliedLocalMigration is compared here without a time, so the timestamp passed to apply() is
    // checked with a query of its own.
    const auto appliedAt = pool.read([](SqlConnection& reader) {
        return readIntegerColumn(
            *reader.fetchOne("SELECT applied_at_milliseconds FROM local_schema_migrations"),
            "applied_at_milliseconds");
    });
    EXPECT_EQ(appliedAt, 1234);
}

TEST_F(SqlMigrationExecutorTest, AFailingMigrationLeavesNothingBehind) {
    executor.apply(migrationNumber(1), {kCreateHistory}, 1);
    struct Case {
        const char* name;
        std::vector<std::string> statements;
        const char* message;
    };
    // In the first case one table is created before the error and the third statement is never
    // reached. In the second every statement succeeds and only the history insert fails, so the
    // rollback must also bring back the dropped table.
    const Case cases[] = {
        {"second of three statements fails",
         {"CREATE TABLE first (id TEXT)", "CREATE TABLE first (id TEXT)",
          "CREATE TABLE third (id TEXT)"},
         "table first already exists"},
        {"history row refused",
         {"CREATE TABLE first (id TEXT)", "DROP TABLE local_schema_migrations"},
         "no such table: local_schema_migrations"},
    };
    // Both cases use version 2 and a table called first, which works only because the earlier
    // failure left neither behind.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        try {
            executor.apply(migrationNumber(2), each.statements, 2);
            FAIL() << "the migration was applied";
        } catch (const SqlDatabaseError& error) {
            EXPECT_EQ(error.resultCode(), SQLITE_ERROR);
            EXPECT_EQ(error.message(), each.message);
        }

        EXPECT_EQ(executor.readHistory(), std::vector{appliedNumber(1)});
        EXPECT_EQ(tableNames(), std::vector<std::string>{"local_schema_migrations"});
    }
}

// The tasks table is created before the insert fails, so the empty table list shows that it was
// rolled back.
TEST_F(SqlMigrationExecutorTest, AFirstMigrationWithoutTheHistoryTableFailsAtItsInsert) {
    EXPECT_THROW(executor.apply(migrationNumber(1), {"CREATE TABLE tasks (id TEXT)"}, 1),
                 SqlDatabaseError);

    EXPECT_EQ(tableNames(), std::vector<std::string>{});
    EXPECT_EQ(executor.readHistory(), std::vector<AppliedLocalMigration>{});
}

// Statements must see the setting as 0 whatever the writer had before, and the writer must get its
// earlier value back on both the success and the failure path.
TEST_F(SqlMigrationExecutorTest, RunsStatementsWithLegacyRenamesOffAndRestoresTheSetting) {
    executor.apply(migrationNumber(1), {kCreateHistory}, 1);
    struct Case {
        const char* name;
        const char* before;
        bool fails;
        std::int64_t after;
    };
    const Case cases[] = {
        {"on, success", "ON", false, 1},
        {"on, failure", "ON", true, 1},
        {"off, success", "OFF", false, 0},
        {"off, failure", "OFF", true, 0},
    };
    // Failed versions are skipped, not retried: 2 succeeds, 3 fails, 4 succeeds, 5 fails. The
    // executor thus accepts version 4 straight after 2.
    std::int64_t version = 2;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        setWriterLegacyAlterTable(each.before);
        // Tables of successful cases stay in the file, so each case needs its own name, from
        // seen_2 to seen_5.
        const std::string table = "seen_" + std::to_string(version);
        // The migration's first statement records the setting it runs under.
        std::vector<std::string> statements = {"CREATE TABLE " + table +
                                               " AS SELECT legacy_alter_table AS setting FROM "
                                               "pragma_legacy_alter_table()"};
        // Creating the same table twice fails only after the first statement has run, so the
        // setting must be restored in the middle of a migration.
        if (each.fails) {
            statements.push_back("CREATE TABLE " + table + " (id TEXT)");
        }

        try {
            executor.apply(migrationNumber(version), statements, version);
            EXPECT_FALSE(each.fails);
            const auto seen = pool.read([&table](SqlConnection& reader) {
                return readIntegerColumn(*reader.fetchOne("SELECT setting FROM " + table),
                                         "setting");
            });
            EXPECT_EQ(seen, 0);
        } catch (const SqlDatabaseError&) {
            EXPECT_TRUE(each.fails);
        }

        // Checked after both outcomes, outside the try block.
        EXPECT_EQ(writerLegacyAlterTable(), each.after);
        ++version;
    }
}

// An empty statement list still advances the history.
TEST_F(SqlMigrationExecutorTest, RecordsAMigrationWithoutStatements) {
    executor.apply(migrationNumber(1), {kCreateHistory}, 1);

    executor.apply(migrationNumber(2), {}, 2);

    EXPECT_EQ(executor.readHistory(), (std::vector{appliedNumber(1), appliedNumber(2)}));
}

TEST_F(SqlMigrationExecutorTest, ReturnsTheHistoryInVersionOrder) {
    // Rows are written by hand because the point is an insertion order, 3, 1, 2, that differs from
    // the version order.
    pool.write([](SqlConnection& writer) {
        writer.execute(kCreateHistory);
        for (const std::int64_t version : {3, 1, 2}) {
            const auto migration = migrationNumber(version);
            writer.execute("INSERT INTO local_schema_migrations VALUES (?, ?, ?, 0)",
                           {SQLiteValue::integer(version), SQLiteValue::text(migration.name),
                            SQLiteValue::text(migration.checksum)});
        }
    });

    EXPECT_EQ(executor.readHistory(),
              (std::vector{appliedNumber(1), appliedNumber(2), appliedNumber(3)}));
}

// A valid row for version 1 sits next to the bad one in every case. The read must throw and name
// the offending column instead of returning the part it could decode.
TEST_F(SqlMigrationExecutorTest, RefusesTheWholeHistoryForOneUnreadableRow) {
    struct Case {
        const char* name;
        SQLiteValue version;
        SQLiteValue name_;
        const char* column;
    };
    // There is no coercion: the real 2.0 and the text "2" are refused although both could be
    // turned into the integer 2.
    const Case cases[] = {
        {"null version", SQLiteValue::null(), SQLiteValue::text("n"), "version"},
        {"real version", SQLiteValue::real(2.0), SQLiteValue::text("n"), "version"},
        {"text version", SQLiteValue::text("2"), SQLiteValue::text("n"), "version"},
        {"null name", SQLiteValue::integer(2), SQLiteValue::null(), "name"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Typeless columns keep what is stored; a declared INTEGER would turn 2.0 into 2.
        pool.write([&each](SqlConnection& writer) {
            // All cases share one file, so the previous case's table has to go first.
            writer.execute("DROP TABLE IF EXISTS local_schema_migrations");
            writer.execute(
                "CREATE TABLE local_schema_migrations (version, name, checksum, "
                "applied_at_milliseconds)");
            writer.execute("INSERT INTO local_schema_migrations VALUES (1, 'a', 'c', 0)");
            writer.execute("INSERT INTO local_schema_migrations VALUES (?, ?, 'c', 0)",
                           {each.version, each.name_});
        });

        try {
            (void)executor.readHistory();
            FAIL() << "the history was read";
        } catch (const SqlRecordError& error) {
            EXPECT_EQ(error, SqlRecordError::invalidColumn(each.column));
        }
    }
}

// The second run finds every version recorded and applies nothing. Comparing currentVersion with
// the manifest's size relies on the highest version being equal to the number of migrations.
TEST_F(SqlMigrationExecutorTest, BringsANewFileUpToTheShippedManifestOnce) {
    const auto manifest = local_db::LocalSchemaManifest::load();

    const auto first = local_db::runLocalMigrations(executor, manifest, [] { return 42; });
    const auto second = local_db::runLocalMigrations(executor, manifest, [] { return 43; });

    // Fatal checks, because the lines below dereference both results.
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->appliedVersions.size(), manifest.size());
    EXPECT_EQ(second->appliedVersions, std::vector<std::int64_t>{});
    EXPECT_EQ(second->currentVersion, static_cast<std::int64_t>(manifest.size()));
    EXPECT_EQ(executor.readHistory().size(), manifest.size());
}

}  // namespace
}  // namespace quorla::persistence
