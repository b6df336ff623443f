/*
 * Checks the decoders of sync cursors, stored raw documents and pending attachment cache
 * evictions. A test plants a row in a fixture table, decodes it, and compares either the record or
 * the column named in the refusal. Where a row has several faults, the column named shows which
 * check comes first, so the order of checks is part of what is tested. Raw documents are also
 * decoded in place and must give the same outcome as the fetched row. The last test reads
 * evictions through the query that sorts them and skips bad ones.
 */
#include "Persistence/Rows/SyncRowDecoders.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/DomainError.h"
#include "RowDecoderChecks.h"
#include "RowFixtures.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRawDocumentRecord;
using local_db::LocalSyncEntityKind;
using local_db::LocalSyncFailureRecord;
using local_db::LocalSyncRecordState;
using local_db::SQLiteValue;
using testing::FixtureColumn;
using testing::integerValue;
using testing::kRawDocumentRow;
using testing::kSyncCursorRow;
using testing::textValue;
using testing::withColumn;

// The record that kRawDocumentRow must decode to; change the two together.
const LocalRawDocumentRecord kRawDocument = {
    .documentId = "t-1",
    .documentPath = "workspaces/w-1/tasks/t-1",
    .entityKind = LocalSyncEntityKind::task,
    .receivedAtMilliseconds = 1700000000123,
    .recordState = LocalSyncRecordState::deleted,
    .taggedPayload = "{\"type\":\"map\",\"value\":[]}",
    .updatedAtNanoseconds = 7,
    .updatedAtSeconds = 1700000000,
    .workspaceId = "w-1",
};

// Nulls both columns, because the two together mean a missing update time. A null in one of them
// is a refused column instead.
std::vector<FixtureColumn> withoutUpdateTime(std::vector<FixtureColumn> row) {
    row = withColumn(std::move(row), "updated_at_nanoseconds", SQLiteValue::null());
    return withColumn(std::move(row), "updated_at_seconds", SQLiteValue::null());
}

using SyncRowDecodersTest = testing::RowDecoderTest;

TEST_F(SyncRowDecodersTest, DecodeASyncCursorRowAndCheckItsColumnsInOrder) {
    EXPECT_EQ(decodeSyncCursorRow(plant("sync_cursors", kSyncCursorRow)),
              (local_db::LocalSyncCursorRecord{.collection = sync::SyncCollection::tasks,
                                               .documentId = "t-9",
                                               .initialSyncCompleted = true,
                                               .updatedAtNanoseconds = 5,
                                               .updatedAtSeconds = 1700000000,
                                               .workspaceId = "w-1"}));
    expectEveryColumnCheckedInOrder("sync_cursors", kSyncCursorRow, decodeSyncCursorRow);
    // Names match by exact case: the fixture's "TASKS" decodes, while a lower-case "lists" is
    // refused.
    expectRefused(
        decodeSyncCursorRow,
        plant("sync_cursors", withColumn(kSyncCursorRow, "collection", textValue("lists"))),
        "collection");
}

TEST_F(SyncRowDecodersTest, DecodeAStoredDocumentAndCheckItsColumnsInOrder) {
    EXPECT_EQ(decodeRawDocumentRow(plant("firestore_raw_documents", kRawDocumentRow)),
              local_db::LocalRawDocumentReadResult{kRawDocument});
    const auto decode = [](const SqlRow& row) { return decodeRawDocumentRow(row); };
    struct Case {
        const char* column;
        SQLiteValue stored;
    };
    // Each case spoils one column of a good row. A single null update column is refused under its
    // own name, and a real is refused even when it holds a whole number such as 1700000000.0.
    // USER_CONFIG is refused as a kind, just like the lower-case "task".
    const Case cases[] = {
        {"entity_kind", textValue("USER_CONFIG")},
        {"entity_kind", textValue("task")},
        {"record_state", textValue("GONE")},
        {"updated_at_nanoseconds", SQLiteValue::null()},
        {"updated_at_seconds", SQLiteValue::null()},
        {"updated_at_seconds", SQLiteValue::real(1700000000.0)},
        {"tagged_payload", SQLiteValue::null()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.column) + " refused");
        expectRefused(
            decode,
            plant("firestore_raw_documents", withColumn(kRawDocumentRow, each.column, each.stored)),
            each.column);
    }
}

TEST_F(SyncRowDecodersTest, CheckANonNullUpdateColumnBeforeTheOtherColumns) {
    // Only one update column is null; the other, a real, is refused before the spoilt identifier.
    auto row = withColumn(kRawDocumentRow, "updated_at_nanoseconds", SQLiteValue::null());
    row = withColumn(std::move(row), "updated_at_seconds", SQLiteValue::real(1.0));
    row = withColumn(std::move(row), "document_id", integerValue(1));

    // Three columns are bad here. The null in updated_at_nanoseconds would be refused if it were
    // the sole fault, but the real in updated_at_seconds is named ahead of both it and
    // document_id.
    expectRefused(decodeRawDocumentRow, plant("firestore_raw_documents", row),
                  "updated_at_seconds");
}

TEST_F(SyncRowDecodersTest, TurnADocumentWithoutUpdateTimeIntoAFailure) {
    // The failure time is the document's receipt time, 1700000000123, and not the time of
    // decoding, so decoding the same row again gives an equal record.
    const auto expected = local_db::LocalRawDocumentReadResult{LocalSyncFailureRecord{
        .documentId = "t-1",
        .documentPath = "workspaces/w-1/tasks/t-1",
        .entityKind = LocalSyncEntityKind::task,
        .errorCode = "INVALID_RAW_DOCUMENT",
        .failedAtMilliseconds = 1700000000123,
        .projectionVersion = 1,
        .workspaceId = "w-1",
    }};
    struct Case {
        const char* name;
        const char* column;
        SQLiteValue stored;
    };
    // The failure record carries neither payload nor state, so damage to them must not turn it
    // into a refusal. The first case writes back the id already there, which lets the untouched
    // row run through the same loop.
    const Case cases[] = {
        {"as stored", "document_id", textValue("t-1")},
        {"without payload", "tagged_payload", SQLiteValue::null()},
        {"with an unknown state", "record_state", integerValue(3)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto row =
            plant("firestore_raw_documents",
                  withColumn(withoutUpdateTime(kRawDocumentRow), each.column, each.stored));

        EXPECT_EQ(decodeRawDocumentRow(row), expected);
    }
    // Kind, receipt time and workspace do go into the failure record, so they are still checked
    // when the update time is missing.
    const auto damaged = withoutUpdateTime(kRawDocumentRow);
    const auto decode = [](const SqlRow& row) { return decodeRawDocumentRow(row); };
    expectRefused(decode,
                  plant("firestore_raw_documents",
                        withColumn(damaged, "entity_kind", textValue("USER_CONFIG"))),
                  "entity_kind");
    expectRefused(decode,
                  plant("firestore_raw_documents",
                        withColumn(damaged, "received_at_milliseconds", SQLiteValue::real(1.0))),
                  "received_at_milliseconds");
    expectRefused(
        decode,
        plant("firestore_raw_documents", withColumn(damaged, "workspace_id", integerValue(1))),
        "workspace_id");
}

// What a decoding made of a row: its record, or the column it refused.
struct RawDocumentOutcome {
    std::optional<local_db::LocalRawDocumentReadResult> record;
    std::optional<SqlRecordError> refusal;

    bool operator==(const RawDocumentOutcome&) const = default;
};

// The row type is a parameter so that one function serves both the fetched SqlRow and the
// SqlStatementRow of a running statement.
template <class Row, class Decode>
RawDocumentOutcome outcomeOf(const Decode& decode, const Row& row) {
    // Any exception other than SqlRecordError passes through and fails the test instead of being
    // taken for an outcome.
    try {
        return {.record = decode(row), .refusal = std::nullopt};
    } catch (const SqlRecordError& error) {
        return {.record = std::nullopt, .refusal = error};
    }
}

// The decoding in place must keep every answer of the fetched one: its record, its failure for a
// document without update time, and the column each damage is refused by, in the same order.
TEST_F(SyncRowDecodersTest, DecodeAStoredDocumentInPlaceAsFetched) {
    struct Case {
        const char* name;
        std::vector<FixtureColumn> row;
    };
    const auto oneNullUpdateColumn =
        withColumn(kRawDocumentRow, "updated_at_nanoseconds", SQLiteValue::null());
    // Rows with two faults are the telling ones, since they show which check runs first. With a
    // real updated_at_nanoseconds and an integer document_id, for example, both decoders must name
    // the same column.
    const std::vector<Case> cases = {
        {"as stored", kRawDocumentRow},
        {"without update time", withoutUpdateTime(kRawDocumentRow)},
        {"without update time or kind",
         withColumn(withoutUpdateTime(kRawDocumentRow), "entity_kind", textValue("USER_CONFIG"))},
        {"with one null update column", oneNullUpdateColumn},
        {"with one null update column and a real one",
         withColumn(oneNullUpdateColumn, "updated_at_seconds", SQLiteValue::real(1.0))},
        {"with a real update time and a spoilt identifier",
         withColumn(withColumn(kRawDocumentRow, "updated_at_nanoseconds", SQLiteValue::real(1.0)),
                    "document_id", integerValue(1))},
        {"with an unknown state", withColumn(kRawDocumentRow, "record_state", textValue("GONE"))},
        {"without payload", withColumn(kRawDocumentRow, "tagged_payload", SQLiteValue::null())},
        {"with a numeric workspace", withColumn(kRawDocumentRow, "workspace_id", integerValue(1))},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Planting also leaves the row in the table, where the statement below reads it again, so
        // both decoders see the same stored values.
        const SqlRow fetched = plant("firestore_raw_documents", each.row);
        std::vector<RawDocumentOutcome> inPlace;
        // The row is decoded within the callback, while the statement still stands on it. A
        // refusal becomes a value there, so it does not unwind through the running statement.
        connection.forEachStatementRow(
            "SELECT * FROM firestore_raw_documents", {}, [&](const SqlStatementRow& row) {
                inPlace.push_back(outcomeOf(decodeRawDocumentRowInPlace, row));
            });

        // One row shows that planting replaced the table of the previous case; it also makes the
        // index below valid.
        ASSERT_EQ(inPlace.size(), 1U);
        EXPECT_TRUE(inPlace[0] == outcomeOf(decodeRawDocumentRow, fetched));
    }
}

// Plants eviction rows from four loose values, so a case can put a wrong type into any column. The
// decoder takes the expected workspace besides the row and compares the two.
class EvictionRowsTest : public testing::RowDecoderTest {
protected:
    const domain::WorkspaceId workspace{"w-1"};
    // An id that domain::AttachmentId accepts, in contrast to "short" and "bad" in the tests
    // below.
    static constexpr char kAttachmentId[] = "AAAAAAAAAAAAAAAAAAAAAA";

    SqlRow evictionRow(SQLiteValue workspaceId, SQLiteValue generation, SQLiteValue kind,
                       SQLiteValue attachmentId) {
        return plant("pending_attachment_cache_evictions",
                     {{"workspace_id", std::move(workspaceId)},
                      {"generation", std::move(generation)},
                      {"kind", std::move(kind)},
                      {"attachment_id", std::move(attachmentId)}});
    }
};

// Covers both ends of the generation range: a reconcile at 0 and an attachment at
// 9007199254740991, which is 2^53 - 1.
TEST_F(EvictionRowsTest, DecodeBothKinds) {
    const local_db::LocalAttachmentCacheEvictionRecord reconcile = {
        local_db::WorkspaceCacheReconcile{.generation = 0, .workspaceId = workspace}};
    const local_db::LocalAttachmentCacheEvictionRecord attachment = {
        local_db::AttachmentCacheEviction{.attachmentId = domain::AttachmentId{kAttachmentId},
                                          .generation = 9007199254740991,
                                          .workspaceId = workspace}};

    EXPECT_EQ(decodeAttachmentCacheEvictionRow(
                  evictionRow(textValue("w-1"), integerValue(0), textValue("WORKSPACE_RECONCILE"),
                              SQLiteValue::null()),
                  workspace),
              reconcile);
    EXPECT_EQ(decodeAttachmentCacheEvictionRow(
                  evictionRow(textValue("w-1"), integerValue(9007199254740991),
                              textValue("ATTACHMENT"), textValue(kAttachmentId)),
                  workspace),
              attachment);
}

// The column named is not always the one at fault. A workspace other than the expected one is text
// and so passes the workspace_id check, but is then refused under generation, together with -1 and
// 2^53. An unknown kind is refused under attachment_id, as is a kind that does not go with its id
// or generation.
TEST_F(EvictionRowsTest, RefuseRowsBreakingTheirRulesByColumn) {
    const auto null = SQLiteValue::null();
    const auto decode = [this](const SqlRow& row) {
        return decodeAttachmentCacheEvictionRow(row, workspace);
    };
    struct Case {
        const char* name;
        SqlRow row;
        const char* column;
    };
    // The rows are planted one after another while this array is built, each replacing the table
    // of the one before, so a row must keep its values after its table is gone.
    const Case cases[] = {
        {"workspace not text",
         evictionRow(integerValue(1), integerValue(1), textValue("ATTACHMENT"), null),
         "workspace_id"},
        {"generation a real",
         evictionRow(textValue("w-1"), SQLiteValue::real(1.0), textValue("WORKSPACE_RECONCILE"),
                     null),
         "generation"},
        {"another workspace",
         evictionRow(textValue("w-2"), integerValue(1), textValue("WORKSPACE_RECONCILE"), null),
         "generation"},
        {"workspace of other bytes",
         evictionRow(textValue("W-1"), integerValue(1), textValue("WORKSPACE_RECONCILE"), null),
         "generation"},
        {"generation -1",
         evictionRow(textValue("w-1"), integerValue(-1), textValue("WORKSPACE_RECONCILE"), null),
         "generation"},
        {"generation 2^53",
         evictionRow(textValue("w-1"), integerValue(9007199254740992),
                     textValue("WORKSPACE_RECONCILE"), null),
         "generation"},
        {"kind null", evictionRow(textValue("w-1"), integerValue(1), null, null), "kind"},
        {"attachment id a blob",
         evictionRow(textValue("w-1"), integerValue(1), textValue("ATTACHMENT"),
                     SQLiteValue::blob({0x41})),
         "attachment_id"},
        {"attachment at generation 0",
         evictionRow(textValue("w-1"), integerValue(0), textValue("ATTACHMENT"),
                     textValue(kAttachmentId)),
         "attachment_id"},
        {"attachment without id",
         evictionRow(textValue("w-1"), integerValue(1), textValue("ATTACHMENT"), null),
         "attachment_id"},
        {"reconcile with an id",
         evictionRow(textValue("w-1"), integerValue(1), textValue("WORKSPACE_RECONCILE"),
                     textValue(kAttachmentId)),
         "attachment_id"},
        {"unknown kind", evictionRow(textValue("w-1"), integerValue(1), textValue("OTHER"), null),
         "attachment_id"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        expectRefused(decode, each.row, each.column);
    }
}

// An id that is text but malformed passes the column checks and fails when the identifier is
// built. The error is then a DomainError and not a SqlRecordError, so a caller that skips bad rows
// has to handle both.
TEST_F(EvictionRowsTest, ThrowTheIdentifierRuleOfABadAttachmentId) {
    const auto row =
        evictionRow(textValue("w-1"), integerValue(1), textValue("ATTACHMENT"), textValue("short"));

    try {
        (void)decodeAttachmentCacheEvictionRow(row, workspace);
        // Reached when nothing is thrown; without it, a decoder that accepts the id would pass the
        // test.
        FAIL() << "decoded a bad attachment id";
    } catch (const domain::DomainError& error) {
        EXPECT_EQ(error.code, "ATTACHMENT_ID_INVALID");
    }
}

TEST_F(EvictionRowsTest, ReadTheWorkspacesRowsByGenerationAndSkipBadOnes) {
    testing::createFixtureTable(connection, "pending_attachment_cache_evictions",
                                {"workspace_id", "generation", "kind", "attachment_id"});
    const auto insert = [this](const char* workspaceId, std::int64_t generation,
                               SQLiteValue attachmentId) {
        // The kind follows from the id, null meaning a reconcile, so the rows inserted here pair
        // the two as the decoder demands.
        const bool reconcile = std::holds_alternative<local_db::SQLiteNull>(attachmentId.value);
        // The values are positional and must keep the order of the column names given to
        // createFixtureTable.
        testing::insertFixtureRow(
            connection, "pending_attachment_cache_evictions",
            {SQLiteValue::text(workspaceId), SQLiteValue::integer(generation),
             SQLiteValue::text(reconcile ? "WORKSPACE_RECONCILE" : "ATTACHMENT"), attachmentId});
    };
    // Generation 3 goes in before 0, with another workspace's row in between, so neither insertion
    // order nor an unfiltered read gives the expected 0, 3.
    insert("w-1", 3, textValue(kAttachmentId));
    insert("w-2", 1, SQLiteValue::null());
    insert("w-1", 0, SQLiteValue::null());

    SqlUnreadableRows unreadable;
    const auto records = readPendingAttachmentCacheEvictionRows(connection, workspace, unreadable);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].generation(), 0);
    EXPECT_EQ(records[1].generation(), 3);
    // The row of w-2 is left out by the query and not by the decoder, which would have refused it
    // and caused a report.
    EXPECT_TRUE(unreadable.rows().empty());
    // The bad row lies between good ones: generations 0, 3, 5 and 7 must give 0, 3 and 7, which
    // shows that reading goes on behind the refused row.
    insert("w-1", 5, textValue("bad"));
    insert("w-1", 7, textValue(kAttachmentId));
    const auto withBadRow =
        readPendingAttachmentCacheEvictionRows(connection, workspace, unreadable);
    ASSERT_EQ(withBadRow.size(), 3u);
    EXPECT_EQ(withBadRow[2].generation(), 7);
    // The collector was empty after the first read, so this entry comes from the second. The
    // reason is the code of the DomainError, and the key names the row by workspace and
    // generation, since its attachment id is the part that can't be read.
    EXPECT_EQ(
        unreadable.rows(),
        (std::vector<local_db::LocalUnreadableRow>{{.table = "pending_attachment_cache_evictions",
                                                    .key = "workspace_id 'w-1', generation 5",
                                                    .reason = "ATTACHMENT_ID_INVALID"}}));
}

}  // namespace
}  // namespace quorla::persistence
