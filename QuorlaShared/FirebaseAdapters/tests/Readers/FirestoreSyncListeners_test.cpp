// Orders of snapshots a server cannot be made to send, fed to the sync source's listeners by hand;
// and the bridge's conversions.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/Readers/FirestoreSyncConversions.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "FirebaseAdapters/testing/CapturedLog.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/ScriptedFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/StreamRecording.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "ReaderDescriptions.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {
namespace {

using testing::documentSnapshot;
using testing::querySnapshot;
using testing::taskBody;
using ChangeKind = FirestoreSyncDocumentChange::Kind;

constexpr char kTasksPath[] = "workspaces/w1/tasks";

// An active task whose body differs between calls only in its update time, which is enough to make
// a new version of the same document.
FirestoreSyncDocumentSnapshot task(const std::string& id, int updatedAt) {
    return documentSnapshot(std::string(kTasksPath) + "/" + id, taskBody(updatedAt, "ACTIVE"));
}

// Runs the sync source on a scripted transport. Each snapshot is sent by hand, so a test decides
// its order, its changes and whether it comes from the cache.
class FirestoreSyncListenersTest : public ::testing::Test {
protected:
    // Stops the recordings and lets their streams wind down while the source and the transport
    // still exist.
    void TearDown() override {
        for (const auto& recording : recordings) {
            recording->stop();
        }
        runtime::runUntilIdle();
    }

    // Keeps every element as a short text, made by describeResult, so that a whole stream can be
    // compared as a list of strings. Running the loop before returning gets the listener attached,
    // since a snapshot sent earlier would reach nobody.
    template <class T>
    std::shared_ptr<testing::StreamRecording> record(FirestoreSyncSource::Stream<T> stream) {
        recordings.push_back(testing::record(
            std::move(stream), [](const std::expected<T, FirestoreSyncError>& result) {
                return describeResult(result);
            }));
        runtime::runUntilIdle();
        return recordings.back();
    }

    // Expects exactly one listener to take the snapshot. The assertion leaves only this helper
    // when it fails, so the calling test goes on. The loop runs afterwards to let the recording
    // receive the result.
    void sendTasks(FirestoreSyncQuerySnapshot snapshot) {
        ASSERT_EQ(transport->sendQuery(kTasksPath, snapshot), 1);
        runtime::runUntilIdle();
    }

    runtime::FakeClock clock;
    std::shared_ptr<testing::ScriptedFirestoreSyncTransport> transport =
        std::make_shared<testing::ScriptedFirestoreSyncTransport>();
    // Uses the transport and the clock declared above it, so it has to come after them.
    FirestoreSyncSource source{transport, clock};
    std::vector<std::shared_ptr<testing::StreamRecording>> recordings;
};

TEST_F(FirestoreSyncListenersTest, ACacheSnapshotWithChangesMakesTheNextServerSnapshotWhole) {
    const auto tasks = record(source.listenCollection("w1", FirestoreSyncCollection::tasks, {}));
    sendTasks(querySnapshot({task("t1", 1), task("t2", 2)}));

    // Marks t2 as changed but comes from the cache, so nothing is delivered for it. The listener
    // has to remember, though, that a change went by unseen.
    auto cached = querySnapshot({task("t1", 1), task("t2", 3)}, true);
    cached.changes = {{.kind = ChangeKind::modified, .document = cached.documents[1]}};
    sendTasks(cached);
    // Only t2 is listed as changed, yet t1 and t2 are both delivered, which makes up for what was
    // held back from the cache.
    auto server = querySnapshot({task("t1", 1), task("t2", 4)});
    server.changes = {{.kind = ChangeKind::modified, .document = server.documents[1]}};
    sendTasks(server);
    // The same snapshot once more: the debt is settled by now, so only the listed change, t2,
    // comes through.
    sendTasks(server);

    EXPECT_EQ(tasks->elements, (std::vector<std::string>{"t1 t2", "t1 t2", "t2"}));
}

TEST_F(FirestoreSyncListenersTest, ACacheSnapshotOfRemovalsOnlyLeavesTheNextServerSnapshotAsItIs) {
    const auto tasks = record(source.listenCollection("w1", FirestoreSyncCollection::tasks, {}));
    sendTasks(querySnapshot({task("t1", 1), task("t2", 2)}));

    auto cached = querySnapshot({task("t1", 1)}, true);
    // A removal holds no document that would have to be delivered later, so it does not make the
    // next server snapshot whole.
    cached.changes = {{.kind = ChangeKind::removed, .document = task("t2", 2)}};
    sendTasks(cached);
    // Contains t1 and t3 but lists only t3 as added. The result is t3 alone; a whole snapshot
    // would have given both.
    auto server = querySnapshot({task("t1", 1), task("t3", 5)});
    server.changes = {{.kind = ChangeKind::added, .document = server.documents[1]}};
    sendTasks(server);

    EXPECT_EQ(tasks->elements, (std::vector<std::string>{"t1 t2", "t3"}));
}

TEST_F(FirestoreSyncListenersTest, AnUnreadableDocumentIsReportedAndLeftOutOfItsSnapshot) {
    const auto tasks = record(source.listenCollection("w1", FirestoreSyncCollection::tasks, {}));
    // Has to exist before the snapshots are sent, as the warnings are written while they are
    // processed.
    testing::CapturedLog log;

    // The document in the middle has no fields and so no update time. It is skipped, and its
    // neighbours t1 and t3 are still delivered together.
    sendTasks(querySnapshot({task("t1", 1),
                             documentSnapshot("workspaces/w1/tasks/t2", firestore::FirestoreMap{}),
                             task("t3", 3)}));
    sendTasks(
        querySnapshot({documentSnapshot("workspaces/w1/tasks/t4", firestore::FirestoreMap{})}));
    sendTasks(querySnapshot({task("t5", 5)}));

    // A snapshot of nothing but the unreadable document delivers nothing.
    EXPECT_EQ(tasks->elements, (std::vector<std::string>{"t1 t3", "t5"}));
    // A document that cannot be read costs a log entry but does not end the stream.
    EXPECT_FALSE(tasks->ended);
    const auto entries = log.entries();
    // One entry for each skipped document, t2 and t4.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].category, "quorla.cloud-documents");
    EXPECT_TRUE(entries[0].message.ends_with(
        "/workspaces/w1/tasks/t2: no data, no timestamp \"updatedAt\" or no document path"))
        << entries[0].message;
}

TEST_F(FirestoreSyncListenersTest, AUserListenerDeliversTheCacheWhileWaitingAndEndsOffline) {
    const auto user = record(source.listenUser("u1"));

    // The cached document is passed on at once, marked as coming from the cache, although the
    // server has not answered.
    ASSERT_EQ(transport->sendDocument("users/u1",
                                      documentSnapshot("users/u1", taskBody(1, "ACTIVE"), true)),
              1);
    // A cache without the document proves nothing about the server, so this adds no element.
    ASSERT_EQ(transport->sendDocument("users/u1", documentSnapshot("users/u1", std::nullopt, true)),
              1);
    // Neither cached snapshot has stopped the 15 second wait for the server. When it runs out, the
    // stream reports offline and ends.
    clock.advanceBy(15000);
    ASSERT_TRUE(runtime::runUntil([&] { return user->ended; }));

    EXPECT_EQ(user->elements, (std::vector<std::string>{"u1 (cache)", "offline"}));
    // Ending the stream by itself also detaches the listener from the transport.
    EXPECT_EQ(transport->activeListeners("users/u1"), 0U);
}

TEST_F(FirestoreSyncListenersTest, AUserConfigurationListenerIgnoresTheCacheEntirely) {
    const auto userConfig = record(source.listenUserConfig("u1"));

    // The same kind of cached document that a user listener would deliver; here it must leave no
    // trace, and offline is the only element.
    ASSERT_EQ(
        transport->sendDocument("userConfigs/u1",
                                documentSnapshot("userConfigs/u1", taskBody(1, "ACTIVE"), true)),
        1);
    clock.advanceBy(15000);
    ASSERT_TRUE(runtime::runUntil([&] { return userConfig->ended; }));

    EXPECT_EQ(userConfig->elements, std::vector<std::string>{"offline"});
}

TEST_F(FirestoreSyncListenersTest, TheConsumersEndRemovesTheListener) {
    const auto tasks = record(source.listenCollection("w1", FirestoreSyncCollection::tasks, {}));
    // Makes sure there is a listener to remove, as the zero below would otherwise prove nothing.
    ASSERT_EQ(transport->activeListeners(kTasksPath), 1U);

    tasks->stop();
    runtime::runUntilIdle();

    EXPECT_EQ(transport->activeListeners(kTasksPath), 0U);
    // The transport still lists listeners that were removed, so the query can be read afterwards.
    // It orders by update time and then by id, and has no filter on the record state.
    EXPECT_EQ(transport->listeners().at(0)->conditions,
              (std::vector<std::string>{"order updatedAt", "order id"}));
}

TEST(FirestoreSyncConversionsTest, ConvertTheSyncsValuesAndRefuseWhatTheyCannotHold) {
    // Small, distinct numbers for seconds and nanoseconds, so that swapping or dropping one of
    // them would show.
    const FirestoreRemoteDocument document{
        .data = {{"updatedAt", {*firestore::FirestoreTimestampValue::create(10, 3)}}},
        .documentId = "t1",
        .documentPath = "workspaces/w1/tasks/t1",
        .fromCache = true,
        .updatedAt = FirestoreSyncTimestamp(10, 3)};
    auto infinite = document;
    // Infinity is a valid double, but the tagged payload has no form for it, so the snapshot has
    // to be refused.
    infinite.data = {{"ratio", {std::numeric_limits<double>::infinity()}}};
    const auto cursorAt = [](std::int64_t seconds) {
        return sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                .documentId = sync::SyncDocumentId{"t1"},
                                .updatedAt = domain::Instant{seconds, 0},
                                .workspaceId = domain::WorkspaceId{"w1"}};
    };

    const auto snapshot = remoteDocumentSnapshot(document);

    EXPECT_EQ(snapshot.updatedAt, (domain::Instant{10, 3}));
    EXPECT_TRUE(snapshot.fromCache);
    // The payload has to decode to the very fields it was made from.
    EXPECT_EQ(firestore::decodeFirestoreRawDocument(snapshot.taggedPayload), document.data);
    EXPECT_THROW((void)remoteDocumentSnapshot(infinite), firestore::FirestoreRawDocumentError);
    // The largest number of seconds a Firestore timestamp can hold is accepted; one second more is
    // refused below as an invalid timestamp instead of being cut down to fit.
    EXPECT_EQ(firestoreSyncCursor(cursorAt(253402300799)),
              (FirestoreSyncCursor{.updatedAt = FirestoreSyncTimestamp(253402300799, 0),
                                   .documentId = "t1"}));
    EXPECT_EQ(testing::thrownValue<FirestoreValueConversionError>(
                  [&] { (void)firestoreSyncCursor(cursorAt(253402300800)); }),
              FirestoreValueConversionError::invalidTimestamp);
    EXPECT_EQ(initialSyncRemoteError(FirestoreSyncError::accessDenied).reason,
              app_logic::InitialSyncRemoteError::Reason::accessDenied);
    EXPECT_EQ(firestoreSyncCollection(sync::SyncCollection::comments),
              FirestoreSyncCollection::comments);
}

}  // namespace
}  // namespace quorla::firebase_adapters
