/*
 * Guards the local database schema from two sides: the manifest as shipped and the tables it
 * produces. The first tests pin names, versions and checksums and check how manifest text is
 * decoded. The AppliedSchema tests run the real migrations through runLocalMigrations into a
 * SQLite file in a temporary directory, then query that file. They derive many expected columns
 * from default-constructed row types coded as JSON, so a field added to such a type without a
 * matching migration fails here.
 */
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Core/Sha256.h"
#include "LocalDBModel/Migrations/LocalMigrationRunner.h"
#include "LocalDBModel/Rows/CommentProjectionRecord.h"
#include "LocalDBModel/Rows/ListProjectionRecord.h"
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"
#include "SqliteMigrationExecutor.h"

namespace quorla::local_db {
namespace {

TEST(LocalSchemaManifest, ShipsEachMigrationWithItsPinnedChecksum) {
    struct Shipped {
        std::int64_t version;
        std::string name;
        std::string checksum;
    };
    // Once an account database exists in the field, a migration never changes: an edit of its
    // SQL changes its checksum.
    const std::vector<Shipped> shipped{
        {1, "0001_account_tables",
         "sha256:282ac618f9f72690be5e7b3bfe3d24aac6d7a7cf3aea797b32b8afe1de54c6d5"},
        {2, "0002_user_configs",
         "sha256:be1ff84d6af2bd558e2b94e355299860c8287f2175bbb13880ee25bc08b6d52f"},
        {3, "0003_workspace_limits",
         "sha256:ddd32027543fd4dacf6cf591fd2e384261cec9d4406320fdf0c0bdaaffcf02e4"},
        {4, "0004_workspace_ai_extraction_usage",
         "sha256:407dff19aeba98f5d4ba688a7b0d75173629730daf85fec6b05c03528b17b24d"},
        {5, "0005_projection_freshness",
         "sha256:bf416f2dec616e80ccd093d94bddbeddfcab8e5a1b376c3640d7ac0977551523"},
        {6, "0006_task_search_index",
         "sha256:1ac3881096df293773a986c7725690201c0b44dedecb643be1a53b69ab61cf85"},
        {7, "0007_list_task_orders",
         "sha256:ee16d615f9cea27e0620eac087b9e1e14c88a422e095017f662441daeb26b841"},
        {8, "0008_completed_recurring_tasks",
         "sha256:fc9868002dadfe102c7f49a650860f74ec3c023c993485bd1a57f82c3a104c80"},
        {9, "0009_task_search_order",
         "sha256:c7527bba481b5bb6e236481c846d978e657371386ea31ee5adcf9a2827f93abf"},
        {10, "0010_open_tasks_due",
         "sha256:232145ff66fa0c37f5fe60a0a5bba7500aa3216e83fe5d2a70a989c28ad90399"},
        {11, "0011_key_only_tables",
         "sha256:7246d923152a4cdc8a51b34c695bed33fbe23964e1691a842fb4a061c61af2a1"},
    };
    const auto manifest = LocalSchemaManifest::load();
    // The loop below indexes the manifest by the position in the pinned list, so a different size
    // must end the test here. A new migration needs its own entry in that list.
    ASSERT_EQ(manifest.size(), shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(shipped[i].name);
        EXPECT_EQ(manifest[i].version, shipped[i].version);
        EXPECT_EQ(manifest[i].name, shipped[i].name);
        // The two checksum checks catch different edits. This one fails if the SQL changes but its
        // stored checksum does not; the next fails even if both were changed together, because the
        // pinned value stays as it was.
        EXPECT_EQ(manifest[i].checksum, "sha256:" + sha256LowerHex(manifest[i].sql));
        EXPECT_EQ(manifest[i].checksum, shipped[i].checksum);
    }
}

TEST(LocalSchemaManifest, DecodesOnlyFormatOne) {
    const LocalMigration migration{.version = 1, .name = "n", .checksum = "c", .sql = "s"};
    // The additional key extra shows that decoding ignores keys it doesn't know. The format number
    // is the only thing that varies, so the refusal of 2 can't come from anything else.
    const auto manifestText = [&](int formatVersion) {
        return nlohmann::ordered_json{
            {"formatVersion", formatVersion}, {"migrations", {migration}}, {"extra", true}}
            .dump();
    };
    EXPECT_EQ(LocalSchemaManifest::decode(manifestText(1)), std::vector{migration});
    // A try block rather than EXPECT_THROW, because the error's case and the number it carries are
    // checked too. FAIL covers the path on which nothing is thrown.
    try {
        (void)LocalSchemaManifest::decode(manifestText(2));
        FAIL() << "format 2 was accepted";
    } catch (const LocalSchemaManifestError& error) {
        EXPECT_EQ(error.errorCase(), LocalSchemaManifestError::Case::unsupportedFormatVersion);
        EXPECT_EQ(error.formatVersion(), 2);
    }
    // In turn: no migrations, no format version, an entry without checksum and SQL, broken JSON,
    // and empty text. These surface as the JSON library's exceptions, unlike an unsupported
    // format, which has its own error type.
    for (const char* text :
         {R"({"formatVersion":1})", R"({"migrations":[]})",
          R"({"formatVersion":1,"migrations":[{"version":1,"name":"n"}]})", "[", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)LocalSchemaManifest::decode(text), nlohmann::json::exception);
    }
}

// The columns of a row type: its coded keys in snake case, NOT NULL unless the key codes as null
// for a default row (absent optionals code as null, everything else as a value).
std::map<std::string, bool> rowColumns(const nlohmann::ordered_json& defaultRow) {
    std::map<std::string, bool> columns;
    for (const auto& [key, value] : defaultRow.items()) {
        std::string column;
        for (const char c : key) {
            // Each capital becomes an underscore and its lower-case letter, so workspaceId gives
            // workspace_id. Capitals in a row are split one by one: an ending ID would give _i_d.
            if (c >= 'A' && c <= 'Z') {
                column += '_';
                column += static_cast<char>(c - 'A' + 'a');
            } else {
                column += c;
            }
        }
        columns[column] = !value.is_null();
    }
    return columns;
}

// Gives each test its own directory holding one database file. A real file is needed because some
// tests close the database and open it again, which an in-memory one would not survive.
class AppliedSchema : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random numbers in the name keep runs at the same time, or leftovers of an aborted
        // one, from sharing a directory. A leftover file would already have a history and so
        // change which migrations are applied.
        std::random_device random;
        directory_ = std::filesystem::temp_directory_path() /
                     ("quorla-schema-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(directory_);
    }
    // Runs after the test body has ended, when the executors declared there have been destroyed,
    // so the directory isn't removed under them.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Gives the same path throughout a test, so a second executor on file() sees what the first
    // one left.
    std::filesystem::path file() const { return directory_ / "task-account-test.db"; }

private:
    std::filesystem::path directory_;
};

TEST_F(AppliedSchema, CreatesEveryTableWithItsColumnsNullRulesAndKeys) {
    testing::SqliteMigrationExecutor database(file());
    const auto run = runLocalMigrations(database, LocalSchemaManifest::load(),
                                        [] { return std::int64_t{1700000000000}; });
    // The tables below would be missing or partial after a failed run, so the test ends here and
    // prints the error code.
    ASSERT_TRUE(run.has_value()) << run.error().code();
    EXPECT_EQ(*run, (LocalMigrationRun{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11}));

    auto tasks = rowColumns(nlohmann::ordered_json(TaskProjectionRecord{}));
    // This column exists in the table but is not taken from the row type, so it is added by hand.
    // The same goes for the three workspace columns below.
    tasks["local_completion_sequence"] = false;
    auto workspaces = rowColumns(nlohmann::ordered_json(WorkspaceProjectionRecord{}));
    workspaces.insert({{"completed_task_retention_days", false},
                       {"lifecycle_handled_version", true},
                       {"lifecycle_pending_transitions_json", true}});
    const std::map<std::string, bool> outboxColumns{
        {"sequence", false}, {"local_operation_id", true}, {"workspace_id", true},
        {"state", true},     {"command_kind", true},       {"tagged_payload", true}};
    // The two outboxes differ in one column, task_id or list_id, so each starts as a copy of the
    // common set. The rejection tables are built in the same way.
    auto taskOutbox = outboxColumns;
    taskOutbox["task_id"] = true;
    auto listOutbox = outboxColumns;
    listOutbox["list_id"] = true;
    const std::map<std::string, bool> rejectionColumns{{"local_operation_id", true},
                                                       {"workspace_id", true},
                                                       {"reason", true},
                                                       {"rejected_at_milliseconds", true}};
    auto taskRejections = rejectionColumns;
    taskRejections["task_id"] = true;
    auto listRejections = rejectionColumns;
    listRejections["list_id"] = true;

    struct Table {
        const char* name;
        std::map<std::string, bool> columns;  // column -> NOT NULL
        // The columns reported as primary key. An empty set expects none, as for comments and the
        // two rejection tables.
        std::set<std::string> key;
    };
    const Table tables[] = {
        {"local_schema_migrations",
         {{"version", true}, {"name", true}, {"checksum", true}, {"applied_at_milliseconds", true}},
         {"version"}},
        {"users", rowColumns(nlohmann::ordered_json(UserProjectionRecord{})), {"id"}},
        {"user_workspace_access",
         rowColumns(nlohmann::ordered_json(UserWorkspaceAccessRecord{})),
         {"user_id", "workspace_id"}},
        {"workspaces", workspaces, {"id"}},
        {"memberships",
         rowColumns(nlohmann::ordered_json(MembershipProjectionRecord{})),
         {"workspace_id", "user_id"}},
        {"lists",
         rowColumns(nlohmann::ordered_json(ListProjectionRecord{})),
         {"workspace_id", "id"}},
        {"tasks", tasks, {"workspace_id", "id"}},
        {"subtasks",
         rowColumns(nlohmann::ordered_json(SubtaskProjectionRecord{})),
         {"workspace_id", "task_id", "id"}},
        {"task_reminders",
         rowColumns(nlohmann::ordered_json(TaskReminderProjectionRecord{})),
         {"workspace_id", "task_id", "id"}},
        {"task_assignees",
         rowColumns(nlohmann::ordered_json(TaskAssigneeProjectionRecord{})),
         {"workspace_id", "task_id", "user_id"}},
        {"comments", rowColumns(nlohmann::ordered_json(CommentProjectionRecord{})), {}},
        {"outbox", taskOutbox, {"sequence"}},
        {"list_outbox", listOutbox, {"sequence"}},
        {"outbox_rejections", taskRejections, {}},
        {"list_outbox_rejections", listRejections, {}},
        {"firestore_raw_documents",
         {{"document_id", true},
          {"document_path", true},
          {"entity_kind", true},
          {"received_at_milliseconds", true},
          {"record_state", true},
          {"tagged_payload", true},
          {"updated_at_nanoseconds", true},
          {"updated_at_seconds", true},
          {"workspace_id", false}},
         {"document_path"}},
        {"sync_failures",
         {{"document_id", true},
          {"document_path", true},
          {"entity_kind", true},
          {"error_code", true},
          {"failed_at_milliseconds", true},
          {"projection_version", true},
          {"workspace_id", false}},
         {"document_path"}},
        {"sync_cursors",
         {{"collection", true},
          {"document_id", false},
          {"initial_sync_completed", true},
          {"updated_at_nanoseconds", false},
          {"updated_at_seconds", false},
          {"workspace_id", true},
          {"reread_pending", true}},
         {"workspace_id", "collection"}},
        {"confirmed_deletions",
         {{"document_path", true},
          {"workspace_id", true},
          {"entity_kind", true},
          {"mutation_sequence", true}},
         {"document_path"}},
        {"confirmed_placements",
         {{"document_path", true},
          {"entity_kind", true},
          {"workspace_id", true},
          {"placement_revision", true},
          {"order_key", true},
          {"list_id", false},
          {"mutation_sequence", true}},
         {"document_path"}},
        {"pending_attachment_cache_evictions",
         {{"workspace_id", true}, {"generation", true}, {"kind", true}, {"attachment_id", false}},
         {"workspace_id", "generation"}},
        {"attachment_cache_eviction_cursors",
         {{"workspace_id", true}, {"generation", true}},
         {"workspace_id"}},
        {"pending_workspace_artifact_cleanups",
         {{"user_id", true}, {"workspace_id", true}},
         {"user_id", "workspace_id"}},
        {"user_configs",
         {{"uid", true},
          {"version", true},
          {"completed_task_visibility", true},
          {"display_json", true},
          {"workspace_display_json", true},
          {"updated_at", true},
          {"task_row_display_json", true},
          {"announcements_confirmed_at", false}},
         {"uid"}},
        {"projection_freshness",
         {{"id", true}, {"projection_version", true}, {"search_folding", true}},
         {"id"}},
        {"projection_stale_documents", {{"document_path", true}}, {"document_path"}},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        std::map<std::string, bool> columns;
        std::set<std::string> key;
        // Rows of PRAGMA table_info: cid, name, type, notnull, dflt_value, pk.
        for (const auto& row :
             database.query(std::string("PRAGMA table_info(") + table.name + ")")) {
            columns[row[1]] = row[3] == "1";
            // pk is 0 outside the key and otherwise the column's position in it, counted from 1.
            // The set drops that position, so the order of a compound key is not checked.
            if (row[5] != "0") {
                key.insert(row[1]);
            }
        }
        EXPECT_EQ(columns, table.columns);
        EXPECT_EQ(key, table.key);
    }

    // The task row's 30 columns come first, in the order the driver's statements list them.
    const auto taskColumns = database.query("PRAGMA table_info(tasks)");
    EXPECT_EQ(taskColumns.front()[1], "id");
    EXPECT_EQ(taskColumns[29][1], "projection_version");
    EXPECT_EQ(taskColumns[30][1], "local_completion_sequence");
}

TEST_F(AppliedSchema, DefaultsWhatTheWorkspaceRowsNeverWrite) {
    testing::SqliteMigrationExecutor database(file());
    ASSERT_TRUE(runLocalMigrations(database, LocalSchemaManifest::load(), [] {
                    return std::int64_t{1};
                }).has_value());
    // Names only five columns. The insert works only if each other column has a default or allows
    // null.
    database.execute(
        "INSERT INTO workspaces (id, kind, name, compress_attachment_images, projection_version) "
        "VALUES ('w', 'SHARED', 'Team', 1, 1)");
    // The executor's query returns each cell as text, with SQL NULL as the word NULL. The
    // retention days and the usage JSON are expected to be null, while the other four columns must
    // get a usable default.
    EXPECT_EQ(database.query("SELECT attachment_bytes_used, completed_task_retention_days, "
                             "lifecycle_handled_version, lifecycle_pending_transitions_json, "
                             "limits_json, ai_extraction_usage_json FROM workspaces"),
              (std::vector<std::vector<std::string>>{{"0", "NULL", "0", "[]", "{}", "NULL"}}));
}

TEST_F(AppliedSchema, ASecondOpeningFindsTheHistoryAndAppliesNothing) {
    const auto manifest = LocalSchemaManifest::load();
    {
        // The inner scope destroys this executor before the file is opened again, so the second
        // one can rely only on what was stored.
        testing::SqliteMigrationExecutor database(file());
        ASSERT_TRUE(runLocalMigrations(database, manifest, [] { return std::int64_t{42}; }));
    }
    testing::SqliteMigrationExecutor reopened(file());
    // The list of applied versions is empty, yet the version is 11, since it comes from the
    // history as well. This clock would return 43; finding 42 in the rows below shows that no
    // history entry was rewritten.
    EXPECT_EQ(runLocalMigrations(reopened, manifest, [] { return std::int64_t{43}; }),
              (LocalMigrationRun{{}, 11}));
    EXPECT_EQ(
        reopened.query("SELECT version, name, applied_at_milliseconds FROM "
                       "local_schema_migrations"),
        (std::vector<std::vector<std::string>>{{"1", "0001_account_tables", "42"},
                                               {"2", "0002_user_configs", "42"},
                                               {"3", "0003_workspace_limits", "42"},
                                               {"4", "0004_workspace_ai_extraction_usage", "42"},
                                               {"5", "0005_projection_freshness", "42"},
                                               {"6", "0006_task_search_index", "42"},
                                               {"7", "0007_list_task_orders", "42"},
                                               {"8", "0008_completed_recurring_tasks", "42"},
                                               {"9", "0009_task_search_order", "42"},
                                               {"10", "0010_open_tasks_due", "42"},
                                               {"11", "0011_key_only_tables", "42"}}));
}

TEST_F(AppliedSchema, AnOlderDatabaseGainsTheFiguresColumnsAndKeepsItsWorkspaces) {
    const auto manifest = LocalSchemaManifest::load();
    {
        testing::SqliteMigrationExecutor database(file());
        // The first two manifest entries stand for a database made when only versions 1 and 2
        // existed. The history is then a valid prefix of the full manifest, which leaves 3 to 11
        // pending.
        const std::vector<LocalMigration> older(manifest.begin(), manifest.begin() + 2);
        ASSERT_TRUE(runLocalMigrations(database, older, [] { return std::int64_t{1}; }));
        // Sets 77 instead of the default 0, so that a migration which rebuilt the table and lost
        // the value would show.
        database.execute(
            "INSERT INTO workspaces (id, kind, name, compress_attachment_images, "
            "projection_version, attachment_bytes_used) VALUES ('w', 'SHARED', 'Team', 1, 1, 77)");
    }
    testing::SqliteMigrationExecutor reopened(file());
    EXPECT_EQ(runLocalMigrations(reopened, manifest, [] { return std::int64_t{2}; }),
              (LocalMigrationRun{{3, 4, 5, 6, 7, 8, 9, 10, 11}, 11}));
    // The row was written before the upgrade, so it must have been kept and given {} and NULL in
    // the two JSON columns that its insert did not name.
    EXPECT_EQ(reopened.query("SELECT id, attachment_bytes_used, limits_json, "
                             "ai_extraction_usage_json FROM workspaces"),
              (std::vector<std::vector<std::string>>{{"w", "77", "{}", "NULL"}}));
}

TEST_F(AppliedSchema, OutboxSequencesAreNeverReused) {
    testing::SqliteMigrationExecutor database(file());
    ASSERT_TRUE(runLocalMigrations(database, LocalSchemaManifest::load(), [] {
                    return std::int64_t{1};
                }).has_value());
    const auto insert = [&](const std::string& operationId) {
        database.execute(
            "INSERT INTO outbox (local_operation_id, workspace_id, task_id, state, command_kind, "
            "tagged_payload) VALUES ('" +
            operationId + "', 'w', 't', 'QUEUED', 'DELETE_TASK', '{}')");
    };
    insert("op-1");
    insert("op-2");
    // Emptying the table is the point of the test. Without AUTOINCREMENT, SQLite picks one more
    // than the largest row id present, so op-3 would get 1 again.
    database.execute("DELETE FROM outbox");
    insert("op-3");
    EXPECT_EQ(database.query("SELECT sequence FROM outbox"),
              (std::vector<std::vector<std::string>>{{"3"}}));
    // SQLite keeps the highest sequence handed out in sqlite_sequence, and only for AUTOINCREMENT
    // tables. The row found here confirms that the 3 comes from that counter.
    EXPECT_EQ(database.query("SELECT seq FROM sqlite_sequence WHERE name = 'outbox'"),
              (std::vector<std::vector<std::string>>{{"3"}}));
}

// The outbox addresses a row by its operation id: a second row under one id would make every
// later transaction over it change two rows.
TEST_F(AppliedSchema, EachOutboxHoldsAnOperationIdOnce) {
    testing::SqliteMigrationExecutor database(file());
    ASSERT_TRUE(runLocalMigrations(database, LocalSchemaManifest::load(), [] {
                    return std::int64_t{1};
                }).has_value());
    const std::string task =
        "INSERT INTO outbox (local_operation_id, workspace_id, task_id, state, command_kind, "
        "tagged_payload) VALUES ('op', 'w', 't', 'QUEUED', 'DELETE_TASK', '{}')";
    const std::string list =
        "INSERT INTO list_outbox (local_operation_id, workspace_id, list_id, state, "
        "command_kind, tagged_payload) VALUES ('op', 'w', 'l', 'QUEUED', 'CREATE_LIST', '{}')";
    database.execute(task);
    // Uses the same id op as the task row and must succeed: an id is unique within one outbox, not
    // across both.
    database.execute(list);

    // The statement names no sequence, so SQLite would pick a fresh one and the key alone would
    // let the row in. The refusal must come from a separate uniqueness rule.
    EXPECT_THROW(database.execute(task), std::runtime_error);
    EXPECT_THROW(database.execute(list), std::runtime_error);

    // UNION ALL keeps both counts. A plain UNION would merge the two equal rows into one.
    EXPECT_EQ(database.query("SELECT COUNT(*) FROM outbox UNION ALL SELECT COUNT(*) FROM "
                             "list_outbox"),
              (std::vector<std::vector<std::string>>{{"1"}, {"1"}}));
}

}  // namespace
}  // namespace quorla::local_db
