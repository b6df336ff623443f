/*
 * Runs the user configuration driver against a migrated database in a temporary folder. The
 * fixture shares one connection pool with the driver, so a test can write through the driver's
 * transactions and then inspect or damage the same tables with plain SQL. Row builders fill
 * records with fixed values, which lets a stored row be compared whole with the one that went in.
 * The tests cover decoding on read, replacement on upsert, purging by user id, and the rule that
 * subscribers are called after a commit but not after a transaction that throws.
 */
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRepositoryReadError;
using local_db::LocalUserConfigFailureRecord;
using local_db::LocalUserConfigRawDocumentRecord;
using local_db::UserConfigProjectionRecord;

const domain::UserId kUser{"u-1"};

// The version is what tells two rows of the same user apart: the upsert test writes versions 1 and
// 2 and expects 2 to remain. The other fields are constant, so a test that needs another value
// changes it on the returned copy.
UserConfigProjectionRecord configRow(const std::string& uid, std::int64_t version) {
    return UserConfigProjectionRecord{
        .uid = domain::CanonicalText{uid},
        .version = version,
        .completedTaskVisibility = domain::CompletedTaskVisibility::day7,
        .displayJson = domain::CanonicalText{R"({"theme":"dark"})"},
        .workspaceDisplayJson = domain::CanonicalText{"[]"},
        .updatedAt = domain::CanonicalText{"2026-01-02T03:04:05Z"},
        .taskRowDisplayJson = domain::CanonicalText{"{}"},
        .announcementsConfirmedAt = std::nullopt};
}

// The path is derived from the id, so "u-1" gives "userConfigs/u-1", the text the row checks
// expect. The record state keeps its default unless a test sets it.
LocalUserConfigRawDocumentRecord rawConfig(const std::string& uid) {
    return LocalUserConfigRawDocumentRecord{
        .documentId = domain::CanonicalText{uid},
        .documentPath = domain::CanonicalText{"userConfigs/" + uid},
        .receivedAtMilliseconds = 10,
        .taggedPayload = domain::CanonicalText{"{}"},
        .updatedAtNanoseconds = 2,
        .updatedAtSeconds = 1,
        .workspaceId = std::nullopt};
}

// Uses the same path as rawConfig for the same id. Two failures for one document differ only in
// their code, which shows which of them was kept.
LocalUserConfigFailureRecord configFailure(const std::string& uid, const std::string& code) {
    return LocalUserConfigFailureRecord{.documentId = domain::CanonicalText{uid},
                                        .documentPath = domain::CanonicalText{"userConfigs/" + uid},
                                        .errorCode = domain::CanonicalText{code},
                                        .failedAtMilliseconds = 10,
                                        .projectionVersion = 1,
                                        .workspaceId = std::nullopt};
}

class UserConfigDatabaseDriverTest : public ::testing::Test {
protected:
    // The migrations create the tables, so the driver has nothing to read or write before this has
    // run. A failed ASSERT here also keeps the test body from running on a half-built schema.
    void SetUp() override {
        SqlMigrationExecutor executor(*pool);
        ASSERT_TRUE(
            local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                return 1;
            }).has_value());
    }

    // The text columns of every row of `table`, in path order: path, kind, then `column`.
    std::vector<std::vector<std::optional<std::string>>> rows(const std::string& table,
                                                              const std::string& column) {
        // A placeholder can bind a value but not a table name, so the name is joined into the SQL
        // and callers must pass fixed names. The rows are turned into strings inside the callback,
        // while the connection is still held.
        return pool->read([&](SqlConnection& reader) {
            std::vector<std::vector<std::optional<std::string>>> found;
            for (const auto& row :
                 reader.fetchAll("SELECT * FROM " + table + " ORDER BY document_path")) {
                // Path and kind must be text, but the chosen column may be null. Null comes back
                // as nullopt, so a check can tell a missing workspace id from an empty one.
                found.push_back({readTextColumn(row, "document_path"),
                                 readTextColumn(row, "entity_kind"),
                                 readOptionalTextColumn(row, column)});
            }
            return found;
        });
    }

    // Stores a document and a failure of kind TASK. The purge test passes "u-1" as the task id,
    // the same text as the user id, so a purge that matched on the id alone would wrongly take
    // these rows too.
    void insertTaskDocument(const std::string& documentId) {
        pool->write([&](SqlConnection& writer) {
            // No columns are named, so the values must follow the table's column order, and a
            // migration that adds a column has to be matched here.
            writer.execute(
                "INSERT INTO firestore_raw_documents VALUES (?, ?, 'TASK', 1, 'ACTIVE', '{}', 0, "
                "1, 'w')",
                {boundText(documentId), boundText("workspaces/w/tasks/" + documentId)});
            writer.execute("INSERT INTO sync_failures VALUES (?, ?, 'TASK', 'E', 1, 1, 'w')",
                           {boundText(documentId), boundText("workspaces/w/tasks/" + documentId)});
        });
    }

    // The order of these members matters: the folder supplies the path for the pool, and the pool
    // goes to the driver. Destruction runs the other way, so the fixture lets go of driver and
    // pool before the folder goes.
    testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = std::make_shared<SqlConnectionPool>(folder.file());
    UserConfigDatabaseDriver driver{pool};
};

TEST_F(UserConfigDatabaseDriverTest, ReadsEachVisibilityBackAndNoneWithoutARow) {
    EXPECT_EQ(driver.readUserConfig(kUser), std::nullopt);
    // A missing row is a successful result that holds nullopt, not an error.
    EXPECT_EQ(driver.observeUserConfigProjection(kUser).reader(),
              UserConfigDatabaseDriver::ProjectionQuery::Result(std::nullopt));
    for (const auto visibility : domain::kAllCompletedTaskVisibilities) {
        SCOPED_TRACE(domain::toRawValue(visibility));
        auto row = configRow(kUser.value, 1);
        row.completedTaskVisibility = visibility;
        // Only the day14 round sets this time, so both a null and a real value make the round
        // trip. Any round after day14 must also clear the stored time, because the row is
        // overwritten and never deleted.
        row.announcementsConfirmedAt =
            visibility == domain::CompletedTaskVisibility::day14
                ? std::optional(domain::CanonicalText{"2026-02-01T00:00:00Z"})
                : std::nullopt;
        driver.transaction([&](auto& transaction) { transaction.upsertUserConfig(row); });
        EXPECT_EQ(driver.readUserConfig(kUser), row);
        // Looks at the stored text itself. An encoder and decoder that were wrong in the same way
        // would still pass the comparison above.
        EXPECT_EQ(pool->read([](SqlConnection& reader) {
            return readTextColumn(*reader.fetchOne("SELECT * FROM user_configs"),
                                  "completed_task_visibility");
        }),
                  domain::toRawValue(visibility));
    }
}

TEST_F(UserConfigDatabaseDriverTest, RefusesAStoredRowThatDoesNotDecode) {
    struct Case {
        const char* name;
        const char* update;
        // Selects the exception expected from readUserConfig. The live query reports queryFailed
        // in either case.
        bool queryFailed;
    };
    // The updates need no WHERE because the table holds one row. The second value differs from a
    // known one only in its capital letter, so decoding must respect case.
    const Case cases[] = {
        {"unknown visibility", "UPDATE user_configs SET completed_task_visibility = 'day2'", true},
        {"visibility of another case", "UPDATE user_configs SET completed_task_visibility = 'Day7'",
         true},
        {"integer version as text", "UPDATE user_configs SET version = 'one'", false},
    };
    // Created once, before any row exists. Its reader is called again in each round and has to see
    // the table as it is then.
    const auto query = driver.observeUserConfigProjection(kUser);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Puts a valid row back over the one damaged in the round before, so each case has exactly
        // one bad column.
        driver.transaction(
            [](auto& transaction) { transaction.upsertUserConfig(configRow(kUser.value, 1)); });
        pool->write([&](SqlConnection& writer) { writer.execute(testCase.update); });
        if (testCase.queryFailed) {
            EXPECT_THROW((void)driver.readUserConfig(kUser), LocalRepositoryReadError);
        } else {
            // The database accepts text in the version column, so the mismatch shows only when the
            // row is decoded, as a different exception from the one for an unknown visibility.
            EXPECT_THROW((void)driver.readUserConfig(kUser), SqlRecordError);
        }
        // The reader turns both kinds of exception into an error value instead of letting them
        // escape.
        EXPECT_EQ(query.reader(), std::unexpected(LocalRepositoryReadError::queryFailed));
    }
}

TEST_F(UserConfigDatabaseDriverTest, UpsertsReplaceTheRowAndStoreTheFixedKind) {
    // Differs from rawConfig in state and workspace, so the checks can show that the second upsert
    // updated both columns and did not keep the first row.
    auto deleted = rawConfig(kUser.value);
    deleted.recordState = local_db::LocalSyncRecordState::deleted;
    deleted.workspaceId = domain::CanonicalText{"w"};
    driver.transaction([&](auto& transaction) {
        transaction.upsertUserConfig(configRow(kUser.value, 1));
        transaction.upsertUserConfig(configRow(kUser.value, 2));
        transaction.upsertRawDocument(rawConfig(kUser.value));
        transaction.upsertRawDocument(deleted);
        transaction.upsertSyncFailure(configFailure(kUser.value, "FIRST"));
        transaction.upsertSyncFailure(configFailure(kUser.value, "SECOND"));
    });
    EXPECT_EQ(driver.readUserConfig(kUser), configRow(kUser.value, 2));
    using Row = std::vector<std::optional<std::string>>;
    // The builders name no kind, yet each row carries USER_CONFIG. A single row per table also
    // shows that the second write replaced the first.
    EXPECT_EQ(rows("firestore_raw_documents", "record_state"),
              (std::vector<Row>{{"userConfigs/u-1", "USER_CONFIG", "DELETED"}}));
    EXPECT_EQ(rows("firestore_raw_documents", "workspace_id"),
              (std::vector<Row>{{"userConfigs/u-1", "USER_CONFIG", "w"}}));
    EXPECT_EQ(rows("sync_failures", "error_code"),
              (std::vector<Row>{{"userConfigs/u-1", "USER_CONFIG", "SECOND"}}));
    EXPECT_EQ(rows("sync_failures", "workspace_id"),
              (std::vector<Row>{{"userConfigs/u-1", "USER_CONFIG", std::nullopt}}));

    // A failure is removed by its document path and a configuration by its user id, so the path
    // must be the exact text built by configFailure.
    driver.transaction([&](auto& transaction) {
        transaction.deleteSyncFailure("userConfigs/u-1");
        transaction.deleteUserConfig(kUser);
    });
    EXPECT_EQ(driver.readUserConfig(kUser), std::nullopt);
    EXPECT_TRUE(rows("sync_failures", "error_code").empty());
}

TEST_F(UserConfigDatabaseDriverTest, NotifiesItsOwnSubscribersOnlyAfterACommit) {
    int calls = 0;
    int cancelledCalls = 0;
    const auto subscription = driver.subscribe([&] { ++calls; });
    auto cancelled = driver.subscribe([&] { ++cancelledCalls; });
    cancelled.unsubscribe();
    // Cancelling twice must be harmless. It must not drop the other subscriber either, whose count
    // still reaches 1 below.
    cancelled.unsubscribe();

    // The exception comes after the upsert, so the row has to be rolled back. It leaves the
    // transaction with its own type, not wrapped in a database error.
    EXPECT_THROW(driver.transaction([](auto& transaction) {
        transaction.upsertUserConfig(configRow(kUser.value, 1));
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(driver.readUserConfig(kUser), std::nullopt);

    driver.transaction(
        [](auto& transaction) { transaction.upsertUserConfig(configRow(kUser.value, 1)); });
    EXPECT_EQ(calls, 1);

    // The account driver keeps its own registry: its writes wake nobody here.
    SqlAccountDriver accountDriver(pool, [] {});
    // This commits on the same pool, so a count that stays at 1 shows that notifications belong to
    // the driver and not to the pool.
    accountDriver.transaction([](auto& transaction) { transaction.deleteSyncFailure("p"); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(UserConfigDatabaseDriverTest, PurgesOnlyThatUsersConfigurationRows) {
    int calls = 0;
    const auto subscription = driver.subscribe([&] { ++calls; });
    for (const auto* uid : {"u-1", "u-2"}) {
        driver.transaction([&](auto& transaction) {
            transaction.upsertUserConfig(configRow(uid, 1));
            transaction.upsertRawDocument(rawConfig(uid));
            transaction.upsertSyncFailure(configFailure(uid, "E"));
        });
    }
    insertTaskDocument(kUser.value);
    // The two transactions in the loop have already notified, so the count starts again for the
    // purge.
    calls = 0;

    driver.purge(kUser.value);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(driver.readUserConfig(kUser), std::nullopt);
    EXPECT_NE(driver.readUserConfig(domain::UserId{"u-2"}), std::nullopt);
    for (const auto* table : {"firestore_raw_documents", "sync_failures"}) {
        SCOPED_TRACE(table);
        using Row = std::vector<std::optional<std::string>>;
        // What remains is the configuration of "u-2" and the task whose id equals the purged user
        // id. The rows come in path order, "userConfigs/" before "workspaces/".
        EXPECT_EQ(rows(table, "workspace_id"),
                  (std::vector<Row>{{"userConfigs/u-2", "USER_CONFIG", std::nullopt},
                                    {"workspaces/w/tasks/u-1", "TASK", "w"}}));
    }

    // A purge that finds no rows still commits and notifies, which takes the count from 1 to 2.
    driver.purge("nobody");
    EXPECT_EQ(calls, 2);
}

TEST_F(UserConfigDatabaseDriverTest, AFailedPurgeRollsBackAndNotifiesNobody) {
    int calls = 0;
    const auto subscription = driver.subscribe([&] { ++calls; });
    driver.transaction(
        [](auto& transaction) { transaction.upsertUserConfig(configRow(kUser.value, 1)); });
    // With this table gone the purge fails part of the way or at its start. The configuration row
    // must survive in either case, so anything already deleted has to be rolled back.
    pool->write([](SqlConnection& writer) { writer.execute("DROP TABLE sync_failures"); });
    calls = 0;

    EXPECT_THROW(driver.purge(kUser.value), SqlDatabaseError);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(driver.readUserConfig(kUser), configRow(kUser.value, 1));
}

TEST_F(UserConfigDatabaseDriverTest, LiveQueryReadsAgainAfterEachCommit) {
    const auto query = driver.observeUserConfigProjection(kUser);
    std::vector<UserConfigDatabaseDriver::ProjectionQuery::Result> seen;
    // The notification carries no data, so the callback reads for itself. Reading inside it shows
    // that the new state is already visible when subscribers are called.
    const auto subscription = query.subscribe([&] { seen.push_back(query.reader()); });
    driver.transaction(
        [](auto& transaction) { transaction.upsertUserConfig(configRow(kUser.value, 3)); });
    driver.purge(kUser.value);
    // Two results for two commits: version 3, then nothing after the purge. Subscribing delivers
    // no first value, or a nullopt would lead the list.
    EXPECT_EQ(seen, (std::vector<UserConfigDatabaseDriver::ProjectionQuery::Result>{
                        configRow(kUser.value, 3), std::nullopt}));
}

}  // namespace
}  // namespace quorla::persistence
