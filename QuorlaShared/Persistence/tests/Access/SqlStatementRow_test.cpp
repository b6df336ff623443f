/*
 * Checks that reading a row in place, while its statement stands on it, gives the same answers as
 * reading the row once it has been fetched. One table of stored values is crossed with one table
 * of typed reads, and each outcome, including a refusal, is turned into text so that both sides
 * can be compared. The fixture keeps exactly one row in the table, so each callback runs once.
 * Results are copied into variables outside the callback and checked after the statement ends.
 */
#include "Persistence/Access/SqlStatementRow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// What a read made of the value, or the column error it threw, as text.
template <class Read>
std::string outcome(const Read& read) {
    try {
        return read();
    } catch (const SqlRecordError& error) {
        // Keeps the expected refusal, an invalid column named "value", apart from any other record
        // error. A reader that blames the wrong column then differs from one that blames the right
        // one.
        return error == SqlRecordError::invalidColumn("value") ? "refused" : "other error";
    }
}

// The "text " prefix keeps an empty text apart from a missing one: they give "text " and "none".
std::string shown(const std::optional<std::string>& text) {
    return text ? "text " + *text : "none";
}

std::string shown(const std::optional<std::int64_t>& number) {
    return number ? std::to_string(*number) : "none";
}

// The typed reads by position on the row in place, each beside the reader by name that the
// fetched row of the same statement answers to.
struct Read {
    std::string name;
    std::function<std::string(const SqlStatementRow&)> inPlace;
    std::function<std::string(const SqlRow&)> fetched;
};

// Each in-place read looks up the position first and passes the name as well, since a refusal has
// to name the column. Both lambdas of an entry must format their result alike, or equal reads
// would compare as different.
const std::vector<Read> kReads = {
    {"text", [](const SqlStatementRow& row) { return row.text(row.position("value"), "value"); },
     [](const SqlRow& row) { return readTextColumn(row, "value"); }},
    {"optional text",
     [](const SqlStatementRow& row) {
         return shown(row.optionalText(row.position("value"), "value"));
     },
     [](const SqlRow& row) { return shown(readOptionalTextColumn(row, "value")); }},
    {"integer",
     [](const SqlStatementRow& row) {
         return std::to_string(row.integer(row.position("value"), "value"));
     },
     [](const SqlRow& row) { return std::to_string(readIntegerColumn(row, "value")); }},
    {"optional integer",
     [](const SqlStatementRow& row) {
         return shown(row.optionalInteger(row.position("value"), "value"));
     },
     [](const SqlRow& row) { return shown(readOptionalIntegerColumn(row, "value")); }},
    {"flag",
     [](const SqlStatementRow& row) {
         return std::string(row.flag(row.position("value"), "value") ? "true" : "false");
     },
     [](const SqlRow& row) {
         return std::string(readFlagColumn(row, "value") ? "true" : "false");
     }},
};

// The name serves only to identify the value in a failure's trace.
struct StoredValue {
    std::string name;
    SQLiteValue value;
};

// Every storage class, the edges of flags, and texts a copy could cut short or change.
const std::vector<StoredValue> kStoredValues = {
    {"integer 0", SQLiteValue::integer(0)},
    {"integer 1", SQLiteValue::integer(1)},
    {"integer 2", SQLiteValue::integer(2)},
    {"integer -1", SQLiteValue::integer(-1)},
    {"largest integer", SQLiteValue::integer(INT64_MAX)},
    {"real 1.0", SQLiteValue::real(1.0)},
    {"real 0.5", SQLiteValue::real(0.5)},
    {"empty text", SQLiteValue::text("")},
    {"text of a number", SQLiteValue::text("7")},
    {"text", SQLiteValue::text("Ｔａｓｋ タイトル")},
    {"text with a NUL inside", SQLiteValue::text(std::string("a\0b", 3))},
    {"text not in UTF-8", SQLiteValue::text("\xff\xfe{\"r\":")},
    {"large text", SQLiteValue::text(std::string(1 << 20, 'x') + "end")},
    {"empty blob", SQLiteValue::blob({})},
    {"blob", SQLiteValue::blob({0x00, 0x31})},
    {"null", SQLiteValue::null()},
};

class SqlStatementRowTest : public ::testing::Test {
protected:
    // Neither column has a declared type, so a value keeps its storage class. "value" comes
    // second, which is why the tests read index 1 and why a read that ignored its position would
    // hit "other".
    void SetUp() override { connection.execute("CREATE TABLE raw (other, value)"); }

    // Empties the table first, so that SELECT without a WHERE finds just this one row.
    void store(const SQLiteValue& value) {
        connection.execute("DELETE FROM raw");
        connection.execute("INSERT INTO raw (other, value) VALUES (1, ?)", {value});
    }

    testing::TemporaryDatabaseFolder folder;
    SqlConnection connection{folder.file(), 5000, SqlConnectionAccess::readWrite};
};

TEST_F(SqlStatementRowTest, ReadsAsTheReadersOfTheFetchedRow) {
    for (const StoredValue& stored : kStoredValues) {
        store(stored.value);
        const SqlRow fetched = *connection.fetchOne("SELECT * FROM raw");
        for (const Read& read : kReads) {
            SCOPED_TRACE(stored.name + ", " + read.name);
            // Stays empty if the callback never runs, which the ASSERT below tells apart from a
            // refused read.
            std::optional<std::string> inPlace;
            // Every read twice on one row: a first read must leave the value as stored.
            connection.forEachStatementRow("SELECT * FROM raw", {},
                                           [&](const SqlStatementRow& row) {
                                               (void)outcome([&] { return read.inPlace(row); });
                                               // Overwrites nothing but an empty result: the
                                               // outcome of the first read is discarded, and this
                                               // second one is what gets compared.
                                               inPlace = outcome([&] { return read.inPlace(row); });
                                           });

            ASSERT_TRUE(inPlace.has_value());
            EXPECT_EQ(*inPlace, outcome([&] { return read.fetched(fetched); }));
        }
    }
}

TEST_F(SqlStatementRowTest, MakesTheRowThatForEachRowHandsOver) {
    for (const StoredValue& stored : kStoredValues) {
        SCOPED_TRACE(stored.name);
        store(stored.value);
        std::vector<SqlRow> handed;
        // The callback receives the row as an rvalue and may move it into a container that
        // outlives the run.
        connection.forEachRow("SELECT * FROM raw", {},
                              [&](SqlRow&& row) { handed.push_back(std::move(row)); });
        std::vector<SqlRow> made;
        // After a typed read of the value, so a read that converted it in place would show here.
        connection.forEachStatementRow("SELECT * FROM raw", {}, [&](const SqlStatementRow& row) {
            (void)outcome([&] { return row.text(row.position("value"), "value"); });
            // The made row is used after the statement has ended, so it must hold its own copies
            // of the values.
            made.push_back(row.toRow());
        });

        // Both sizes are asserted before index 0 is used, since a missing row would otherwise be
        // read out of bounds.
        ASSERT_EQ(handed.size(), 1U);
        ASSERT_EQ(made.size(), 1U);
        EXPECT_EQ(made[0].columnNames(), handed[0].columnNames());
        EXPECT_EQ(made[0].values(), handed[0].values());
        // Comparing the two rows with each other would miss a change made to both, so one is also
        // held against the value that was stored.
        EXPECT_EQ(made[0].values().at(1), stored.value);
    }
}

// The reads that copy no text must answer as the row that forEachRow hands over: a value
// compares equal only in its own storage class, and a text reads in place only as a text.
TEST_F(SqlStatementRowTest, ComparesAndReadsInPlaceAsTheHandedOverRow) {
    for (const StoredValue& stored : kStoredValues) {
        store(stored.value);
        // Copied out, because the fetched row is a temporary that ends with this statement.
        const SQLiteValue handed = connection.fetchOne("SELECT * FROM raw")->values().at(1);
        // Sixteen values against sixteen give 256 pairs. Integer 1 must not hold real 1.0, nor
        // empty text an empty blob, while null does hold null, unlike SQL's = operator.
        for (const StoredValue& other : kStoredValues) {
            SCOPED_TRACE(stored.name + " against " + other.name);
            std::optional<bool> holds;
            connection.forEachStatementRow(
                "SELECT * FROM raw", {}, [&](const SqlStatementRow& row) {
                    holds = row.holds(row.position("value"), other.value);
                });

            ASSERT_TRUE(holds.has_value());
            EXPECT_EQ(*holds, handed == other.value);
        }
        SCOPED_TRACE(stored.name);
        std::optional<SQLiteValue> value;
        std::optional<std::string> inPlace;
        connection.forEachStatementRow("SELECT * FROM raw", {}, [&](const SqlStatementRow& row) {
            value = row.value(row.position("value"));
            // Yields a text only for a value stored as text. It is copied into a string here
            // because the check comes after the statement has moved on.
            if (const auto text = row.textInPlace(row.position("value"))) {
                inPlace = std::string(*text);
            }
        });

        EXPECT_EQ(value, handed);
        // For numbers, blobs and null both sides must be empty; text "7" gives "7" but integer 1
        // gives nothing.
        EXPECT_EQ(inPlace, handed.text());
    }
}

TEST_F(SqlStatementRowTest, RefusesAColumnTheRowLacks) {
    store(SQLiteValue::integer(1));
    std::optional<std::string> refusal;
    // The query leaves out "value", so the lookup by name has to throw rather than return some
    // position.
    connection.forEachStatementRow("SELECT other FROM raw", {}, [&](const SqlStatementRow& row) {
        try {
            (void)row.position("value");
        } catch (const SqlRecordError& error) {
            // Caught inside the callback and kept as text; with no exception the optional stays
            // empty and the check fails.
            refusal = error == SqlRecordError::invalidColumn("value") ? "value" : "other";
        }
    });

    EXPECT_EQ(refusal, "value");
}

}  // namespace
}  // namespace quorla::persistence
