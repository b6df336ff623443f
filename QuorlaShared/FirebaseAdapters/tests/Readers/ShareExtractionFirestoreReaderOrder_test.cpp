// The share destination reader fed by hand: orders of snapshots no server can be made to send
// (queued before a stop, of an earlier subscription, of an earlier watch) and its lifetime.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/Readers/ShareExtractionFirestoreReader.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/ScriptedFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/StreamRecording.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareExtractionDescriptions.h"

namespace quorla::firebase_adapters {
namespace {

using testing::documentSnapshot;
using testing::querySnapshot;

using Listener = testing::ScriptedFirestoreSyncTransport::Listener;

// Drives the reader through a scripted transport: a helper sends a snapshot to the listener on a
// path, the event loop runs until idle, and the recorded elements are compared as short texts. The
// user snapshot has to be processed before workspace or list snapshots are sent, because it is
// what makes the reader listen on those paths. Several tests leave out the loop run between two
// steps on purpose, so that a snapshot is still queued when the reader's state changes. Others
// keep a listener and call it directly after its subscription has been replaced.
class ShareExtractionFirestoreReaderOrderTest : public ::testing::Test {
protected:
    // The reader is null after the test that releases it, hence the check. The loop then runs
    // until idle so that work queued by the stop finishes while the transport and reader members
    // still exist.
    void TearDown() override {
        if (reader) {
            reader->stop();
        }
        runtime::runUntilIdle();
    }

    // Runs the loop before returning, so what the new watch has queued is done before the test
    // sends its first snapshot.
    std::shared_ptr<testing::StreamRecording> watch(const std::string& userId = "u1") {
        auto recording =
            testing::record(reader->watch(domain::UserId{userId}), describeDestinations);
        runtime::runUntilIdle();
        return recording;
    }

    // Sends the user document "users/{documentId}" to the listeners of "users/u1".
    void sendUser(const std::vector<std::string>& workspaceIds, bool fromCache = false,
                  const std::string& documentId = "u1") {
        // The expected 1 means that exactly one listener took the snapshot, so a missing or
        // doubled subscription shows up at the send. A failed ASSERT here leaves only this helper,
        // not the calling test.
        ASSERT_EQ(transport->sendDocument(
                      "users/u1",
                      documentSnapshot("users/" + documentId,
                                       testing::userBody(documentId, workspaceIds), fromCache)),
                  1);
    }

    // An empty `documentId` means the document belongs to the path. Passing another one, such as
    // "w9" for "w1", delivers to the listener on workspaces/w1 a document that names a different
    // workspace.
    void sendWorkspace(const std::string& workspaceId, const std::vector<std::string>& members,
                       const std::string& documentId = "") {
        const auto id = documentId.empty() ? workspaceId : documentId;
        ASSERT_EQ(
            transport->sendDocument(
                "workspaces/" + workspaceId,
                documentSnapshot("workspaces/" + id,
                                 testing::workspaceBody(testing::sharedWorkspace(id, members)))),
            1);
    }

    // Builds the query result in the order of `listIds`, which the reader is expected to keep. It
    // is separate from `sendLists` so that tests can alter the snapshot or hand it to a chosen
    // listener.
    static FirestoreSyncQuerySnapshot lists(const std::string& workspaceId,
                                            const std::vector<std::string>& listIds,
                                            bool fromCache = false) {
        std::vector<FirestoreSyncDocumentSnapshot> documents;
        for (const auto& listId : listIds) {
            documents.push_back(
                documentSnapshot("workspaces/" + workspaceId + "/lists/" + listId,
                                 testing::listBody(testing::listOf(workspaceId, listId, "List"))));
        }
        return querySnapshot(std::move(documents), fromCache);
    }

    void sendLists(const std::string& workspaceId, const std::vector<std::string>& listIds,
                   bool fromCache = false) {
        ASSERT_EQ(transport->sendQuery("workspaces/" + workspaceId + "/lists",
                                       lists(workspaceId, listIds, fromCache)),
                  1);
    }

    // The listener last registered on `path`, removed or not.
    std::shared_ptr<Listener> lastListenerOn(const std::string& path) const {
        // Each match overwrites the one before, so the newest registration wins. The result is
        // null when the path was never listened on, and callers dereference it unchecked.
        std::shared_ptr<Listener> found;
        for (const auto& listener : transport->listeners()) {
            if (listener->path == path) {
                found = listener;
            }
        }
        return found;
    }

    // Two named workspaces, both complete: one element "u1: w1[l1] w2[l2]".
    void watchTwoWorkspaces(const testing::StreamRecording& destinations) {
        // The loop must run after the user document, since the sends below expect one listener on
        // each workspace path.
        sendUser({"w1", "w2"});
        runtime::runUntilIdle();
        sendWorkspace("w1", {"u1"});
        sendLists("w1", {"l1"});
        // Here u1 is the second member, so membership does not depend on the position in the list.
        sendWorkspace("w2", {"u2", "u1"});
        sendLists("w2", {"l2"});
        runtime::runUntilIdle();
        ASSERT_EQ(destinations.elements, std::vector<std::string>{"u1: w1[l1] w2[l2]"});
    }

    // Declared before `reader`, whose initializer uses it. Members are destroyed in reverse order,
    // so the fixture also lets go of the reader first.
    std::shared_ptr<testing::ScriptedFirestoreSyncTransport> transport =
        std::make_shared<testing::ScriptedFirestoreSyncTransport>();
    std::shared_ptr<ShareExtractionFirestoreReader> reader =
        ShareExtractionFirestoreReader::make(transport);
};

TEST_F(ShareExtractionFirestoreReaderOrderTest, PublishesOnlyOnceEveryNamedWorkspaceIsComplete) {
    const auto destinations = watch();

    sendUser({"w1", "w2"});
    runtime::runUntilIdle();
    sendWorkspace("w2", {"u1"});
    // Sent as l2 before l1, to show that the lists keep the order of the snapshot rather than
    // being sorted.
    sendLists("w2", {"l2", "l1"});
    sendWorkspace("w1", {"u1"});
    runtime::runUntilIdle();
    // w2 is complete and w1 has its document, but w1's lists have not arrived, so nothing may be
    // published yet.
    EXPECT_TRUE(destinations->elements.empty());
    sendLists("w1", {"l3"});
    runtime::runUntilIdle();

    // w1 comes first although w2 was complete earlier: the order is that of the user document, not
    // of arrival.
    EXPECT_EQ(destinations->elements, std::vector<std::string>{"u1: w1[l3] w2[l2 l1]"});
    EXPECT_EQ(lastListenerOn("workspaces/w1/lists")->conditions,
              std::vector<std::string>{"recordState == ACTIVE"});
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, FailuresOfTheUserAndOfWorkspacesAreElements) {
    const auto destinations = watch();
    // A document of u2 arriving on the path of u1 gives "accessDenied" and no workspace
    // subscription is needed for it. The next user document shows that the listener goes on after
    // a failure.
    sendUser({"w1"}, false, "u2");
    runtime::runUntilIdle();
    sendUser({"w1"});
    runtime::runUntilIdle();
    // Four snapshots are queued without a loop run between them, and each must give its own
    // element: the foreign document w9 and the missing document "invalidData", the refused query
    // "accessDenied", the lost connection "offline". Equal neighbours are not merged.
    sendWorkspace("w1", {"u1"}, "w9");
    ASSERT_EQ(
        transport->sendDocument("workspaces/w1", documentSnapshot("workspaces/w1", std::nullopt)),
        1);
    ASSERT_EQ(transport->sendQuery("workspaces/w1/lists",
                                   std::unexpected(FirestoreSyncError::accessDenied)),
              1);
    ASSERT_EQ(
        transport->sendDocument("workspaces/w1", std::unexpected(FirestoreSyncError::offline)), 1);
    runtime::runUntilIdle();

    EXPECT_EQ(destinations->elements,
              (std::vector<std::string>{"accessDenied", "invalidData", "invalidData",
                                        "accessDenied", "offline"}));
    // Failures are values in the stream, so a watcher can still receive a full picture later.
    EXPECT_FALSE(destinations->ended);
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, AListDocumentThatDoesNotReadIsLeftOutSilently) {
    const auto destinations = watch();
    sendUser({"w1"});
    runtime::runUntilIdle();
    sendWorkspace("w1", {"u1"});
    // The unreadable document goes between l1 and l2, so the result shows that the lists on both
    // sides of it survive in order.
    auto snapshot = lists("w1", {"l1", "l2"});
    snapshot.documents.insert(
        snapshot.documents.begin() + 1,
        documentSnapshot("workspaces/w1/lists/bad", testing::listTombstoneBody()));

    ASSERT_EQ(transport->sendQuery("workspaces/w1/lists", snapshot), 1);
    runtime::runUntilIdle();

    EXPECT_EQ(destinations->elements, std::vector<std::string>{"u1: w1[l1 l2]"});
}

TEST_F(ShareExtractionFirestoreReaderOrderTest,
       ACachedUserClearsThePictureUntilTheServerRestoresIt) {
    const auto destinations = watch();
    watchTwoWorkspaces(*destinations);

    // The only change is that the user document now comes from the cache. That gives "offline" and
    // clears the workspaces' data, but keeps their subscriptions, as the listener count below
    // shows.
    sendUser({"w1", "w2"}, true);
    runtime::runUntilIdle();
    EXPECT_EQ(transport->activeListeners("workspaces/w1"), 1U);
    sendUser({"w1", "w2"});
    sendWorkspace("w1", {"u1"});
    sendLists("w1", {"l1"});
    sendWorkspace("w2", {"u1"});
    runtime::runUntilIdle();
    // The two elements are the first picture and "offline". Although the server has confirmed the
    // user again, each workspace document and each lists query must arrive anew, and w2's lists
    // are still due.
    EXPECT_EQ(destinations->elements.size(), 2U);
    sendLists("w2", {"l2"});
    runtime::runUntilIdle();

    EXPECT_EQ(destinations->elements,
              (std::vector<std::string>{"u1: w1[l1] w2[l2]", "offline", "u1: w1[l1] w2[l2]"}));
    // One user listener plus two for each of the two workspaces makes 5. Removed listeners stay in
    // this list, so a renewed subscription would raise the count.
    EXPECT_EQ(transport->listeners().size(), 5U);
}

TEST_F(ShareExtractionFirestoreReaderOrderTest,
       SnapshotsOfADroppedOrEarlierSubscriptionAreIgnored) {
    const auto destinations = watch();
    watchTwoWorkspaces(*destinations);
    // Kept now, because after w2 is named again `lastListenerOn` would return the newer
    // subscription.
    const auto earlierLists = lastListenerOn("workspaces/w2/lists");

    sendUser({"w1"});
    // Sent before the loop has handled the shorter user document, so w2's listener is still active
    // and takes l9. By the time the snapshot is processed w2 has been dropped, and l9 must not
    // appear.
    sendLists("w2", {"l9"});
    EXPECT_EQ(transport->activeListeners("workspaces/w2/lists"), 1U);
    runtime::runUntilIdle();
    EXPECT_EQ(transport->activeListeners("workspaces/w2"), 0U);
    EXPECT_EQ(transport->activeListeners("workspaces/w2/lists"), 0U);
    sendUser({"w1", "w2"});
    runtime::runUntilIdle();
    sendWorkspace("w2", {"u1"});
    // Calls the old listener directly, past the transport. If l8 were accepted, w2 would be
    // complete and a third element would appear, but the count stays at 2.
    earlierLists->onQuery(lists("w2", {"l8"}));
    runtime::runUntilIdle();
    EXPECT_EQ(destinations->elements.size(), 2U);
    sendLists("w2", {"l2"});
    runtime::runUntilIdle();

    // w1 is never sent again, so its data outlives both changes to the set of named workspaces.
    EXPECT_EQ(destinations->elements,
              (std::vector<std::string>{"u1: w1[l1] w2[l2]", "u1: w1[l1]", "u1: w1[l1] w2[l2]"}));
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, ASnapshotQueuedBeforeStopIsDropped) {
    const auto destinations = watch();

    // A user of no workspace would publish "u1:" as soon as the loop ran, so an empty recording
    // proves that the stop discarded the queued snapshot.
    sendUser({});
    reader->stop();
    runtime::runUntilIdle();

    EXPECT_TRUE(destinations->elements.empty());
    EXPECT_TRUE(destinations->ended);
    EXPECT_EQ(transport->activeListeners("users/u1"), 0U);
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, ASecondWatchEndsTheFirstAndNeverSeesItsSnapshots) {
    const auto first = watch();
    // Fetched before the second watch, which registers a newer listener on the same path.
    const auto firstUser = lastListenerOn("users/u1");

    const auto second = watch();
    // Accepted by mistake, this document would give the second stream "u1:" before its own user
    // document arrives.
    firstUser->onDocument(documentSnapshot("users/u1", testing::userBody("u1", {})));
    runtime::runUntilIdle();
    EXPECT_TRUE(first->ended);
    EXPECT_TRUE(second->elements.empty());
    sendUser({});
    runtime::runUntilIdle();

    EXPECT_TRUE(first->elements.empty());
    EXPECT_EQ(second->elements, std::vector<std::string>{"u1:"});
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, OnlyTheEndOfTheCurrentStreamStopsTheReader) {
    const auto first = watch();
    const auto second = watch();

    // The first stream was already replaced by the second watch, so stopping it must leave the
    // current user listener in place.
    first->stop();
    runtime::runUntilIdle();
    EXPECT_EQ(transport->activeListeners("users/u1"), 1U);
    second->stop();
    runtime::runUntilIdle();

    EXPECT_EQ(transport->activeListeners("users/u1"), 0U);
}

TEST_F(ShareExtractionFirestoreReaderOrderTest, ReleasingTheReaderEndsItsWatch) {
    const auto destinations = watch();
    watchTwoWorkspaces(*destinations);
    // Left in the queue on purpose: the reader is released before the loop runs, so "u1:" must not
    // follow the one element already recorded.
    sendUser({});

    reader.reset();
    runtime::runUntilIdle();

    EXPECT_TRUE(destinations->ended);
    EXPECT_EQ(destinations->elements.size(), 1U);
    // The list also holds listeners removed earlier, so this checks every subscription the watch
    // made, on the user as well as on workspaces and lists.
    for (const auto& listener : transport->listeners()) {
        EXPECT_TRUE(listener->removed) << listener->path;
    }
}

}  // namespace
}  // namespace quorla::firebase_adapters
