// Checks shared by the row decoder tests: planted rows, refusals by column name, and the column
// order in which a decoder checks a table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/testing/FixtureTable.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence::testing {

class RowDecoderTest : public ::testing::Test {
protected:
    // Fixture tables are rebuilt for every case; nothing here needs to survive a crash.
    RowDecoderTest() { connection.execute("PRAGMA synchronous = OFF"); }

    SqlRow plant(const std::string& table, const std::vector<FixtureColumn>& columns) {
        return plantFixtureRow(connection, table, columns);
    }

    // Expects `decode` to refuse `row` with `column`'s error.
    template <class Decode>
    void expectRefused(const Decode& decode, const SqlRow& row, const std::string& column) {
        try {
            (void)decode(row);
            ADD_FAILURE() << "decoded a row that should be refused at " << column;
        } catch (const SqlRecordError& error) {
            EXPECT_EQ(error, SqlRecordError::invalidColumn(column));
        }
    }

    // For each column of a decodable fixture: spoiling it and every later column names it (so the
    // columns are checked in this order), and a null there is refused unless the column admits it.
    template <class Decode>
    void expectEveryColumnCheckedInOrder(const std::string& table,
                                         const std::vector<FixtureColumn>& fixture,
                                         const Decode& decode) {
        EXPECT_NO_THROW((void)decode(plant(table, fixture)));
        for (std::size_t index = 0; index < fixture.size(); ++index) {
            SCOPED_TRACE(fixture[index].name);
            auto spoiled = fixture;
            for (std::size_t later = index; later < spoiled.size(); ++later) {
                spoiled[later].value = local_db::SQLiteValue::blob({0x01});
            }
            expectRefused(decode, plant(table, spoiled), fixture[index].name);

            auto nulled = fixture;
            nulled[index].value = local_db::SQLiteValue::null();
            if (fixture[index].nullable) {
                EXPECT_NO_THROW((void)decode(plant(table, nulled)));
            } else {
                expectRefused(decode, plant(table, nulled), fixture[index].name);
            }
        }
    }

    TemporaryDatabaseFolder folder;
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
};

// Short names for the planted values of fixture tables.
inline local_db::SQLiteValue textValue(std::string text) {
    return local_db::SQLiteValue::text(std::move(text));
}
inline local_db::SQLiteValue integerValue(std::int64_t number) {
    return local_db::SQLiteValue::integer(number);
}

// A fixture with one column's value replaced.
inline std::vector<FixtureColumn> withColumn(std::vector<FixtureColumn> fixture,
                                             const std::string& name, local_db::SQLiteValue value) {
    for (auto& column : fixture) {
        if (column.name == name) {
            column.value = std::move(value);
        }
    }
    return fixture;
}

}  // namespace quorla::persistence::testing
