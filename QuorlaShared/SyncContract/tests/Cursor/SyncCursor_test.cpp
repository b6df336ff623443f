/*
 * Pins the raw texts of SyncCollection, and the JSON form and equality of SyncCursor and
 * CreateSyncCursorInput. One constant sample serves the writing, missing-key and field checks,
 * with a single key or field changed at a time. Reading is held to required keys and known
 * collection texts, but not to a usable document id.
 */
#include "SyncContract/Cursor/SyncCursor.h"

#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::sync {
namespace {

using domain::Instant;
using domain::WorkspaceId;
using domain::testing::vary;
using nlohmann::ordered_json;

// Seconds and nanoseconds differ so that swapping them would show in the written text. The tests
// share this value, so changing it also means changing the expected JSON below.
const SyncCursor kSyncCursorSample{.collection = SyncCollection::tasks,
                                   .documentId = SyncDocumentId{"doc-1"},
                                   .updatedAt = Instant{.seconds = 10, .nanoseconds = 5},
                                   .workspaceId = WorkspaceId{"ws-1"}};

TEST(SyncCursorTest, CollectionsMatchTheirUpperCaseRawValuesExactly) {
    EXPECT_EQ(kAllSyncCollections,
              (std::array{SyncCollection::lists, SyncCollection::tasks, SyncCollection::comments}));
    EXPECT_EQ(domain::fromRawValue<SyncCollection>("COMMENTS"), SyncCollection::comments);
    // Near misses in letter case, a leading space and an empty text: matching neither trims nor
    // folds case. The same bad text gives an empty optional from fromRawValue but an exception
    // when read from JSON.
    for (const char* text : {"lists", "Lists", " LISTS", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(domain::fromRawValue<SyncCollection>(text), std::nullopt);
        EXPECT_THROW((void)ordered_json(text).get<SyncCollection>(), ordered_json::type_error);
    }
}

TEST(SyncCursorTest, CodesItsKeysInOrderAndReadsAnEmptyDocumentIdUnchecked) {
    // Comparing the dumped text, not the JSON value, is what fixes the key order.
    EXPECT_EQ(
        ordered_json(kSyncCursorSample).dump(),
        R"({"collection":"TASKS","documentId":"doc-1","updatedAt":{"seconds":10,"nanoseconds":5},"workspaceId":"ws-1"})");

    // The plain reader accepts the empty document id that createSyncCursor refuses with
    // "EMPTY_SYNC_DOCUMENT_ID", so code that reads a cursor from JSON cannot count on a non-empty
    // id.
    const auto read =
        ordered_json::parse(
            R"({"collection":"LISTS","documentId":"","updatedAt":{"seconds":1,"nanoseconds":0},"workspaceId":""})")
            .get<SyncCursor>();

    EXPECT_EQ(read, (SyncCursor{.collection = SyncCollection::lists,
                                .documentId = SyncDocumentId{""},
                                .updatedAt = Instant{.seconds = 1, .nanoseconds = 0},
                                .workspaceId = WorkspaceId{""}}));
}

TEST(SyncCursorTest, ReadingRequiresEveryKey) {
    for (const char* key : {"collection", "documentId", "updatedAt", "workspaceId"}) {
        SCOPED_TRACE(key);
        // Coded afresh from the sample in each round, so exactly one key is missing at a time.
        ordered_json json = kSyncCursorSample;
        json.erase(key);

        // out_of_range is the library's error for an absent key, as opposed to type_error for a
        // key of the wrong type. The same object serves both types because they use the same four
        // keys.
        EXPECT_THROW((void)json.get<SyncCursor>(), ordered_json::out_of_range);
        EXPECT_THROW((void)json.get<CreateSyncCursorInput>(), ordered_json::out_of_range);
    }
}

TEST(SyncCursorTest, EveryFieldCountsInEqualityAndCoding) {
    // Each variation gives the JSON key, the member and a value unlike the sample's. The instant
    // changes by one nanosecond only, from 5 to 6. A new field is covered only once it has a
    // variation here.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        kSyncCursorSample,
        {vary("collection", &SyncCursor::collection, SyncCollection::comments),
         vary("documentId", &SyncCursor::documentId, SyncDocumentId{"doc-2"}),
         vary("updatedAt", &SyncCursor::updatedAt, Instant{.seconds = 10, .nanoseconds = 6}),
         vary("workspaceId", &SyncCursor::workspaceId, WorkspaceId{"ws-2"})});
    // Here the document id is a plain string, not a SyncDocumentId, and the empty string is just
    // another differing value.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        CreateSyncCursorInput{.collection = SyncCollection::lists,
                              .documentId = "doc-1",
                              .updatedAt = Instant{.seconds = 3, .nanoseconds = 4},
                              .workspaceId = WorkspaceId{"ws-1"}},
        {vary("collection", &CreateSyncCursorInput::collection, SyncCollection::tasks),
         vary("documentId", &CreateSyncCursorInput::documentId, std::string{}),
         vary("updatedAt", &CreateSyncCursorInput::updatedAt,
              Instant{.seconds = 4, .nanoseconds = 4}),
         vary("workspaceId", &CreateSyncCursorInput::workspaceId, WorkspaceId{""})});
}

}  // namespace
}  // namespace quorla::sync
