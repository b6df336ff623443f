/*
 * Opens, migrates, closes, deletes and suspends account databases in a temporary group folder, and
 * checks what is left on disk after each success or failure. Opening for the application finds the
 * directory, prepares it, creates the pool and then runs the manifest's migrations; opening for
 * the extension accepts an existing file with a matching history and changes nothing. A leftover
 * `-wal` file is taken as the sign that a failed opening kept its pool open, so databases opened
 * by a test are closed before that check. Older files are produced by opening with a shortened or
 * altered manifest.
 */
#include "Persistence/AccountDatabase/AccountDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AccountDatabase/AccountDatabaseFixture.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/Migrations/LocalMigrationError.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::persistence {
namespace {

namespace fs = std::filesystem;

class AccountDatabaseTest : public testing::AccountDatabaseFixture {
protected:
    // The environment whose manifest is the shipped one cut to its first `count` migrations, the
    // last checksum replaced when `alteredChecksum`.
    [[nodiscard]] AccountDatabaseEnvironment withManifest(std::size_t count,
                                                          bool alteredChecksum = false) const {
        // Works on a copy, so the fixture's environment keeps its own loader. The clock and marker
        // are shared pointers, and later changes to them still reach the copy.
        auto altered = environment;
        altered.loadManifest = [count, alteredChecksum] {
            auto manifest = local_db::LocalSchemaManifest::load();
            // Keeps the first `count` migrations. The count must not exceed the shipped length,
            // since resize would then append blank migrations.
            manifest.resize(count);
            // Changes the last checksum and leaves the versions alone, which gives a history of
            // the right length that still does not match. It needs at least one migration, as
            // back() is undefined on an empty vector.
            if (alteredChecksum) {
                manifest.back().checksum = std::string(64, '0');
            }
            return manifest;
        };
        return altered;
    }
    [[nodiscard]] static std::vector<local_db::AppliedLocalMigration> historyOf(
        const fs::path& file) {
        // Reads through a pool of its own, so it also works on a file whose opening failed or
        // whose database is already closed.
        SqlConnectionPool pool(file);
        return SqlMigrationExecutor(pool).readHistory();
    }

    std::size_t manifestLength = local_db::LocalSchemaManifest::load().size();
};

// Expects `action` to throw `expected`.
template <class Action>
void expectOpenError(WidgetDatabaseOpenError expected, Action&& action) {
    // An exception of a different type is not caught here; it leaves the helper and fails the test
    // by itself. Returning without an exception is reported by the line after the action.
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const WidgetDatabaseOpenError& error) {
        EXPECT_EQ(error, expected);
    }
}

TEST_F(AccountDatabaseTest, FindsTheSharedDirectoryOnlyForAUsableGroup) {
    struct Case {
        const char* name;
        std::optional<runtime::BundleInfo::Value> value;
    };
    // Each value fails for a different reason: absent, of the wrong type, empty, whitespace alone,
    // a build variable that was not replaced, and a segment that would lead out of the containers
    // folder.
    const std::vector<Case> refused{{"missing key", std::nullopt},
                                    {"number", std::int64_t{7}},
                                    {"empty", std::string()},
                                    {"blank", std::string(" \t\n ")},
                                    {"unexpanded variable", std::string("$(APP_GROUP)")},
                                    {"no path segment", std::string("..")}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        runtime::BundleInfo bundle;
        // The "missing key" case leaves the bundle without the entry, which is different from an
        // entry holding an empty string.
        if (row.value) {
            bundle.values.emplace(std::string(runtime::kAppGroupInfoKey), *row.value);
        }

        expectOpenError(WidgetDatabaseOpenError::appGroupUnavailable,
                        [&] { (void)AccountDatabase::sharedDirectory(bundle, containersRoot); });
    }

    EXPECT_EQ(AccountDatabase::sharedDirectory(environment.bundle, containersRoot),
              accountDirectory());
    // Working out the path, whether it succeeds or is refused, creates no directories.
    EXPECT_FALSE(fs::exists(containersRoot));
}

TEST_F(AccountDatabaseTest, TheProcessFindsAccountsThroughTheMainBundlesGroup) {
    const auto process = AccountDatabaseEnvironment::forProcess(clock);

    EXPECT_EQ(process.bundle, runtime::BundleInfo::main());
    EXPECT_EQ(process.containersRoot, runtime::appGroupContainersRoot());
    EXPECT_EQ(process.clock, clock);
    // The containers folder is not created in this test, so the process's marker has to accept a
    // directory that does not exist.
    EXPECT_NO_THROW(process.backupExclusion->excludeFromBackup(containersRoot));
    EXPECT_EQ(process.loadManifest(), local_db::LocalSchemaManifest::load());
}

TEST_F(AccountDatabaseTest, AnUnusableGroupFailsEveryOperationWithoutADirectory) {
    // Without the group key the shared directory cannot be found, so opening, the extension's
    // opening and deletion must each report that same error.
    environment.bundle.values.clear();

    expectOpenError(WidgetDatabaseOpenError::appGroupUnavailable,
                    [&] { (void)AccountDatabase::open("u-1", std::nullopt, environment); });
    expectOpenError(WidgetDatabaseOpenError::appGroupUnavailable, [&] {
        (void)AccountDatabase::openForExtension("u-1", std::nullopt, environment);
    });
    expectOpenError(WidgetDatabaseOpenError::appGroupUnavailable,
                    [&] { AccountDatabase::deleteFiles("u-1", std::nullopt, environment); });

    // A directory given by the caller is used as it is, so the missing group does not matter.
    const auto given = folder.file("given");
    auto database = AccountDatabase::open("u-1", given, environment);
    EXPECT_EQ(database.fileURL(), given / local_db::createAccountDatabaseName("u-1"));
    database.close();
}

TEST_F(AccountDatabaseTest, OpenCreatesMarksAndMigratesTheFileOnce) {
    auto database = AccountDatabase::open("user@example.com", std::nullopt, environment);

    EXPECT_EQ(database.fileURL(), accountFile("user@example.com"));
    EXPECT_TRUE(fs::is_regular_file(database.fileURL()));
    // The file name is derived from the user id without containing it, so a directory listing does
    // not show the address.
    EXPECT_EQ(database.fileURL().filename().string().find("user"), std::string::npos);
    // The account directory is marked, not the file, and exactly once for this opening.
    EXPECT_EQ(marker->markedDirectories, std::vector{accountDirectory()});
    std::vector<std::int64_t> everyVersion;
    for (const auto& migration : local_db::LocalSchemaManifest::load()) {
        everyVersion.push_back(migration.version);
    }
    // A new file gets every migration in manifest order. The current version equals the number of
    // migrations, so the last version in the manifest must be the same as its length.
    EXPECT_EQ(
        database.migrationRun(),
        (local_db::LocalMigrationRun{.appliedVersions = everyVersion,
                                     .currentVersion = static_cast<std::int64_t>(manifestLength)}));
    const auto appliedAt = database.pool()->read([](SqlConnection& reader) {
        return reader.fetchAll("SELECT applied_at_milliseconds FROM local_schema_migrations");
    });
    ASSERT_EQ(appliedAt.size(), manifestLength);
    for (const auto& row : appliedAt) {
        // The fixture clock reads 1'700'000'000'123.9; the fraction is dropped, not rounded up to
        // 124.
        EXPECT_EQ(row.values().at(0), local_db::SQLiteValue::integer(1'700'000'000'123));
    }
    database.close();

    auto again = AccountDatabase::open("user@example.com", std::nullopt, environment);
    // The second opening finds the full history, applies nothing and still reports the current
    // version.
    EXPECT_EQ(
        again.migrationRun(),
        (local_db::LocalMigrationRun{.appliedVersions = {},
                                     .currentVersion = static_cast<std::int64_t>(manifestLength)}));
    // Another user gets a separate file in the same directory.
    auto other = AccountDatabase::open("someone-else", std::nullopt, environment);
    EXPECT_NE(other.fileURL(), again.fileURL());
    EXPECT_EQ(other.fileURL().parent_path(), again.fileURL().parent_path());
    again.close();
    other.close();
}

TEST_F(AccountDatabaseTest, OpenFailsBeforeAnyPoolWhenTheDirectoryCannotBePrepared) {
    // The directory exists afterwards but the database file does not, which fixes the order:
    // create the directory, mark it, then open the pool. A failed mark therefore leaves no
    // unmarked database behind.
    marker->fails = true;
    EXPECT_THROW((void)AccountDatabase::open("u-1", std::nullopt, environment),
                 fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(accountDirectory()));
    EXPECT_FALSE(fs::exists(accountFile("u-1")));

    marker->fails = false;
    // A regular file stands where a parent directory is needed, so creating "accounts" below it
    // must fail.
    std::ofstream(folder.file("plain-file")) << "not a directory";
    EXPECT_THROW(
        (void)AccountDatabase::open("u-1", folder.file("plain-file") / "accounts", environment),
        fs::filesystem_error);
}

TEST_F(AccountDatabaseTest, AManifestOrMigrationFailureClosesThePoolAndIsThrown) {
    // The file exists after this failure, so the manifest is loaded once the pool is already open,
    // and the error path has to close that pool.
    environment.loadManifest = []() -> std::vector<local_db::LocalMigration> {
        throw local_db::LocalSchemaManifestError::missingResource();
    };
    try {
        (void)AccountDatabase::open("u-1", std::nullopt, environment);
        ADD_FAILURE() << "opened without a manifest";
    } catch (const local_db::LocalSchemaManifestError& error) {
        EXPECT_EQ(error.errorCase(), local_db::LocalSchemaManifestError::Case::missingResource);
    }
    // The last connection to close takes the write-ahead log with it.
    EXPECT_TRUE(fs::exists(accountFile("u-1")));
    EXPECT_FALSE(hasWriteAheadLog("u-1"));

    // Gives back a working loader, because the fixture's own now throws. The first opening of
    // "u-2" records an altered checksum; opening with the shipped manifest then finds the same
    // versions with a different checksum and refuses the history.
    auto shipped = withManifest(manifestLength);
    AccountDatabase::open("u-2", std::nullopt, withManifest(manifestLength, true)).close();
    try {
        (void)AccountDatabase::open("u-2", std::nullopt, shipped);
        ADD_FAILURE() << "opened over another checksum";
    } catch (const local_db::LocalMigrationError& error) {
        EXPECT_EQ(error.code(), "LOCAL_MIGRATION_HISTORY_MISMATCH");
    }
    EXPECT_FALSE(hasWriteAheadLog("u-2"));

    // The clock is shared, so `shipped` sees this change too. NaN cannot become a timestamp in
    // milliseconds, and the run fails while recording what it applied.
    clock->setNowMilliseconds(std::numeric_limits<double>::quiet_NaN());
    try {
        (void)AccountDatabase::open("u-3", std::nullopt, shipped);
        ADD_FAILURE() << "migrated without a time";
    } catch (const local_db::LocalMigrationError& error) {
        EXPECT_EQ(error.code(), "LOCAL_MIGRATION_EXECUTION_FAILED");
    }
    // No migration is left on record, so a later opening with a working clock would start from the
    // first one.
    EXPECT_TRUE(historyOf(accountFile("u-3")).empty());
}

// Every value of `table`'s rows with its storage class, rows sorted.
std::vector<std::string> storedValues(AccountDatabase& database, const std::string& table) {
    return database.pool()->read([&table](SqlConnection& reader) {
        std::vector<std::string> rows;
        for (const auto& row : reader.fetchAll("SELECT * FROM " + table)) {
            std::string line;
            for (const auto& name : row.columnNames()) {
                // SQLite itself describes the value, so the storage class is part of the
                // comparison: the integer 1 gives "integer 1" and the text gives "text '1'". Blobs
                // come out as hex and need no decoding. Both uses of ?1 share the one bound value.
                const auto described = reader.fetchOne("SELECT typeof(?1) || ' ' || quote(?1) AS v",
                                                       {row.value(name)});
                line += name + "=" + readTextColumn(*described, "v") + "; ";
            }
            rows.push_back(std::move(line));
        }
        // A table without row ids is scanned in key order, a table with them usually in insertion
        // order, so the two sides can be compared only once sorted.
        std::ranges::sort(rows);
        return rows;
    });
}

// A file written before the stale records and a task's reminders and assignees were keyed by
// their columns alone keeps every row, damaged ones too, in tables without row ids, and still
// records what is written behind the projection, stale already or not.
TEST_F(AccountDatabaseTest, AnOlderFileKeepsItsRowsInTheTablesKeyedByTheirColumns) {
    // The migrations before those tables lost their row ids.
    constexpr std::size_t kMigrationsBefore = 10;
    const std::vector<std::string> tables{"projection_stale_documents", "task_reminders",
                                          "task_assignees"};
    // Inserts a document, or updates its received time when the path is already there. Calling it
    // twice with one path therefore covers both an insert and an update behind the projection.
    const auto insertDocument = [](SqlConnection& writer, const std::string& path) {
        writer.execute(
            "INSERT INTO firestore_raw_documents (document_id, document_path, entity_kind, "
            "received_at_milliseconds, record_state, tagged_payload, updated_at_nanoseconds, "
            "updated_at_seconds, workspace_id) VALUES ('d', ?, 'TASK', 1, 'ACTIVE', '{}', 0, 1, "
            "'w-1') ON CONFLICT(document_path) DO UPDATE SET received_at_milliseconds = "
            "received_at_milliseconds + 1",
            {local_db::SQLiteValue::text(path)});
    };
    auto older = AccountDatabase::open("u-1", std::nullopt, withManifest(kMigrationsBefore));
    older.pool()->write([&](SqlConnection& writer) {
        // No statement here adds this path to projection_stale_documents, yet the table ends up
        // with two rows: the schema records the path itself, and the blob is inserted next.
        insertDocument(writer, "w/tasks/a");
        // Planted damage: a path stored as a blob. The rows below add a text where a number is
        // expected, a blob as an id and the fraction 1.5. A copy that converted or filtered values
        // would change or lose them.
        writer.execute("INSERT INTO projection_stale_documents VALUES (x'00ff')");
        writer.execute(
            "INSERT INTO task_reminders VALUES ('r-1', 600, 1, 't-1', 'w-1'), "
            "('r-2', 'soon', 1, 't-1', 'w-1'), (x'01', 60, 1, 't-2', 'w-1')");
        writer.execute(
            "INSERT INTO task_assignees VALUES (1, 't-1', 'u-2', 'w-1'), "
            "(1, 't-1', 'u-1', 'w-1'), (1.5, 't-2', 'u-1', 'w-1')");
    });
    // Taken through the older schema before closing, as the reference for the migrated tables.
    std::vector<std::vector<std::string>> before;
    for (const auto& table : tables) {
        before.push_back(storedValues(older, table));
    }
    older.close();

    // The full manifest applies the remaining migrations to the existing file, including the ones
    // that rebuild these three tables.
    auto database = AccountDatabase::open("u-1", std::nullopt, environment);

    for (std::size_t index = 0; index < tables.size(); ++index) {
        SCOPED_TRACE(tables[index]);
        EXPECT_EQ(storedValues(database, tables[index]), before[index]);
        const auto withoutRowIds = database.pool()->read([&](SqlConnection& reader) {
            return readIntegerColumn(
                *reader.fetchOne("SELECT wr FROM pragma_table_list WHERE name = ?",
                                 {local_db::SQLiteValue::text(tables[index])}),
                "wr");
        });
        EXPECT_EQ(withoutRowIds, 1);
    }
    // Makes sure the comparison above was not between empty lists.
    EXPECT_EQ(before[0].size(), 2U);
    EXPECT_EQ(before[1].size(), 3U);
    // The first path is already stale, so recording it again must neither fail nor add a row. The
    // second is new. The update then touches both documents and must again leave one record for
    // each.
    database.pool()->write([&](SqlConnection& writer) {
        insertDocument(writer, "w/tasks/a");
        insertDocument(writer, "w/tasks/b");
        writer.execute("UPDATE firestore_raw_documents SET tagged_payload = '[]'");
    });
    EXPECT_EQ(storedValues(database, "projection_stale_documents"),
              (std::vector<std::string>{"document_path=blob X'00FF'; ",
                                        "document_path=text 'w/tasks/a'; ",
                                        "document_path=text 'w/tasks/b'; "}));
    database.close();
}

TEST_F(AccountDatabaseTest, TheExtensionOpensOnlyAnExistingFileOfTheCurrentSchema) {
    // Without a file the extension gets an error of its own, and the failed opening leaves no
    // directory behind.
    expectOpenError(WidgetDatabaseOpenError::databaseMissing, [&] {
        (void)AccountDatabase::openForExtension("u-1", std::nullopt, environment);
    });
    EXPECT_FALSE(fs::exists(containersRoot));

    struct Case {
        const char* name;
        std::size_t migrations;
        bool alteredChecksum;
    };
    for (const auto& row : {Case{"one migration fewer", manifestLength - 1, false},
                            Case{"another checksum", manifestLength, true}}) {
        SCOPED_TRACE(row.name);
        const auto older = withManifest(row.migrations, row.alteredChecksum);
        // The case name serves as the user id, which gives each case its own file.
        const std::string userId = row.name;
        AccountDatabase::open(userId, std::nullopt, older).close();
        const auto recorded = historyOf(accountFile(userId));

        expectOpenError(WidgetDatabaseOpenError::schemaMismatch, [&] {
            (void)AccountDatabase::openForExtension(userId, std::nullopt, environment);
        });

        // The refused opening neither applied the absent migration nor rewrote the checksum, and
        // it closed its pool.
        EXPECT_EQ(historyOf(accountFile(userId)), recorded);
        EXPECT_FALSE(hasWriteAheadLog(userId));
        // The same file opens once the manifest matches, so the refusal came from the history and
        // not from damage to the file. The run lists no applied versions and reports the version
        // already there.
        auto matching = AccountDatabase::openForExtension(userId, std::nullopt, older);
        EXPECT_EQ(matching.migrationRun(),
                  (local_db::LocalMigrationRun{
                      .appliedVersions = {},
                      .currentVersion = static_cast<std::int64_t>(row.migrations)}));
        matching.close();
    }
}

TEST_F(AccountDatabaseTest, TheExtensionPassesOnAManifestFailureAfterClosing) {
    // The file has to exist and be current, so that the manifest is the one thing left to fail.
    AccountDatabase::open("u-1", std::nullopt, environment).close();
    environment.loadManifest = []() -> std::vector<local_db::LocalMigration> {
        throw local_db::LocalSchemaManifestError::unsupportedFormatVersion(2);
    };

    // The manifest error comes through with its own type and is not turned into a
    // WidgetDatabaseOpenError.
    EXPECT_THROW((void)AccountDatabase::openForExtension("u-1", std::nullopt, environment),
                 local_db::LocalSchemaManifestError);
    EXPECT_FALSE(hasWriteAheadLog("u-1"));
}

TEST_F(AccountDatabaseTest, DeleteRemovesTheFileAndItsSiblingsInOrderUntilOneFails) {
    // Listed in the order of deletion, which the "stuck" case relies on. The empty suffix is the
    // database file itself.
    const std::vector<std::string> suffixes{"", "-wal", "-shm", ".watch-tasks.json"};
    const auto plant = [&](const std::string& userId, const std::vector<std::string>& which) {
        fs::create_directories(accountDirectory());
        for (const auto& suffix : which) {
            std::ofstream(accountFile(userId).string() + suffix) << "x";
        }
    };
    // Reports the suffixes in the order of the list above, so results can be compared with it
    // directly.
    const auto present = [&](const std::string& userId) {
        std::vector<std::string> found;
        for (const auto& suffix : suffixes) {
            if (fs::exists(accountFile(userId).string() + suffix)) {
                found.push_back(suffix);
            }
        }
        return found;
    };

    // Deleting an account that was never stored succeeds and creates nothing.
    AccountDatabase::deleteFiles("never", std::nullopt, environment);
    EXPECT_FALSE(fs::exists(containersRoot));

    plant("watch-only", {".watch-tasks.json"});
    plant("bystander", suffixes);
    // The database file and its log are absent here. Missing files are passed over and the last
    // sibling is still removed, while the other account in the same directory keeps its four
    // files.
    AccountDatabase::deleteFiles("watch-only", std::nullopt, environment);
    EXPECT_TRUE(present("watch-only").empty());
    EXPECT_EQ(present("bystander"), suffixes);

    AccountDatabase::deleteFiles("bystander", std::nullopt, environment);
    EXPECT_TRUE(present("bystander").empty());

    // A non-empty directory where the log would be cannot be removed: the later files stay.
    plant("stuck", {"", "-shm", ".watch-tasks.json"});
    fs::create_directories(accountFile("stuck").string() + "-wal/inner");
    EXPECT_THROW(AccountDatabase::deleteFiles("stuck", std::nullopt, environment),
                 fs::filesystem_error);
    // The database file was removed first, the log could not be, and deletion stopped there, so
    // the two files after it remain.
    EXPECT_EQ(present("stuck"), (std::vector<std::string>{"-wal", "-shm", ".watch-tasks.json"}));
}

TEST_F(AccountDatabaseTest, AClosedDatabaseRefusesWork) {
    auto database = AccountDatabase::open("u-1", std::nullopt, environment);
    // The copy shares the pool with the original, so closing either one closes both.
    const auto copy = database;

    database.close();

    try {
        copy.pool()->read([](SqlConnection& reader) { reader.execute("SELECT 1"); });
        ADD_FAILURE() << "a closed pool read";
    } catch (const SqlDatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_MISUSE);
    }
}

// Resumes whatever a test left suspended, so later tests of the process are not affected.
struct ResumeOnExit {
    ~ResumeOnExit() { AccountDatabase::resumeAll(); }
};

TEST_F(AccountDatabaseTest, SuspendedPoolsRefuseWorkUntilResumed) {
    const ResumeOnExit resume;
    auto database = AccountDatabase::open("u-1", std::nullopt, environment);
    // Built directly and not through AccountDatabase, so the broadcasts do not reach it. It shows
    // that suspension concerns account databases and not SQLite as a whole.
    SqlConnectionPool unobserved(folder.file("unobserved.db"));
    const auto write = [](SqlConnectionPool& pool) {
        pool.write(
            [](SqlConnection& writer) { writer.execute("INSERT INTO probe DEFAULT VALUES"); });
    };
    // The probe table has to be made before the suspension, since creating it is a write too.
    for (auto* pool : {database.pool().get(), &unobserved}) {
        pool->write([](SqlConnection& writer) {
            writer.execute("CREATE TABLE probe (id INTEGER PRIMARY KEY)");
        });
    }

    AccountDatabase::suspendAll();

    try {
        write(*database.pool());
        ADD_FAILURE() << "a suspended pool wrote";
    } catch (const SqlDatabaseError& error) {
        // Suspension has a code of its own: a closed pool answers with SQLITE_MISUSE, a suspended
        // one with SQLITE_INTERRUPT, and callers can tell the two apart.
        EXPECT_EQ(error.resultCode(), SQLITE_INTERRUPT);
        EXPECT_EQ(error.message(), "the database is suspended");
    }
    EXPECT_THROW(database.pool()->read([](SqlConnection& reader) { reader.execute("SELECT 1"); }),
                 SqlDatabaseError);
    EXPECT_NO_THROW(write(unobserved));
    // A pool reacts only to broadcasts posted while it is open.
    auto later = AccountDatabase::open("u-2", std::nullopt, environment);
    EXPECT_NO_THROW(later.pool()->read([](SqlConnection& reader) { reader.execute("SELECT 1"); }));

    AccountDatabase::resumeAll();

    // The same pool works again without being reopened.
    EXPECT_NO_THROW(write(*database.pool()));
    const auto rows = database.pool()->read([](SqlConnection& reader) {
        return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM probe"), "n");
    });
    // One row, from the write after resuming: the refused insert was dropped, not queued to run
    // later.
    EXPECT_EQ(rows, 1);
    database.close();
    later.close();
}

}  // namespace
}  // namespace quorla::persistence
