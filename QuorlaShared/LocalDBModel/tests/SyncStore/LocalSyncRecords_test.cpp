/*
 * Pins the JSON texts, raw enum values and equality of the sync store's small records. Most tests
 * write a record, compare the exact text and read it back; others feed in texts with missing,
 * mistyped or unknown parts to fix which are tolerated and which throw. Most texts go through
 * ordered_json, which keeps insertion order, so they also fix the order in which fields are
 * written. The timestamp test uses plain nlohmann::json, which sorts its keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncEnums.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

namespace quorla::local_db {
namespace {

using ordered_json = nlohmann::ordered_json;

// Matching is by exact text: "task" and "Deleted" give nothing because of their letter case.
// "USER_CONFIG" belongs to a separate enum, and neither enum accepts the other's value.
TEST(LocalSyncEnumsTest, RawValuesMatchExactlyAndKeepTheUserConfigKindApart) {
    // Comparing whole arrays fixes the number and order of the values as well as their spelling,
    // so adding or moving a case fails here.
    EXPECT_EQ(domain::allRawValues<LocalSyncEntityKind>(),
              (std::array<std::string_view, 5>{"USER", "WORKSPACE", "LIST", "TASK", "COMMENTS"}));
    EXPECT_EQ(domain::allRawValues<LocalSyncRecordState>(),
              (std::array<std::string_view, 2>{"ACTIVE", "DELETED"}));
    EXPECT_EQ(domain::fromRawValue<LocalSyncEntityKind>("TASK"), LocalSyncEntityKind::task);
    EXPECT_EQ(domain::fromRawValue<LocalSyncEntityKind>("task"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<LocalSyncEntityKind>("USER_CONFIG"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<LocalSyncRecordState>("Deleted"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<LocalUserConfigEntityKind>("USER_CONFIG"),
              LocalUserConfigEntityKind::userConfig);
    EXPECT_EQ(domain::fromRawValue<LocalUserConfigEntityKind>("USER"), std::nullopt);
}

// The errors carry no data of their own. Reading ignores the content of the object, so a different
// code, a missing one and the number 7 all give the fixed code of the type being read.
TEST(LocalSyncErrorsTest, WriteTheFixedCodeAndReadAnyObjectAsIt) {
    EXPECT_EQ(ordered_json(LocalSyncWriteError{}).dump(),
              R"({"code":"LOCAL_SYNC_TRANSACTION_FAILED"})");
    EXPECT_EQ(ordered_json(LocalSyncReadError{}).dump(), R"({"code":"LOCAL_SYNC_QUERY_FAILED"})");

    for (const char* text : {R"({"code":"SOMETHING_ELSE"})", "{}", R"({"code":7})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ordered_json::parse(text).get<LocalSyncWriteError>().code(),
                  "LOCAL_SYNC_TRANSACTION_FAILED");
        EXPECT_EQ(ordered_json::parse(text).get<LocalSyncReadError>().code(),
                  "LOCAL_SYNC_QUERY_FAILED");
    }
}

// The second text is the right code as a bare string and is still refused: only the JSON type
// counts, and it must be an object.
TEST(LocalSyncErrorsTest, RefuseAnythingButAnObject) {
    for (const char* text : {R"(["code"])", R"("LOCAL_SYNC_TRANSACTION_FAILED")", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<LocalSyncWriteError>(),
                     nlohmann::json::type_error);
        EXPECT_THROW((void)ordered_json::parse(text).get<LocalSyncReadError>(),
                     nlohmann::json::type_error);
    }
}

// The two optional parts are written differently. An absent cursor appears as null, while
// rereadPending is left out when false, so idle has two keys and rereading three.
TEST(LocalSyncCollectionProgressTest, AlwaysWritesTheCursorAndTheRereadFlagOnlyWhenSet) {
    const LocalSyncCollectionProgress idle{
        .cursor = std::nullopt, .initialSyncCompleted = true, .rereadPending = false};
    const LocalSyncCollectionProgress rereading{
        .cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                   .documentId = sync::SyncDocumentId{"t1"},
                                   .updatedAt = domain::Instant{.seconds = 5, .nanoseconds = 6},
                                   .workspaceId = domain::WorkspaceId{"w"}},
        .initialSyncCompleted = false,
        .rereadPending = true};

    EXPECT_EQ(ordered_json(idle).dump(), R"({"cursor":null,"initialSyncCompleted":true})");
    EXPECT_EQ(ordered_json(rereading).dump(),
              R"({"cursor":{"collection":"TASKS","documentId":"t1","updatedAt":)"
              R"({"seconds":5,"nanoseconds":6},"workspaceId":"w"},"initialSyncCompleted":false,)"
              R"("rereadPending":true})");
    // The round trip shows that the omitted flag reads back as false and the null cursor as no
    // cursor.
    for (const auto& progress : {idle, rereading}) {
        EXPECT_EQ(ordered_json(progress).get<LocalSyncCollectionProgress>(), progress);
    }
}

// A text without cursor and flag equals a default record, so neither key is required. The
// completion flag is: without initialSyncCompleted the read throws and no value is assumed.
TEST(LocalSyncCollectionProgressTest, ReadsMissingCursorAndFlagAsNone) {
    EXPECT_EQ(
        ordered_json::parse(R"({"initialSyncCompleted":false})").get<LocalSyncCollectionProgress>(),
        LocalSyncCollectionProgress{});
    EXPECT_THROW((void)ordered_json::parse(R"({"cursor":null})").get<LocalSyncCollectionProgress>(),
                 nlohmann::json::exception);
}

TEST(LocalSyncTimestampTest, CodesSortedWholeNumbersWithoutRangeChecks) {
    // Both numbers are chosen to fail a range check or a narrow type: the nanoseconds are
    // negative, and 4,000,000,000,000 seconds does not fit in 32 bits. They must survive the round
    // trip unchanged.
    const LocalSyncTimestamp timestamp{.nanoseconds = -3, .seconds = 4'000'000'000'000};

    const nlohmann::json coded = timestamp;

    EXPECT_EQ(coded.dump(), R"({"nanoseconds":-3,"seconds":4000000000000})");
    EXPECT_EQ(coded.get<LocalSyncTimestamp>(), timestamp);
    EXPECT_THROW((void)nlohmann::json::parse(R"({"seconds":1})").get<LocalSyncTimestamp>(),
                 nlohmann::json::exception);
    // By default the JSON library would turn 0.5 into the integer 0 without an error, so the
    // reader itself has to insist on whole numbers.
    EXPECT_THROW(
        (void)nlohmann::json::parse(R"({"nanoseconds":0.5,"seconds":1})").get<LocalSyncTimestamp>(),
        nlohmann::json::exception);
}

TEST(LocalRawDocumentRecordTest, ComparesEveryField) {
    const LocalRawDocumentRecord record{.documentId = "t1",
                                        .documentPath = "workspaces/w/tasks/t1",
                                        .entityKind = LocalSyncEntityKind::task,
                                        .receivedAtMilliseconds = 10,
                                        .recordState = LocalSyncRecordState::active,
                                        .taggedPayload = "{}",
                                        .updatedAtNanoseconds = 1,
                                        .updatedAtSeconds = 2,
                                        .workspaceId = domain::CanonicalText{"w"}};
    // The copy differs in the receipt time alone, 11 against 10. An equality that left this field
    // out would take the two records for the same.
    LocalRawDocumentRecord laterReceived = record;
    laterReceived.receivedAtMilliseconds = 11;

    EXPECT_NE(laterReceived, record);
}

TEST(LocalRawDocumentReadResultTest, GivesThePathOfEitherCase) {
    const LocalSyncFailureRecord failure{.documentId = "t1",
                                         .documentPath = "workspaces/w/tasks/t1",
                                         .entityKind = LocalSyncEntityKind::task,
                                         .errorCode = "INVALID_RAW_DOCUMENT",
                                         .failedAtMilliseconds = 3,
                                         .projectionVersion = 1,
                                         .workspaceId = domain::CanonicalText{"w"}};
    // The record is otherwise left at its defaults, since the path is the only field read. Its
    // path differs from the failure's, so each result must take the path from the case it holds.
    LocalRawDocumentRecord record;
    record.documentPath = "users/u";

    EXPECT_EQ(LocalRawDocumentReadResult{failure}.documentPath(), failure.documentPath);
    EXPECT_EQ(LocalRawDocumentReadResult{record}.documentPath(), record.documentPath);
}

// Both kinds write the same four keys in the same order. A workspace reconcile has no attachment
// and writes attachmentId as null, so the kind is what tells a reader which case to build.
TEST(LocalAttachmentCacheEvictionRecordTest, CodesBothKindsInOrder) {
    const LocalAttachmentCacheEvictionRecord attachment{
        AttachmentCacheEviction{.attachmentId = domain::AttachmentId{"a1"},
                                .generation = 4,
                                .workspaceId = domain::WorkspaceId{"w"}}};
    const LocalAttachmentCacheEvictionRecord reconcile{
        WorkspaceCacheReconcile{.generation = 5, .workspaceId = domain::WorkspaceId{"w"}}};

    EXPECT_EQ(ordered_json(attachment).dump(),
              R"({"generation":4,"workspaceId":"w","attachmentId":"a1","kind":"ATTACHMENT"})");
    EXPECT_EQ(
        ordered_json(reconcile).dump(),
        R"({"generation":5,"workspaceId":"w","attachmentId":null,"kind":"WORKSPACE_RECONCILE"})");
    EXPECT_FALSE(attachment.isWorkspaceReconcile());
    EXPECT_TRUE(reconcile.isWorkspaceReconcile());
    EXPECT_EQ(reconcile.generation(), 5);
    for (const auto& record : {attachment, reconcile}) {
        EXPECT_EQ(ordered_json(record).get<LocalAttachmentCacheEvictionRecord>(), record);
    }
    EXPECT_NE(attachment, reconcile);
}

TEST(LocalAttachmentCacheEvictionRecordTest, RefusesAnUnknownKindAndAnAttachmentWithoutId) {
    // An attachment eviction without its id is refused with out_of_range, the exception the JSON
    // library raises for a missing key, so no empty id gets in.
    EXPECT_THROW(
        (void)ordered_json::parse(R"({"generation":4,"workspaceId":"w","kind":"ATTACHMENT"})")
            .get<LocalAttachmentCacheEvictionRecord>(),
        nlohmann::json::out_of_range);
    // This text lacks the attachment id as well, yet the expected message is about the kind. The
    // kind must therefore be judged before the id is required.
    try {
        (void)ordered_json::parse(R"({"generation":4,"workspaceId":"w","kind":"attachment"})")
            .get<LocalAttachmentCacheEvictionRecord>();
        FAIL() << "an unknown kind was read";
    } catch (const nlohmann::json::exception& error) {
        // Only the end of the message is compared, because the JSON library puts its own prefix
        // with the exception name and number in front.
        EXPECT_TRUE(std::string(error.what()).ends_with("Invalid cache eviction kind"))
            << error.what();
    }
}

}  // namespace
}  // namespace quorla::local_db
