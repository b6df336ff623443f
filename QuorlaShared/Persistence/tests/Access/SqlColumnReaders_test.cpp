/*
 * Checks which stored values each column reader accepts and which it refuses. A value is written
 * to a real database and fetched back as a row, then passed to readers wrapped to return text, so
 * that one table of cases can compare numbers, flags, nulls and refusals in the same way. A second
 * test asks for a column the row does not have and checks the name carried by the error.
 */
#include "Persistence/Access/SqlColumnReaders.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/SyncStore/LocalSyncEnums.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::LocalSyncRecordState;
using local_db::SQLiteValue;

// Reads the stored value through a real query from a typeless column, which keeps its class.
class SqlColumnReadersTest : public ::testing::Test {
protected:
    // The table is emptied first, so the row fetched is the one just inserted, and the result can
    // be dereferenced without a check.
    SqlRow storedRow(const SQLiteValue& value) {
        connection.execute("DELETE FROM raw");
        connection.execute("INSERT INTO raw (value) VALUES (?)", {value});
        return *connection.fetchOne("SELECT value FROM raw");
    }
    void SetUp() override { connection.execute("CREATE TABLE raw (value)"); }

    // Declared before the connection, so the folder exists when the file is opened and is removed
    // only after the connection is destroyed.
    testing::TemporaryDatabaseFolder folder;
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
};

// What a reader made of the value, as text, or "refused" when it threw the column's error.
using Reader = std::function<std::string(const SqlRow&)>;

std::string outcome(const Reader& reader, const SqlRow& row) {
    try {
        return reader(row);
    } catch (const SqlRecordError& error) {
        // The error has to name the right column too; an exception of another type is not caught
        // here and fails the test.
        EXPECT_EQ(error, SqlRecordError::invalidColumn("value"));
        return "refused";
    }
}

TEST_F(SqlColumnReadersTest, AcceptOnlyTheirStorageClass) {
    const Reader text = [](const SqlRow& row) { return readTextColumn(row, "value"); };
    const Reader optionalText = [](const SqlRow& row) {
        return readOptionalTextColumn(row, "value").value_or("none");
    };
    const Reader integer = [](const SqlRow& row) {
        return std::to_string(readIntegerColumn(row, "value"));
    };
    const Reader optionalInteger = [](const SqlRow& row) {
        const auto value = readOptionalIntegerColumn(row, "value");
        return value ? std::to_string(*value) : "none";
    };
    const Reader flag = [](const SqlRow& row) {
        return std::string(readFlagColumn(row, "value") ? "true" : "false");
    };
    const Reader state = [](const SqlRow& row) {
        return std::string(
            domain::toRawValue(readChoiceColumn<LocalSyncRecordState>(row, "value")));
    };
    struct Case {
        const char* name;
        SQLiteValue stored;
        // Points at the wrappers above, so a case lists just the readers that matter for its
        // stored value.
        std::vector<std::pair<const Reader*, std::string>> outcomes;
    };
    // Nothing is converted: text "7" is no integer, and the real 1.0 is refused as an integer and
    // as a flag although it is whole. A flag takes 0 and 1 but neither 2 nor -1.
    const Case cases[] = {
        {"text",
         SQLiteValue::text("7"),
         {{&text, "7"}, {&optionalText, "7"}, {&integer, "refused"}, {&flag, "refused"}}},
        {"integer",
         SQLiteValue::integer(1),
         {{&text, "refused"}, {&integer, "1"}, {&optionalInteger, "1"}, {&flag, "true"}}},
        {"whole real",
         SQLiteValue::real(1.0),
         {{&text, "refused"},
          {&integer, "refused"},
          {&optionalInteger, "refused"},
          {&flag, "refused"}}},
        {"null",
         SQLiteValue::null(),
         {{&text, "refused"},
          {&optionalText, "none"},
          {&integer, "refused"},
          {&optionalInteger, "none"},
          {&flag, "refused"},
          {&state, "refused"}}},
        {"blob",
         SQLiteValue::blob({0x31}),
         {{&text, "refused"},
          {&optionalText, "refused"},
          {&integer, "refused"},
          {&optionalInteger, "refused"}}},
        {"flag zero", SQLiteValue::integer(0), {{&flag, "false"}}},
        {"flag two", SQLiteValue::integer(2), {{&flag, "refused"}}},
        {"flag minus one", SQLiteValue::integer(-1), {{&flag, "refused"}}},
        {"choice", SQLiteValue::text("DELETED"), {{&state, "DELETED"}}},
        {"choice in lower case", SQLiteValue::text("deleted"), {{&state, "refused"}}},
    };
    for (const auto& each : cases) {
        const SqlRow row = storedRow(each.stored);
        for (const auto& [reader, expected] : each.outcomes) {
            SCOPED_TRACE(std::string(each.name) + " -> " + expected);
            EXPECT_EQ(outcome(*reader, row), expected);
        }
    }
}

TEST_F(SqlColumnReadersTest, RefuseAColumnTheRowLacksByItsName) {
    // The row holds a valid text under another name, so the refusal can only come from the missing
    // column.
    const SqlRow row = storedRow(SQLiteValue::text("x"));

    try {
        (void)readTextColumn(row, "other");
        FAIL() << "read a missing column";
    } catch (const SqlRecordError& error) {
        EXPECT_EQ(error.column(), "other");
    }
}

}  // namespace
}  // namespace quorla::persistence
