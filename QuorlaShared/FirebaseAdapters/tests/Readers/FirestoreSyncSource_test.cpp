// The sync source against the cloud peer: page queries, listeners, one-time reads and its bridge.
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "CloudPeerTest.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/CapturedLog.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/StreamRecording.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "ReaderDescriptions.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

using testing::CloudPeer;
using testing::CloudPeerBehaviour;
using testing::peerFields;
using testing::taskBody;
using json = nlohmann::json;

constexpr auto kTasks = FirestoreSyncCollection::tasks;

// Reduces a page to its document ids in the order received, so a comparison checks order and
// content together.
std::vector<std::string> idsOf(const FirestoreCollectionPage& page) {
    std::vector<std::string> ids;
    for (const auto& document : page.documents) {
        ids.push_back(document.documentId);
    }
    return ids;
}

// Runs the sync source over the real transport against the cloud peer. Page reads are finished
// before they return, while listeners are recorded and have to be waited for.
class FirestoreSyncSourceTest : public CloudPeerTest {
protected:
    // Listeners are stopped and wound down here, before the source and the base class's peer are
    // destroyed.
    void TearDown() override {
        for (const auto& recording : recordings) {
            recording->stop();
        }
        runtime::runUntilIdle();
    }

    // Stores `count` active tasks t000, t001, ... of workspace w1, one second apart.
    void putTasks(int count) {
        // The id is padded to three digits so that ids sort like numbers: index 7 gives t007 with
        // update time 1007. A `count` above 1000 would need four digits, and the unsigned
        // subtraction would wrap around.
        for (int index = 0; index < count; ++index) {
            const auto digits = std::to_string(index);
            const auto id = "t" + std::string(3 - digits.size(), '0') + digits;
            peer_->putDocument("workspaces/w1/tasks/" + id,
                               peerFields(taskBody(1000 + index, "ACTIVE")));
        }
    }

    // Reads from workspace w1 and runs the loop until the page is there. A failed read throws out
    // of this call.
    FirestoreCollectionPage readPage(FirestoreSyncCollection collection,
                                     std::optional<FirestoreSyncCursor> cursor,
                                     std::int64_t pageSize, bool includesTombstones = false) {
        return runtime::runToCompletion(source.readCollectionPage(
            "w1", collection, std::move(cursor), pageSize, includesTombstones));
    }

    // Returns without waiting for any element, so that a test can act on the peer or the clock
    // first.
    template <class T>
    std::shared_ptr<testing::StreamRecording> record(FirestoreSyncSource::Stream<T> stream) {
        recordings.push_back(testing::record(
            std::move(stream), [](const std::expected<T, FirestoreSyncError>& result) {
                return describeResult(result);
            }));
        return recordings.back();
    }

    // Waits for at least `count` elements. Tests compare the full list afterwards, so an element
    // too many is still noticed.
    [[nodiscard]] static bool awaitElements(const testing::StreamRecording& recording,
                                            std::size_t count) {
        return runtime::runUntil([&] { return recording.elements.size() >= count; });
    }

    // Declared before the recordings, so that it is destroyed after them.
    FirestoreSyncSource source{std::make_shared<FirebaseFirestoreSyncTransport>(makeClient()),
                               clock};
    std::vector<std::shared_ptr<testing::StreamRecording>> recordings;
};

TEST_F(FirestoreSyncSourceTest, AFirstTasksPageAsksForActiveTasksInOrderWithOneMore) {
    // One task more than the page holds.
    putTasks(101);

    const auto page = readPage(kTasks, std::nullopt, 100);

    ASSERT_EQ(page.documents.size(), 100U);
    EXPECT_EQ(page.documents.front().documentId, "t000");
    EXPECT_EQ(page.documents.back().documentId, "t099");
    // The read asks for 101 documents. The additional one, t100, is not part of the page; that it
    // arrived is what shows that more is left.
    EXPECT_FALSE(page.isLastPage);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    const auto& query = calls[0].request.at("structuredQuery");
    EXPECT_EQ(calls[0].request.at("parent"),
              std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1");
    EXPECT_EQ(query.at("from"), json::parse(R"([{"collectionId": "tasks"}])"));
    // The server does the filtering. Dropping deleted tasks only after the read would leave pages
    // short and make the additional document useless as a sign of more.
    EXPECT_EQ(query.at("where").at("fieldFilter"),
              json::parse(R"({"field": {"fieldPath": "recordState"}, "op": "EQUAL",
                              "value": {"stringValue": "ACTIVE", "valueType": "stringValue"}})"));
    // Update times can be equal, so the document name settles the order; a cursor would otherwise
    // not mark a single position.
    EXPECT_EQ(query.at("orderBy"),
              json::parse(R"([{"field": {"fieldPath": "updatedAt"}, "direction": "ASCENDING"},
                              {"field": {"fieldPath": "__name__"}, "direction": "ASCENDING"}])"));
    // No cursor was given, so the query starts at the beginning.
    EXPECT_FALSE(query.contains("startAt"));
    EXPECT_EQ(query.at("limit").at("value"), 101);
}

TEST_F(FirestoreSyncSourceTest, APageHoldingAllThatIsLeftIsTheLast) {
    // Exactly a full page: 101 documents are asked for and 100 come back, so a full page alone
    // does not mean that more follows.
    putTasks(100);

    const auto page = readPage(kTasks, std::nullopt, 100);

    EXPECT_EQ(page.documents.size(), 100U);
    EXPECT_TRUE(page.isLastPage);
}

TEST_F(FirestoreSyncSourceTest, TombstonesAreLeftOutOnlyOfTasksAndCommentsPagesThatAskSo) {
    peer_->putDocument("workspaces/w1/lists/l1", peerFields(taskBody(10, "DELETED")));
    peer_->putDocument("workspaces/w1/tasks/t1", peerFields(taskBody(10, "DELETED")));
    peer_->putDocument("workspaces/w1/tasks/t2", peerFields(taskBody(11, "ACTIVE")));
    peer_->putDocument("workspaces/w1/comments/c1", peerFields(taskBody(10, "DELETED")));

    // Lists are read with their deleted documents even though the call does not ask for
    // tombstones.
    EXPECT_EQ(idsOf(readPage(FirestoreSyncCollection::lists, std::nullopt, 10)),
              std::vector<std::string>{"l1"});
    EXPECT_EQ(idsOf(readPage(kTasks, std::nullopt, 10)), std::vector<std::string>{"t2"});
    EXPECT_EQ(idsOf(readPage(kTasks, std::nullopt, 10, true)),
              (std::vector<std::string>{"t1", "t2"}));
    // The only comment is deleted, so the page is empty.
    EXPECT_TRUE(readPage(FirestoreSyncCollection::comments, std::nullopt, 10).documents.empty());

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 4U);
    // Calls are kept in the order of the reads above: 0 is the lists page and 2 the tasks page
    // with tombstones. Neither sends a filter.
    EXPECT_FALSE(calls[0].request.at("structuredQuery").contains("where"));
    EXPECT_FALSE(calls[2].request.at("structuredQuery").contains("where"));
}

TEST_F(FirestoreSyncSourceTest, EqualUpdateTimesAreOrderedByIdAndACursorStartsAfterItsDocument) {
    // Stored in reverse, so the order a, b cannot come from the order of storing.
    peer_->putDocument("workspaces/w1/tasks/b", peerFields(taskBody(50, "ACTIVE", 7)));
    peer_->putDocument("workspaces/w1/tasks/a", peerFields(taskBody(50, "ACTIVE", 7)));

    const auto first = readPage(kTasks, std::nullopt, 1);
    // The cursor has the same time as both documents, 50 seconds and 7 nanoseconds, so only the id
    // can put b after it. A cursor on time alone would skip b or return a again.
    const auto second = readPage(
        kTasks, FirestoreSyncCursor{.updatedAt = FirestoreSyncTimestamp(50, 7), .documentId = "a"},
        1);

    EXPECT_EQ(idsOf(first), std::vector<std::string>{"a"});
    EXPECT_FALSE(first.isLastPage);
    EXPECT_EQ(idsOf(second), std::vector<std::string>{"b"});
    EXPECT_TRUE(second.isLastPage);
}

TEST_F(FirestoreSyncSourceTest, ABadPageSizeOrIdentifierFailsBeforeAnythingIsSent) {
    const std::optional<FirestoreSyncCursor> noCursor;
    // A slash separates the parts of a document path, so an id holding one would point to another
    // document.
    const FirestoreSyncCursor slashed{.updatedAt = FirestoreSyncTimestamp(1, 0),
                                      .documentId = "a/b"};
    struct Case {
        const char* name;
        std::string workspaceId;
        std::optional<FirestoreSyncCursor> cursor;
        std::int64_t pageSize;
    };
    // The largest page size fails because the read needs one document more than the page, and that
    // sum does not fit in 64 bits.
    const std::vector<Case> cases = {
        {"page size 0", "w1", noCursor, 0},
        {"negative page size", "w1", noCursor, -1},
        {"largest page size", "w1", noCursor, std::numeric_limits<std::int64_t>::max()},
        {"page size before workspace", "", noCursor, 0},
        {"empty workspace", "", noCursor, 10},
        {"workspace with a slash", "w/1", noCursor, 10},
        {"cursor with a slash", "w1", slashed, 10},
        {"empty cursor", "w1",
         FirestoreSyncCursor{.updatedAt = FirestoreSyncTimestamp(1, 0), .documentId = ""}, 10},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);

        // Calls the source directly, as the helper always reads from workspace w1.
        const auto failure = testing::thrownValue<FirestoreSyncError>([&] {
            (void)runtime::runToCompletion(source.readCollectionPage(
                testCase.workspaceId, kTasks, testCase.cursor, testCase.pageSize, false));
        });

        EXPECT_EQ(failure, FirestoreSyncError::syncFailed);
    }
    // Checked once for all rows: none of them may have reached the peer.
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(FirestoreSyncSourceTest, APageFailsWithItsClassifiedError) {
    // Each read takes the next scripted answer, so this also shows that a failed page is not asked
    // for again within the same read: a second try would use up the 14.
    peer_->script("RunQuery", {CloudPeerBehaviour::code(7), CloudPeerBehaviour::code(14)});
    const auto read = [&] {
        return testing::thrownValue<FirestoreSyncError>(
            [&] { (void)readPage(kTasks, std::nullopt, 10); });
    };
    EXPECT_EQ(read(), FirestoreSyncError::accessDenied);
    EXPECT_EQ(read(), FirestoreSyncError::offline);
}

TEST_F(FirestoreSyncSourceTest, APageKeepsWhatConvertsAndReportsEachDocumentThatDoesNot) {
    putTasks(5);
    // Has the same update time as t002, so its id places it between t002 and t003, in the middle
    // of the page.
    auto unreadable = peerFields(taskBody(1002, "ACTIVE"));
    unreadable["where"] = {{"geoPointValue", {{"latitude", 1.5}, {"longitude", 2.5}}}};
    peer_->putDocument("workspaces/w1/tasks/t002b", unreadable);
    testing::CapturedLog log;

    // Goes through the bridge, which shows that skipping a document works the same for the sync's
    // own types.
    const auto page = runtime::runToCompletion(source.makeInitialSyncRemoteBridge().page(
        "w1", sync::SyncCollection::tasks, std::nullopt, 10, false));

    std::vector<std::string> ids;
    for (const auto& document : page.documents) {
        ids.push_back(document.documentId);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"t000", "t001", "t002", "t003", "t004"}));
    // Six documents were found and ten asked for. Whether more is left depends on what the server
    // returned, not on the five that were kept.
    EXPECT_TRUE(page.isLastPage);
    // The whole log is compared, so the documents that did convert must not have caused an entry.
    EXPECT_EQ(log.entries(),
              (std::vector<testing::LogEntry>{
                  {.type = QtWarningMsg,
                   .category = "quorla.cloud-documents",
                   .message = "skipped the cloud document " + std::string(CloudPeer::kDatabase) +
                              "/documents/workspaces/w1/tasks/t002b: a value of a kind the sync "
                              "does not read"}}));
}

TEST_F(FirestoreSyncSourceTest, APageOfWhichNothingConvertsReadsOnAfterIt) {
    auto unreadable = peerFields(taskBody(1, "ACTIVE"));
    unreadable["where"] = {{"geoPointValue", {{"latitude", 1.5}, {"longitude", 2.5}}}};
    peer_->putDocument("workspaces/w1/tasks/a", unreadable);
    // Only the update time is replaced; the geo point stays, so b is as unreadable as a.
    unreadable["updatedAt"] = peerFields(taskBody(2, "ACTIVE")).at("updatedAt");
    peer_->putDocument("workspaces/w1/tasks/b", unreadable);
    peer_->putDocument("workspaces/w1/tasks/c", peerFields(taskBody(3, "ACTIVE")));
    peer_->putDocument("workspaces/w1/tasks/d", peerFields(taskBody(4, "ACTIVE")));
    peer_->putDocument("workspaces/w1/tasks/e", peerFields(taskBody(5, "ACTIVE")));
    testing::CapturedLog log;

    // With a page size of 2, the first read holds a and b, which both fail to convert. An empty
    // page that is not the last would give the caller no document to continue from, so the source
    // reads on by itself and returns c and d, with e showing that more is left.
    const auto page = readPage(kTasks, std::nullopt, 2);

    EXPECT_EQ(idsOf(page), (std::vector<std::string>{"c", "d"}));
    EXPECT_FALSE(page.isLastPage);
    EXPECT_EQ(log.entries().size(), 2U);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    // The second query starts after b, the last document of the page, although b could not be
    // converted. The first cursor value is the update time and the second the document reference.
    EXPECT_EQ(
        calls[1].request.at("structuredQuery").at("startAt").at("values")[1].at("referenceValue"),
        std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1/tasks/b");
}

TEST_F(FirestoreSyncSourceTest, AListenerGivenASlashedIdentifierFailsOnceAndEndsWithoutARequest) {
    // Covers both ways an identifier can be unusable, a slash and an empty text, and also a bad id
    // that sits only in the cursor.
    const auto workspace = record(source.listenWorkspace("a/b"));
    const auto user = record(source.listenUser(""));
    const auto userConfig = record(source.listenUserConfig("u/1"));
    const auto collection = record(source.listenCollection("a/b", kTasks, std::nullopt));
    const auto cursor = record(source.listenCollection(
        "w1", kTasks,
        FirestoreSyncCursor{.updatedAt = FirestoreSyncTimestamp(1, 0), .documentId = "x/y"}));

    // The error comes through the stream as its single element and is not thrown by the call that
    // opens the listener.
    for (const auto& recording : {workspace, user, userConfig, collection, cursor}) {
        ASSERT_TRUE(runtime::runUntil([&] { return recording->ended; }));
        EXPECT_EQ(recording->elements, std::vector<std::string>{"syncFailed"});
    }
    // Gives a request that was wrongly started the chance to reach the peer before the check.
    runtime::runUntilIdle();
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(FirestoreSyncSourceTest, ADocumentListenerReportsAMissingDocumentAndGoesOn) {
    const auto user = record(source.listenUser("u1"));
    // The document does not exist yet. Waiting for this first element makes sure its absence was
    // reported before it is created.
    ASSERT_TRUE(awaitElements(*user, 1));

    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {"w1"})));
    ASSERT_TRUE(awaitElements(*user, 2));

    EXPECT_EQ(user->elements, (std::vector<std::string>{"syncFailed", "u1"}));
    EXPECT_FALSE(user->ended);
    const auto calls = peer_->takeCalls();
    // One request in all: the document created later came through the same listener, without a new
    // one being opened.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].request.at("addTarget").at("documents").at("documents")[0],
              std::string(CloudPeer::kDatabase) + "/documents/users/u1");
}

// The server holds the stream and stays silent: slow, not out of reach, so no offline.
TEST_F(FirestoreSyncSourceTest, ADocumentListenerTheServerHoldsSilentFailsAfter15Seconds) {
    // The document exists, so the failure cannot come from its being missing.
    peer_->putDocument("workspaces/w1",
                       peerFields(testing::workspaceBody(testing::sharedWorkspace("w1", {"u1"}))));
    peer_->script("Listen", {CloudPeerBehaviour::hang()});
    const auto workspace = record(source.listenWorkspace("w1"));
    // The request has to be at the peer before the clock moves, so that the time limit is already
    // running.
    ASSERT_TRUE(peer_->awaitCalls(1));

    // One millisecond short of the limit nothing may have been delivered. The loop runs first, so
    // that an early failure would be seen.
    clock.advanceBy(14999);
    runtime::runUntilIdle();
    EXPECT_TRUE(workspace->elements.empty());
    clock.advanceBy(1);
    ASSERT_TRUE(runtime::runUntil([&] { return workspace->ended; }));

    EXPECT_EQ(workspace->elements, std::vector<std::string>{"syncFailed"});
}

TEST_F(FirestoreSyncSourceTest, AUserWithoutAConfigurationDocumentGetsOneSuccessHoldingNone) {
    // Unlike a missing user, a missing configuration is a normal state: it arrives as a success
    // without a document, and the stream goes on to deliver the one created later.
    const auto userConfig = record(source.listenUserConfig("u1"));
    ASSERT_TRUE(awaitElements(*userConfig, 1));

    peer_->putDocument("userConfigs/u1", peerFields(taskBody(10, "ACTIVE")));
    ASSERT_TRUE(awaitElements(*userConfig, 2));

    EXPECT_EQ(userConfig->elements, (std::vector<std::string>{"none", "u1"}));
}

TEST_F(FirestoreSyncSourceTest, ACollectionListenerDeliversAdditionsAndChangesButNotRemovals) {
    // With the cursor at t0, the first batch holds only what comes after it. Deleted t2 is part of
    // it, since listeners pass tombstones on so that the receiver learns of the deletion.
    peer_->putDocument("workspaces/w1/tasks/t1", peerFields(taskBody(10, "ACTIVE")));
    peer_->putDocument("workspaces/w1/tasks/t2", peerFields(taskBody(20, "DELETED")));
    peer_->putDocument("workspaces/w1/tasks/t0", peerFields(taskBody(5, "ACTIVE")));
    const auto tasks = record(source.listenCollection(
        "w1", kTasks,
        FirestoreSyncCursor{.updatedAt = FirestoreSyncTimestamp(5, 0), .documentId = "t0"}));
    ASSERT_TRUE(awaitElements(*tasks, 1));

    // Removes the document itself, which is not the same as marking it deleted: nothing is left
    // that could be delivered.
    peer_->deleteDocument("workspaces/w1/tasks/t1");
    peer_->putDocument("workspaces/w1/tasks/t3", peerFields(taskBody(30, "ACTIVE")));
    ASSERT_TRUE(awaitElements(*tasks, 2));

    // Were the removal delivered, an empty batch would stand before t3.
    EXPECT_EQ(tasks->elements, (std::vector<std::string>{"t1 t2", "t3"}));
}

TEST_F(FirestoreSyncSourceTest, WidgetReadsReadTheServerOnce) {
    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {"w1"})));
    peer_->putDocument("workspaces/w1/lists/l1", peerFields(taskBody(10, "DELETED")));

    const auto user = runtime::runToCompletion(source.readWidgetUser("u1"));
    // The list is a tombstone and is still returned.
    const auto lists = runtime::runToCompletion(
        source.readWidgetCollection("w1", sync::SyncCollection::lists, std::nullopt));
    const auto missing = testing::thrownValue<FirestoreSyncError>(
        [&] { (void)runtime::runToCompletion(source.readWidgetWorkspace("w9")); });
    // Comments cannot be read this way, so the read fails by itself.
    const auto comments = testing::thrownValue<FirestoreSyncError>([&] {
        (void)runtime::runToCompletion(
            source.readWidgetCollection("w1", sync::SyncCollection::comments, std::nullopt));
    });

    EXPECT_EQ(user.documentPath, "users/u1");
    EXPECT_FALSE(user.taggedPayload.empty());
    ASSERT_EQ(lists.size(), 1U);
    EXPECT_EQ(lists[0].documentId, "l1");
    EXPECT_EQ(missing, FirestoreSyncError::syncFailed);
    EXPECT_EQ(comments, FirestoreSyncError::syncFailed);
    const auto calls = peer_->takeCalls();
    // Four reads but three requests: the user, the lists and the missing workspace. The refused
    // comments read sent nothing.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].method, "BatchGetDocuments");
    // The single document is read inside a new transaction, which makes the server answer it.
    EXPECT_TRUE(calls[0].request.contains("newTransaction"));
}

TEST_F(FirestoreSyncSourceTest, TheBridgePagesInTheSyncsOwnTypes) {
    peer_->putDocument("workspaces/w1/tasks/t1", peerFields(taskBody(10, "ACTIVE", 3)));
    peer_->putDocument("workspaces/w1/tasks/t2", peerFields(taskBody(20, "ACTIVE")));
    const auto bridge = source.makeInitialSyncRemoteBridge();
    // No document t0 is stored. A cursor is only a position in the order, so it works even when
    // its document is gone.
    const sync::SyncCursor cursor{.collection = sync::SyncCollection::tasks,
                                  .documentId = sync::SyncDocumentId{"t0"},
                                  .updatedAt = domain::Instant{5, 0},
                                  .workspaceId = domain::WorkspaceId{"w1"}};

    const auto page =
        runtime::runToCompletion(bridge.page("w1", sync::SyncCollection::tasks, cursor, 1, false));

    ASSERT_EQ(page.documents.size(), 1U);
    const auto& document = page.documents[0];
    EXPECT_EQ(document.documentPath, "workspaces/w1/tasks/t1");
    // The 3 nanoseconds survive the conversion to the sync's own time type.
    EXPECT_EQ(document.updatedAt, (domain::Instant{10, 3}));
    // The payload and the plain fields have to describe the same document.
    EXPECT_EQ(firestore::decodeFirestoreRawDocument(document.taggedPayload), document.data);
    // With a page size of 1, t2 was read as the additional document and shows that more is left.
    EXPECT_FALSE(page.isLastPage);
    // The cursor's bare id has to be sent as a full document reference inside the workspace and
    // collection being read.
    const auto start = peer_->takeCalls().at(0).request.at("structuredQuery").at("startAt");
    EXPECT_EQ(start.at("values")[1].at("referenceValue"),
              std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1/tasks/t0");
}

}  // namespace
}  // namespace quorla::firebase_adapters
