/*
 * Builds the SQL for throwaway test tables and their rows from names and values the caller
 * supplies. Names are spliced into the statement text in double quotes, while values travel as
 * bound parameters. Planting a row chains the helpers: the columns are split into names and
 * values, the table is recreated, the row is inserted by position and then read back.
 */
#include "Persistence/testing/FixtureTable.h"

namespace quorla::persistence::testing {
namespace {

// Identifiers come from the tests' own literals; quoting keeps them from reading as keywords.
std::string quotedIdentifier(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

void createFixtureTable(SqlConnection& connection, const std::string& table,
                        const std::vector<std::string>& columnNames) {
    std::string columns;
    for (const auto& name : columnNames) {
        // A quoted name with no type after it gives the column no affinity, so SQLite converts
        // nothing on insert. The names a and b become `"a", "b"`.
        columns += (columns.empty() ? "" : ", ") + quotedIdentifier(name);
    }
    connection.execute("DROP TABLE IF EXISTS " + quotedIdentifier(table));
    connection.execute("CREATE TABLE " + quotedIdentifier(table) + " (" + columns + ")");
}

void insertFixtureRow(SqlConnection& connection, const std::string& table,
                      const std::vector<local_db::SQLiteValue>& values) {
    std::string placeholders;
    for (std::size_t index = 0; index < values.size(); ++index) {
        placeholders += index == 0 ? "?" : ", ?";
    }
    // No columns are named here, so SQLite rejects the statement unless there is one value for
    // each column of the table.
    connection.execute("INSERT INTO " + quotedIdentifier(table) + " VALUES (" + placeholders + ")",
                       values);
}

void insertFixtureColumns(SqlConnection& connection, const std::string& table,
                          const std::vector<FixtureColumn>& columns) {
    std::string names;
    std::string placeholders;
    std::vector<local_db::SQLiteValue> values;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + quotedIdentifier(column.name);
        placeholders += placeholders.empty() ? "?" : ", ?";
        values.push_back(column.value);
    }
    connection.execute(
        "INSERT INTO " + quotedIdentifier(table) + " (" + names + ") VALUES (" + placeholders + ")",
        values);
}

SqlRow plantFixtureRow(SqlConnection& connection, const std::string& table,
                       const std::vector<FixtureColumn>& columns) {
    std::vector<std::string> names;
    std::vector<local_db::SQLiteValue> values;
    for (const auto& column : columns) {
        names.push_back(column.name);
        values.push_back(column.value);
    }
    createFixtureTable(connection, table, names);
    insertFixtureRow(connection, table, values);
    // The table was recreated just above and holds one row, so the query needs no condition and
    // the result is dereferenced unchecked.
    return *connection.fetchOne("SELECT * FROM " + quotedIdentifier(table));
}

}  // namespace quorla::persistence::testing
