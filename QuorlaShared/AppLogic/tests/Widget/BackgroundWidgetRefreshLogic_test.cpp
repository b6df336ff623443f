/*
 * Tests the stateless decisions of a background widget refresh: whether it may start, how result
 * names are read, and how fetched documents become input for the local database. Expected values
 * are mostly built with InitialSyncDocumentMapper, so the tests show that the refresh converts
 * documents as the initial sync does and adds its own rules on top. Those rules are refusing
 * cached documents, sorting a page and moving the cursor.
 */
#include "AppLogic/Widget/BackgroundWidgetRefreshLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/Widget/BackgroundWidgetRefreshReport.h"
#include "AppLogic/testing/Widget/ScriptedBackgroundWidgetRefreshSession.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace quorla::app_logic {
namespace background_widget_refresh_logic_test {

using testing::refreshDocument;
using Reason = InitialAccountSyncError::Reason;

// Cursors, the user document and the expected inputs all share this ID; a different one in any of
// them would break the comparisons.
const domain::WorkspaceId kRefreshWorkspace{"w-1"};
// In milliseconds, while the document times below are given in seconds.
constexpr std::int64_t kRefreshReceivedAt = 1700000999000;

// Builds the cursor through the mapper from a page of one document, so expected cursors have the
// same form as real ones. The result is wrapped twice, and either value() throws if there is
// nothing inside, which ends the test.
sync::SyncCursor cursorAt(const std::string& id, std::int64_t seconds) {
    const std::vector<RemoteDocumentSnapshot> last{refreshDocument(id, seconds)};
    return InitialSyncDocumentMapper::cursorFromLastDocument(kRefreshWorkspace,
                                                             sync::SyncCollection::tasks, last)
        .value()
        .value();
}

RemoteDocumentSnapshot userDocument(bool fromCache) {
    const domain::User user{.id = domain::UserId{"u-1"},
                            .personalWorkspaceId = kRefreshWorkspace,
                            .workspaceIds = {kRefreshWorkspace}};
    RemoteDocumentSnapshot document = refreshDocument("u-1", 1700000000, 0, fromCache);
    // The generic refresh document gets the fields of a real user here, because membershipInput
    // must be able to convert it.
    document.data = firestore::serializeUserDocument({user}, firestore::testing::documentTime(1),
                                                     firestore::testing::documentTime(2));
    // This has to follow the change of data: the payload is encoded from it, and both must
    // describe the same user.
    document.taggedPayload = firestore::encodeFirestoreRawDocument(document.data).value();
    return document;
}

TEST(BackgroundWidgetRefreshLogicTest, StartsOnlyForAUserInTheBackgroundWhenIdle) {
    // The first row meets all three conditions, and each later row breaks exactly one of them, so
    // each is shown to be needed on its own.
    const struct {
        std::optional<std::string> userID;
        bool inBackground;
        bool running;
        bool expected;
    } rows[] = {{"u-1", true, false, true},
                {std::nullopt, true, false, false},
                {"u-1", false, false, false},
                {"u-1", true, true, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(BackgroundWidgetRefreshLogic::canStart(row.userID, row.inBackground, row.running),
                  row.expected)
            << row.userID.value_or("none") << row.inBackground << row.running;
    }
}

TEST(BackgroundWidgetRefreshLogicTest, ResultsReadOnlyTheirExactRawValues) {
    EXPECT_EQ(domain::fromRawValue<BackgroundWidgetRefreshResult>("cancelled"),
              BackgroundWidgetRefreshResult::cancelled);
    // Reading is case-sensitive, and an unknown name gives an empty result instead of some
    // default.
    EXPECT_EQ(domain::fromRawValue<BackgroundWidgetRefreshResult>("Cancelled"), std::nullopt);
    EXPECT_EQ(domain::toRawValue(BackgroundWidgetRefreshResult::timedOut), "timedOut");
    EXPECT_EQ(domain::fromRawValue<BackgroundWidgetRefreshResult>("newData"),
              BackgroundWidgetRefreshResult::newData);
}

TEST(BackgroundWidgetRefreshLogicTest, MembershipInputRefusesCachedAndUnconvertibleDocuments) {
    const RemoteDocumentSnapshot server = userDocument(false);
    EXPECT_EQ(BackgroundWidgetRefreshLogic::membershipInput(server, kRefreshReceivedAt),
              InitialSyncDocumentMapper::toUserSnapshotInput(server, kRefreshReceivedAt));

    // A cached user document is refused although its fields are valid, and a server document
    // without user fields fails with the same reason, so callers can't tell the two apart.
    const InitialAccountSyncError invalid{Reason::invalidDocument};
    EXPECT_EQ(BackgroundWidgetRefreshLogic::membershipInput(userDocument(true), kRefreshReceivedAt),
              std::unexpected(invalid));
    EXPECT_EQ(BackgroundWidgetRefreshLogic::membershipInput(refreshDocument("u-1", 1700000000),
                                                            kRefreshReceivedAt),
              std::unexpected(invalid));
}

TEST(BackgroundWidgetRefreshLogicTest, APageIsSortedAndMovesTheCursorToItsLastDocument) {
    // rereadPending is set so that the false completesReread expected below is a real outcome and
    // not just a copy of the stored state.
    const local_db::LocalSyncCollectionProgress stored{
        .cursor = cursorAt("t-0", 1), .initialSyncCompleted = true, .rereadPending = true};
    // Given out of order: by time t-c comes first, and t-a and t-b tie at 20, so the ID decides
    // between them.
    const std::vector<RemoteDocumentSnapshot> documents{
        refreshDocument("t-b", 20), refreshDocument("t-a", 20), refreshDocument("t-c", 10, 5)};

    const auto page = BackgroundWidgetRefreshLogic::collectionInput(
        kRefreshWorkspace, sync::SyncCollection::tasks, stored, documents, kRefreshReceivedAt);
    ASSERT_TRUE(page.has_value());
    std::vector<local_db::LocalCollectionDocumentInput> expected;
    // Lists the IDs in the expected order and finds each in the unsorted input. An ID named here
    // must exist in documents, because the found iterator is dereferenced directly.
    for (const auto* id : {"t-c", "t-a", "t-b"}) {
        const auto document = std::ranges::find(documents, id, &RemoteDocumentSnapshot::documentId);
        expected.push_back(InitialSyncDocumentMapper::toCollectionInput(
            kRefreshWorkspace, sync::SyncCollection::tasks, *document, kRefreshReceivedAt));
    }
    // The cursor follows the sorted order and lands on t-b at 20. Taken from the last document as
    // received, it would stand at t-c at 10, before two documents already in the page.
    // initialSyncCompleted is carried over from the stored progress.
    EXPECT_EQ(*page,
              (local_db::ApplyLocalCollectionPageInput{.collection = sync::SyncCollection::tasks,
                                                       .cursor = cursorAt("t-b", 20),
                                                       .documents = expected,
                                                       .initialSyncCompleted = true,
                                                       .workspaceId = kRefreshWorkspace,
                                                       .completesReread = false}));

    // An empty page has no last document to take a cursor from, so the stored one must survive or
    // the position would be lost.
    const auto empty = BackgroundWidgetRefreshLogic::collectionInput(
        kRefreshWorkspace, sync::SyncCollection::tasks, stored, {}, kRefreshReceivedAt);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->cursor, stored.cursor);
    EXPECT_TRUE(empty->documents.empty());
    EXPECT_FALSE(empty->completesReread);
}

TEST(BackgroundWidgetRefreshLogicTest, APageRefusesCachedDocumentsAndPassesOnTheCursorError) {
    const local_db::LocalSyncCollectionProgress stored{};
    // One cached document among two refuses the whole page, so no partial page is applied. The
    // reason is syncFailed here, unlike the invalidDocument of a cached user document.
    const auto cached = BackgroundWidgetRefreshLogic::collectionInput(
        kRefreshWorkspace, sync::SyncCollection::lists, stored,
        {refreshDocument("l-1", 10), refreshDocument("l-2", 20, 0, true)}, kRefreshReceivedAt);
    EXPECT_EQ(cached, std::unexpected(
                          BackgroundWidgetPageError{InitialAccountSyncError{Reason::syncFailed}}));

    // No cursor can be made from a document without an ID. The mapper's DomainError comes through
    // unchanged, which is why the page error can hold either kind of error.
    const auto unnamed = BackgroundWidgetRefreshLogic::collectionInput(
        kRefreshWorkspace, sync::SyncCollection::lists, stored, {refreshDocument("", 10)},
        kRefreshReceivedAt);
    EXPECT_EQ(
        unnamed,
        std::unexpected(BackgroundWidgetPageError{domain::DomainError{"EMPTY_SYNC_DOCUMENT_ID"}}));
}

}  // namespace background_widget_refresh_logic_test
}  // namespace quorla::app_logic
