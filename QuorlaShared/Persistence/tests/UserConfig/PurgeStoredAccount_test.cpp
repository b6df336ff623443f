/*
 * Checks what purging one user's configuration takes out of that user's database file and what it
 * leaves there. The fixture plants rows through an AccountDatabase and closes it, the purge gets
 * only the user id and the environment, and the rows are read back through a separate pool. The
 * steps meet only in the file on disk, so connections have to be closed between them for the
 * write-ahead log checks to mean anything.
 */
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"

#include "AccountDatabase/AccountDatabaseFixture.h"

namespace quorla::persistence {
namespace {

class PurgeStoredAccountTest : public testing::AccountDatabaseFixture {
protected:
    // Stores a configuration row, raw document and failure for `userId` in that user's file, and a
    // task document and failure whose document id is the user's too.
    void storeAccount(const std::string& userId) {
        auto database = AccountDatabase::open(userId, std::nullopt, environment);
        database.pool()->write([&](SqlConnection& writer) {
            writer.execute(
                "INSERT INTO user_configs VALUES (?, 1, 'day7', '{}', '[]', 'now', '{}', NULL)",
                {boundText(userId)});
            // Both documents carry the same document id, so a purge that matched on the id alone
            // would take the task with it; only path and kind tell them apart.
            for (const auto& [path, kind] :
                 {std::pair<std::string, std::string>{"userConfigs/" + userId, "USER_CONFIG"},
                  std::pair<std::string, std::string>{"workspaces/w/tasks/" + userId, "TASK"}}) {
                writer.execute(
                    "INSERT INTO firestore_raw_documents VALUES (?, ?, ?, 1, 'ACTIVE', '{}', 0, 1, "
                    "NULL)",
                    {boundText(userId), boundText(path), boundText(kind)});
                writer.execute("INSERT INTO sync_failures VALUES (?, ?, ?, 'E', 1, 1, NULL)",
                               {boundText(userId), boundText(path), boundText(kind)});
            }
        });
        // Closed here so that a write-ahead log found after the purge can only be the purge's own.
        database.close();
    }

    // "<user_configs rows>/<raw document kinds>/<failure kinds>" of the user's file, kinds sorted.
    std::string storedRows(const std::string& userId) {
        SqlConnectionPool pool(accountFile(userId));
        return pool.read([](SqlConnection& reader) {
            // An untouched account gives "1/TASK,USER_CONFIG/TASK,USER_CONFIG". Over no rows
            // group_concat is NULL and turns the whole string NULL, so at least one document and
            // one failure must remain.
            return readTextColumn(
                *reader.fetchOne(
                    "SELECT (SELECT count(*) FROM user_configs) || '/' || (SELECT "
                    "group_concat(entity_kind) FROM (SELECT entity_kind FROM "
                    "firestore_raw_documents ORDER BY entity_kind)) || '/' || (SELECT "
                    "group_concat(entity_kind) FROM (SELECT entity_kind FROM sync_failures ORDER "
                    "BY entity_kind)) AS stored"),
                "stored");
        });
    }
};

TEST_F(PurgeStoredAccountTest, WithoutAFileNothingIsCreated) {
    UserConfigDatabaseDriver::purgeStoredAccount("u-1", environment);

    // Looks at the root, so even an empty folder made on the way to the file would fail the test.
    EXPECT_FALSE(std::filesystem::exists(containersRoot));
}

TEST_F(PurgeStoredAccountTest, RemovesOnlyTheUsersConfigurationAndClosesThePool) {
    storeAccount("u-1");
    storeAccount("u-2");

    UserConfigDatabaseDriver::purgeStoredAccount("u-1", environment);

    // Checked before storedRows, whose own pool would remove a leftover log on closing.
    EXPECT_FALSE(hasWriteAheadLog("u-1"));
    EXPECT_EQ(storedRows("u-1"), "0/TASK/TASK");
    EXPECT_EQ(storedRows("u-2"), "1/TASK,USER_CONFIG/TASK,USER_CONFIG");
}

TEST_F(PurgeStoredAccountTest, AFailedPurgeIsThrownAfterClosing) {
    storeAccount("u-1");
    {
        SqlConnectionPool pool(accountFile("u-1"));
        // With the table gone, the purge's statement on it fails with SQLite's general error code.
        pool.write([](SqlConnection& writer) { writer.execute("DROP TABLE sync_failures"); });
    }

    try {
        UserConfigDatabaseDriver::purgeStoredAccount("u-1", environment);
        ADD_FAILURE() << "purged without the failures table";
    } catch (const SqlDatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_ERROR);
    }

    EXPECT_FALSE(hasWriteAheadLog("u-1"));
    SqlConnectionPool pool(accountFile("u-1"));
    // The configuration row is still there: a failed purge does not leave the account half purged.
    EXPECT_EQ(pool.read([](SqlConnection& reader) {
        return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM user_configs"), "n");
    }),
              1);
}

TEST_F(PurgeStoredAccountTest, AnUnusableGroupIsRefused) {
    // No account is stored first, so the missing group must be reported even where there is no
    // file to purge.
    environment.bundle.values.clear();

    try {
        UserConfigDatabaseDriver::purgeStoredAccount("u-1", environment);
        ADD_FAILURE() << "purged without a group";
    } catch (const WidgetDatabaseOpenError& error) {
        EXPECT_EQ(error, WidgetDatabaseOpenError::appGroupUnavailable);
    }
}

}  // namespace
}  // namespace quorla::persistence
