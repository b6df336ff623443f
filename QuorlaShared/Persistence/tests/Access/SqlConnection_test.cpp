/*
 * Runs SQL through a SqlConnection on a temporary database file and checks what comes back: values
 * in their storage class, failure codes with their messages, and the state left behind for the
 * next run. The fixture gives each test a fresh folder and connection, so every test creates its
 * own tables. Expected failures go through failureCode, which turns the thrown error into a result
 * code and keeps its message. Several tests pass one SQL text repeatedly, because a kept statement
 * must survive failures, schema changes and nested runs.
 */
#include "Persistence/Access/SqlConnection.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

class SqlConnectionTest : public ::testing::Test {
protected:
    // Returns SQLITE_OK when nothing is thrown and then leaves lastMessage as it was, so check the
    // code before trusting the message. Exceptions other than SqlDatabaseError pass through and
    // fail the test.
    int failureCode(std::string_view sql, const std::vector<SQLiteValue>& arguments = {}) {
        try {
            connection.execute(sql, arguments);
        } catch (const SqlDatabaseError& error) {
            lastMessage = error.message();
            return error.resultCode();
        }
        return SQLITE_OK;
    }

    testing::TemporaryDatabaseFolder folder;
    // Takes its path from folder, so it must stay declared after it; members are destroyed in
    // reverse order, which also closes the connection before the folder goes.
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
    std::string lastMessage;
};

TEST_F(SqlConnectionTest, ReadsEveryValueInTheStorageClassItWasStoredIn) {
    // A column without a declared type keeps each value's class, so nothing is converted on the
    // way in; reading must not convert on the way out.
    connection.execute("CREATE TABLE raw (position INTEGER, value)");
    // Neighbours that a conversion would merge: real 1.0 could turn into an integer, text "7" into
    // a number, and empty text or an empty blob into null. The text with a NUL needs its length of
    // 10 spelled out, since a plain literal would stop after "nul".
    const std::vector<SQLiteValue> values = {
        SQLiteValue::integer(std::numeric_limits<std::int64_t>::min()),
        SQLiteValue::real(1.0),
        SQLiteValue::text("7"),
        SQLiteValue::text(std::string("nul\0inside", 10)),
        SQLiteValue::text(""),
        SQLiteValue::blob({0x00, 0xff}),
        SQLiteValue::blob({}),
        SQLiteValue::null(),
    };
    // The index is stored as position because a SELECT without ORDER BY promises no order, and the
    // check below pairs rows with values by index.
    for (std::size_t index = 0; index < values.size(); ++index) {
        connection.execute("INSERT INTO raw (position, value) VALUES (?, ?)",
                           {SQLiteValue::integer(static_cast<std::int64_t>(index)), values[index]});
    }

    const auto rows = connection.fetchAll("SELECT value FROM raw ORDER BY position");

    ASSERT_EQ(rows.size(), values.size());
    for (std::size_t index = 0; index < values.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows[index].value("value"), values[index]);
    }
}

TEST_F(SqlConnectionTest, BindsArgumentsAsValuesNeverAsSql) {
    connection.execute("CREATE TABLE items (name TEXT NOT NULL)");
    // Pasted between quotes in the INSERT below, this text would close the literal and the
    // bracket, drop the table and comment out the rest.
    const std::string hostile = "x'); DROP TABLE items; --";

    connection.execute("INSERT INTO items (name) VALUES (?)", {SQLiteValue::text(hostile)});

    // Finding the row by the same text shows that arguments of a query are bound too, not just
    // those of a write.
    const auto row =
        connection.fetchOne("SELECT name FROM items WHERE name = ?", {SQLiteValue::text(hostile)});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value("name"), SQLiteValue::text(hostile));
    EXPECT_TRUE(connection.tableExists("items"));
}

TEST_F(SqlConnectionTest, ChecksTableExistenceByTheExactName) {
    connection.execute("CREATE TABLE items (name TEXT)");
    connection.execute("CREATE INDEX items_by_name ON items (name)");

    EXPECT_TRUE(connection.tableExists("items"));
    EXPECT_FALSE(connection.tableExists("item"));
    // An index is listed in SQLite's schema under its own name, so a lookup by name alone would
    // wrongly find this one.
    EXPECT_FALSE(connection.tableExists("items_by_name"));
    EXPECT_FALSE(connection.tableExists("x' OR '1' = '1"));
}

TEST_F(SqlConnectionTest, RefusalsCarrySQLitesResultCodeAndMessage) {
    connection.execute("CREATE TABLE items (name TEXT PRIMARY KEY NOT NULL)");
    connection.execute("INSERT INTO items (name) VALUES ('a')");
    struct Case {
        const char* name;
        const char* sql;
        std::vector<SQLiteValue> arguments;
        int code;
        const char* message;
    };
    // The constraint case expects the primary result code, not the extended one that tells a key
    // from another constraint. Both argument counts are refused, too few and too many, so a
    // missing argument is never quietly bound as NULL.
    const Case cases[] = {
        {"syntax", "SELEC 1", {}, SQLITE_ERROR, "near \"SELEC\": syntax error"},
        {"constraint",
         "INSERT INTO items (name) VALUES ('a')",
         {},
         SQLITE_CONSTRAINT,
         "UNIQUE constraint failed: items.name"},
        {"missing table", "SELECT * FROM absent", {}, SQLITE_ERROR, "no such table: absent"},
        {"too few arguments",
         "SELECT ?, ?",
         {SQLiteValue::integer(1)},
         SQLITE_RANGE,
         "the statement takes 2 arguments, 1 given"},
        {"too many arguments",
         "SELECT 1",
         {SQLiteValue::integer(1)},
         SQLITE_RANGE,
         "the statement takes 0 arguments, 1 given"},
        {"two statements",
         "DELETE FROM items; DROP TABLE items",
         {},
         SQLITE_MISUSE,
         "a SQL text must hold one statement"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(failureCode(each.sql, each.arguments), each.code);
        EXPECT_EQ(lastMessage, each.message);
    }
    // The one row left is 'a': the refused INSERT added nothing, and the DELETE in front of the
    // second statement did not run before the text was refused.
    EXPECT_EQ(connection.fetchAll("SELECT name FROM items").size(), 1u);
}

TEST_F(SqlConnectionTest, ToleratesTrailingCommentsAndRunsCommentOnlyTextAsNothing) {
    // Text after the semicolon counts as a second statement only if it holds SQL, unlike the
    // refused DELETE and DROP pair above. The next call has no statement at all and must still
    // return without an error.
    connection.execute("CREATE TABLE items (name TEXT); -- the only table\n");
    connection.execute("-- nothing to run\n");

    EXPECT_TRUE(connection.tableExists("items"));
}

TEST_F(SqlConnectionTest, RunsAKeptStatementAgainAfterAFailureAndASchemaChange) {
    connection.execute("CREATE TABLE items (name TEXT PRIMARY KEY NOT NULL)");
    const std::string insert = "INSERT INTO items (name) VALUES (?)";
    connection.execute(insert, {SQLiteValue::text("a")});
    // The repeated key makes the statement fail midway. The insert of 'b' with the same text then
    // works only if the statement was reset and its old argument replaced.
    EXPECT_EQ(failureCode(insert, {SQLiteValue::text("a")}), SQLITE_CONSTRAINT);
    connection.execute(insert, {SQLiteValue::text("b")});
    // The star makes the result's shape depend on the table: one column now, two once the table is
    // made again. Column names remembered from the first run would miss "extra".
    const std::string select = "SELECT * FROM items ORDER BY 1";
    EXPECT_EQ(connection.fetchAll(select).size(), 2u);

    connection.execute("DROP TABLE items");
    connection.execute("CREATE TABLE items (name TEXT, extra INTEGER)");
    // Names only the name column, so extra is left NULL in the row read below.
    connection.execute(insert, {SQLiteValue::text("c")});

    const auto rows = connection.fetchAll(select);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columnNames(), (std::vector<std::string>{"name", "extra"}));
    EXPECT_EQ(rows[0].value("extra"), SQLiteValue::null());
}

TEST_F(SqlConnectionTest, ARowCallbackMayRunTheSameTextWithoutDisturbingTheOuterRun) {
    connection.execute("CREATE TABLE items (name TEXT)");
    for (const char* name : {"a", "b", "c"}) {
        connection.execute("INSERT INTO items (name) VALUES (?)", {SQLiteValue::text(name)});
    }
    const std::string sql = "SELECT name FROM items WHERE name >= ? ORDER BY name";
    std::vector<std::string> visited;

    connection.forEachRow(sql, {SQLiteValue::text("a")}, [&](SqlRow&& row) {
        const auto name = std::get<std::string>(row.values().at(0).value);
        visited.push_back(name);
        // Runs the same text with another argument while the outer run is still between rows.
        // Sharing one statement would rebind it and lose the outer position. For 'a' the inner run
        // yields a, b, c; for 'b' it yields b, c; for 'c' just c.
        for (const SqlRow& inner : connection.fetchAll(sql, {SQLiteValue::text(name)})) {
            visited.push_back(name + ">" + std::get<std::string>(inner.values().at(0).value));
        }
    });

    EXPECT_EQ(visited,
              (std::vector<std::string>{"a", "a>a", "a>b", "a>c", "b", "b>b", "b>c", "c", "c>c"}));
    // The kept statement serves the next run as before.
    EXPECT_EQ(connection.fetchAll(sql, {SQLiteValue::text("c")}).size(), 1U);
}

TEST_F(SqlConnectionTest, FetchOneRunsTheStatementToItsEnd) {
    connection.execute("CREATE TABLE items (name TEXT)");

    // The statement returns two rows, 'a' and 'b'. The caller gets the first, yet both inserts
    // must stand afterwards, which the count of 2 confirms.
    const auto first =
        connection.fetchOne("INSERT INTO items (name) VALUES ('a'), ('b') RETURNING name");

    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->value("name"), SQLiteValue::text("a"));
    EXPECT_EQ(connection.fetchAll("SELECT name FROM items").size(), 2u);
}

}  // namespace
}  // namespace quorla::persistence
