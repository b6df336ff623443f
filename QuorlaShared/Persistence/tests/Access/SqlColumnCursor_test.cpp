#include "Persistence/Access/SqlColumnCursor.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace sql_column_cursor_test {

struct Decoded {
    std::int64_t number = 0;
    std::string word;
    std::optional<std::string> note;

    bool operator==(const Decoded&) const = default;
};

class SqlColumnCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.execute("CREATE TABLE t (number INTEGER, word TEXT, note TEXT)");
        connection.execute("INSERT INTO t VALUES (1, 'one', NULL), (2, 'two', 'second')");
    }

    // Decodes every row of `sql`, reading the columns in the order given, all through `positions`.
    std::vector<Decoded> decode(const std::string& sql, bool wordFirst = false) {
        std::vector<Decoded> decoded;
        connection.forEachRow(sql, {}, [&](SqlRow&& row) {
            SqlColumnCursor columns(row, positions);
            Decoded record;
            if (wordFirst) {
                record.word = columns.text("word");
            }
            record.number = columns.integer("number");
            if (!wordFirst) {
                record.word = columns.text("word");
            }
            record.note = columns.optionalText("note");
            decoded.push_back(std::move(record));
        });
        return decoded;
    }

    testing::TemporaryDatabaseFolder folder;
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
    SqlColumnPositions positions;
};

TEST_F(SqlColumnCursorTest, RowsOfEveryRunReadTheirOwnColumns) {
    const std::vector<Decoded> expected = {{1, "one", std::nullopt}, {2, "two", "second"}};
    // Another order of columns, an extra column in front, then the first statement again: each
    // run's rows share names that differ from the last run's.
    for (const std::string sql :
         {"SELECT * FROM t ORDER BY number", "SELECT note, word, number FROM t ORDER BY number",
          "SELECT 7 AS word2, number, note, word FROM t ORDER BY number",
          "SELECT * FROM t ORDER BY number"}) {
        EXPECT_EQ(decode(sql), expected) << sql;
        EXPECT_EQ(decode(sql, true), expected) << sql;
    }
}

TEST_F(SqlColumnCursorTest, RefusesAsTheReadersByNameDo) {
    const auto refusal = [this](const std::string& sql) -> std::optional<SqlRecordError> {
        try {
            decode(sql);
        } catch (const SqlRecordError& error) {
            return error;
        }
        return std::nullopt;
    };
    // Positions kept from a run with every column do not hide a column that is missing.
    ASSERT_EQ(decode("SELECT * FROM t").size(), 2U);
    EXPECT_EQ(refusal("SELECT number, note FROM t"), SqlRecordError::invalidColumn("word"));
    EXPECT_EQ(refusal("SELECT word AS number, word, note FROM t"),
              SqlRecordError::invalidColumn("number"));
    EXPECT_EQ(refusal("SELECT * FROM t"), std::nullopt);
}

}  // namespace sql_column_cursor_test
}  // namespace quorla::persistence
