// Rows planted in tables without declared column types, which keep every value in the class it was
// bound in (a declared INTEGER column would store 1.0 as 1, so a decoder could never meet it).
#pragma once

#include <string>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence::testing {

// One column of a fixture row: its name, the value planted, and whether the decoder under test
// admits null there.
struct FixtureColumn {
    std::string name;
    local_db::SQLiteValue value;
    bool nullable = false;
};

// (Re)creates `table` with exactly these columns, untyped and in this order, holding one row of
// their values, and returns that row as `SELECT *` reads it.
SqlRow plantFixtureRow(SqlConnection& connection, const std::string& table,
                       const std::vector<FixtureColumn>& columns);

// (Re)creates `table` untyped with these column names and no rows.
void createFixtureTable(SqlConnection& connection, const std::string& table,
                        const std::vector<std::string>& columnNames);

// Inserts one row of `values` into `table`, in column order.
void insertFixtureRow(SqlConnection& connection, const std::string& table,
                      const std::vector<local_db::SQLiteValue>& values);

// Inserts one row into an existing `table`, naming each column it sets.
void insertFixtureColumns(SqlConnection& connection, const std::string& table,
                          const std::vector<FixtureColumn>& columns);

}  // namespace quorla::persistence::testing
