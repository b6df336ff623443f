/*
 * Checks the JSON form of outbox rows and rejection records in both directions. The two row
 * builders return a fresh, valid row on each call, so a test can change one column and compare the
 * result with an untouched row. Rows carry raw column values and accept unexpected types, while
 * rejection records are typed and refuse them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Outbox/LocalRejectionRecords.h"

namespace quorla::local_db {
namespace {

using nlohmann::ordered_json;

LocalTaskOutboxRow outboxTaskRow() {
    return LocalTaskOutboxRow{.commandKind = SQLiteValue::text("SET_TASK_STATUS"),
                              .localOperationId = SQLiteValue::text("op-1"),
                              .sequence = SQLiteValue::integer(5),
                              .state = SQLiteValue::text("QUEUED"),
                              .taggedPayload = SQLiteValue::text("{}"),
                              .taskId = SQLiteValue::text("t-1"),
                              .workspaceId = SQLiteValue::text("w-1")};
}

LocalListOutboxRow outboxListRow() {
    return LocalListOutboxRow{.commandKind = SQLiteValue::text("RENAME_LIST"),
                              .listId = SQLiteValue::text("l-1"),
                              .localOperationId = SQLiteValue::text("op-2"),
                              .sequence = SQLiteValue::integer(6),
                              .state = SQLiteValue::text("IN_FLIGHT"),
                              .taggedPayload = SQLiteValue::blob({1}),
                              .workspaceId = SQLiteValue::text("w-1")};
}

// ordered_json keeps insertion order, so comparing dumped text pins the order of the fields as
// well as their values. The list row's payload is a blob holding the single byte 1, which is
// written as an object with the base64 text AQ==, whereas a text payload stays a plain string.
TEST(LocalOutboxRowsTest, WritesTheFieldsInOrderAndReadsThemBack) {
    const ordered_json task = outboxTaskRow();
    const ordered_json list = outboxListRow();

    EXPECT_EQ(task.dump(),
              R"({"commandKind":"SET_TASK_STATUS","localOperationId":"op-1","sequence":5,)"
              R"("state":"QUEUED","taggedPayload":"{}","taskId":"t-1","workspaceId":"w-1"})");
    EXPECT_EQ(list.dump(),
              R"({"commandKind":"RENAME_LIST","listId":"l-1","localOperationId":"op-2",)"
              R"("sequence":6,"state":"IN_FLIGHT","taggedPayload":{"blob":"AQ=="},)"
              R"("workspaceId":"w-1"})");
    EXPECT_EQ(task.get<LocalTaskOutboxRow>(), outboxTaskRow());
    EXPECT_EQ(list.get<LocalListOutboxRow>(), outboxListRow());
}

// Every column is an SQLiteValue, so reading a row does not judge its types. A null in each
// column, or the integer 3 where a state name is usual, must survive the round trip unchanged.
TEST(LocalOutboxRowsTest, HoldsAnyColumnValueUntilDecoding) {
    const LocalTaskOutboxRow nulls{.commandKind = SQLiteValue::null(),
                                   .localOperationId = SQLiteValue::null(),
                                   .sequence = SQLiteValue::null(),
                                   .state = SQLiteValue::null(),
                                   .taggedPayload = SQLiteValue::null(),
                                   .taskId = SQLiteValue::null(),
                                   .workspaceId = SQLiteValue::null()};
    LocalTaskOutboxRow numericState = outboxTaskRow();
    numericState.state = SQLiteValue::integer(3);

    EXPECT_EQ(ordered_json(nulls).get<LocalTaskOutboxRow>(), nulls);
    EXPECT_EQ(ordered_json(numericState).get<LocalTaskOutboxRow>(), numericState);
}

TEST(LocalOutboxRowsTest, ASequenceStoredAsRealDiffersFromTheSameInteger) {
    LocalTaskOutboxRow real = outboxTaskRow();
    real.sequence = SQLiteValue::real(5.0);

    // Both sequences equal five as numbers, but row equality also looks at the storage class.
    EXPECT_NE(real, outboxTaskRow());
    // The JSON form keeps numbers, not storage classes: a whole real reads back as an integer.
    EXPECT_EQ(ordered_json(real).get<LocalTaskOutboxRow>(), outboxTaskRow());
}

// A missing key raises out_of_range instead of turning into a null column, so an absent column
// cannot be mistaken for a stored null. An unknown key is dropped without an error.
TEST(LocalOutboxRowsTest, ReadingRequiresEveryKeyAndIgnoresOthers) {
    ordered_json withoutTask = outboxTaskRow();
    withoutTask.erase("taskId");
    ordered_json listWithExtra = outboxListRow();
    listWithExtra["extra"] = true;

    EXPECT_THROW((void)withoutTask.get<LocalTaskOutboxRow>(), nlohmann::json::out_of_range);
    EXPECT_EQ(listWithExtra.get<LocalListOutboxRow>(), outboxListRow());
}

// Times are written as floating-point numbers, so a fraction such as .5 is kept and a whole time
// still gets a trailing .0. The final comparisons go through dumped text, which shows that nothing
// is lost in printing and parsing.
TEST(LocalRejectionRecordsTest, WriteFieldsInOrderWithTheReasonCodeAndReadBack) {
    const LocalTaskRejectionRecord task{.localOperationId = "op-1",
                                        .reason = sync::MutationRejectionReason::task_not_found,
                                        .rejectedAtMilliseconds = 1700000000000.5,
                                        .taskId = "t-1",
                                        .workspaceId = "w-1"};
    const LocalListRejectionRecord list{.listId = "l-1",
                                        .localOperationId = "op-2",
                                        .reason = sync::ListMutationRejectionReason::listNotFound,
                                        .rejectedAtMilliseconds = 1700000000000,
                                        .workspaceId = "w-1"};

    EXPECT_EQ(ordered_json(task).dump(),
              R"({"localOperationId":"op-1","reason":"TASK_NOT_FOUND",)"
              R"("rejectedAtMilliseconds":1700000000000.5,"taskId":"t-1","workspaceId":"w-1"})");
    EXPECT_EQ(ordered_json(list).dump(),
              R"({"listId":"l-1","localOperationId":"op-2","reason":"LIST_NOT_FOUND",)"
              R"("rejectedAtMilliseconds":1700000000000.0,"workspaceId":"w-1"})");
    EXPECT_EQ(ordered_json::parse(ordered_json(task).dump()).get<LocalTaskRejectionRecord>(), task);
    EXPECT_EQ(ordered_json::parse(ordered_json(list).dump()).get<LocalListRejectionRecord>(), list);
}

TEST(LocalRejectionRecordsTest, ReadingRefusesAMissingKeyAnUnknownReasonOrAWrongType) {
    const ordered_json valid = ordered_json::parse(
        R"({"listId":"l-1","localOperationId":"op-2","reason":"LIST_NOT_FOUND",)"
        R"("rejectedAtMilliseconds":1,"workspaceId":"w-1"})");
    // The unchanged record must read first; otherwise the refusals below could come from a bad
    // sample and prove nothing.
    ASSERT_NO_THROW((void)valid.get<LocalListRejectionRecord>());
    // Drops one key at a time from a new copy, so each of the five is shown to be required on its
    // own.
    for (const auto& item : valid.items()) {
        SCOPED_TRACE(item.key());
        ordered_json missing = valid;
        missing.erase(item.key());
        EXPECT_THROW((void)missing.get<LocalListRejectionRecord>(), nlohmann::json::exception);
    }
    ordered_json unknownReason = valid;
    // This code is valid for a task rejection, as the test above shows, but the list reasons do
    // not include it.
    unknownReason["reason"] = "TASK_NOT_FOUND";
    ordered_json textTime = valid;
    // The text "1" is not converted to a number, although the number 1 is accepted in the valid
    // sample.
    textTime["rejectedAtMilliseconds"] = "1";

    EXPECT_THROW((void)unknownReason.get<LocalListRejectionRecord>(), nlohmann::json::exception);
    EXPECT_THROW((void)textTime.get<LocalListRejectionRecord>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::local_db
