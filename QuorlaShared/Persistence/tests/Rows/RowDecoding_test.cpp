/*
 * Checks that fetchReadableRow, which decodes a row in place, gives the same answer as fetching
 * the row first and passing it to readableRowIfAny. Both run the same query on the same table,
 * each with its own collector, and the test compares the records, the reported rows and the
 * documents marked for rebuilding. Neither may go on to a second row when the first does not read.
 */
#include "Persistence/Rows/RowDecoding.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "RowDecoderChecks.h"
#include "RowFixtures.h"

namespace quorla::persistence {
namespace {

using testing::FixtureColumn;
using testing::integerValue;
using testing::kUserRow;
using testing::textValue;
using testing::withColumn;

using RowDecodingTest = testing::RowDecoderTest;

TEST_F(RowDecodingTest, ReadsTheFirstRowInPlaceAsFetched) {
    // An integer where the decoder wants text makes the id refused, while the other columns stay
    // good.
    const auto unreadable = withColumn(kUserRow, "id", integerValue(7));
    const auto other = withColumn(kUserRow, "id", textValue("u-2"));
    struct Case {
        std::string name;
        std::vector<std::vector<FixtureColumn>> rows;
        std::optional<std::string> expectedId;
        bool reported;
    };
    // The first row alone decides. With {unreadable, other} the result is empty and one report is
    // made, although u-2 would decode; with {other, unreadable} the bad row leaves no report.
    const std::vector<Case> cases = {
        {"no row", {}, std::nullopt, false},
        {"one readable row", {kUserRow}, "u-1", false},
        {"one row that does not read", {unreadable}, std::nullopt, true},
        {"two readable rows", {kUserRow, other}, "u-1", false},
        {"a row that does not read before a readable one", {unreadable, other}, std::nullopt, true},
        {"a readable row before one that does not read", {other, unreadable}, "u-2", false},
    };
    // Twice over, so the second round runs the kept statement again after each first run.
    for (int round = 0; round < 2; ++round) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            testing::createFixtureTable(connection, "users",
                                        {"id", "personal_workspace_id", "projection_version"});
            for (const auto& row : test.rows) {
                testing::insertFixtureColumns(connection, "users", row);
            }
            // Separate collectors keep the reports of the two ways apart; a shared one would hide
            // a report that one of them fails to make.
            SqlUnreadableRows inPlaceReports;
            SqlUnreadableRows fetchedReports;

            const auto inPlace = fetchReadableRow(connection, "SELECT * FROM users", {},
                                                  kUsersTable, inPlaceReports, decodeUserRow);
            const auto fetched = readableRowIfAny(connection.fetchOne("SELECT * FROM users"),
                                                  kUsersTable, fetchedReports, decodeUserRow);

            EXPECT_EQ(inPlace, fetched);
            // An empty result maps to nullopt, so "no row" and "a row that does not read" look
            // alike here; the report count below tells them apart.
            EXPECT_EQ(inPlace ? std::optional(inPlace->id) : std::nullopt, test.expectedId);
            EXPECT_EQ(inPlaceReports.rows(), fetchedReports.rows());
            EXPECT_EQ(inPlaceReports.takeDocumentsToRebuild(),
                      fetchedReports.takeDocumentsToRebuild());
            EXPECT_EQ(inPlaceReports.rows().size(), test.reported ? 1U : 0U);
        }
    }
}

}  // namespace
}  // namespace quorla::persistence
