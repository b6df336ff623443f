/*
 * Runs the transport's one-shot reads against a scripted peer. Documents go into the peer as JSON,
 * a query or document reference from the transport is read to completion, and the tests compare
 * the converted result and, where it matters, the request the peer recorded. Failures are compared
 * as FirestoreSyncError values. Documents and scripted answers have to be in place before the read
 * that uses them, since runToCompletion returns only when that read has finished.
 */
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudPeerTest.h"
#include "FirebaseAdapters/DocumentClient/FirestoreListenerLifetime.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "FirebaseAdapters/tests/SilentServers.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;
using testing::CloudPeer;
using testing::CloudPeerBehaviour;
using json = nlohmann::json;

// Follows protobuf's JSON form, where a 64-bit integer is a string and a 32-bit one a number:
// timestampField(10) gives seconds "10" and nanos 0.
json timestampField(int seconds, int nanos = 0) {
    return {{"timestampValue", {{"seconds", std::to_string(seconds)}, {"nanos", nanos}}}};
}

// updatedAt must be a timestamp here, because convert() rejects a document without one;
// recordState is what the page query filters on.
json taskFields(int updatedAt, const std::string& recordState) {
    return {{"updatedAt", timestampField(updatedAt)},
            {"recordState", {{"stringValue", recordState}}}};
}

// Keeps the snapshot's order, so comparing the result also checks sorting. A document that does
// not convert makes this throw.
std::vector<std::string> documentIds(const FirestoreSyncQuerySnapshot& snapshot) {
    std::vector<std::string> ids;
    for (const auto& document : snapshot.documents) {
        ids.push_back(document.convert().documentId);
    }
    return ids;
}

// A coroutine's exception surfaces when its task is awaited, so the run has to happen inside the
// lambda for thrownValue to catch it. Moving the task in means each call uses up one read.
template <class T>
std::optional<FirestoreSyncError> readSyncFailure(QCoro::Task<T> read) {
    return testing::thrownValue<FirestoreSyncError>(
        [&] { (void)runtime::runToCompletion(std::move(read)); });
}

class FirebaseFirestoreSyncTransportTest : public CloudPeerTest {
protected:
    // The base class is fully built before this member, which is what allows the call to
    // makeClient() here.
    FirebaseFirestoreSyncTransport transport{makeClient()};
};

// Six documents leave two: t9 fails the filter, t5 lies in another workspace, t0 (time 5) sorts
// before the cursor and t1 is the cursor itself. They are stored out of order, so t2 before t3
// must come from the sorting.
TEST_F(FirebaseFirestoreSyncTransportTest, APageQueryFiltersOrdersStartsAfterTheCursorAndLimits) {
    peer_->putDocument("workspaces/w1/tasks/t3", taskFields(20, "ACTIVE"));
    peer_->putDocument("workspaces/w1/tasks/t2", taskFields(10, "ACTIVE"));
    peer_->putDocument("workspaces/w1/tasks/t1", taskFields(10, "ACTIVE"));
    peer_->putDocument("workspaces/w1/tasks/t0", taskFields(5, "ACTIVE"));
    peer_->putDocument("workspaces/w1/tasks/t9", taskFields(15, "DELETED"));
    peer_->putDocument("workspaces/w2/tasks/t5", taskFields(12, "ACTIVE"));
    // t1 and t2 share updatedAt 10, so only the second ordering, by document id, places t2 after
    // the cursor. With the time alone, a page break among equal times would skip or repeat
    // documents.
    const auto query =
        transport.collection("workspaces/w1/tasks")
            ->whereField("recordState", "ACTIVE")
            ->orderBy("updatedAt")
            ->orderByDocumentId()
            ->startAfter({.updatedAt = FirestoreSyncTimestamp(10, 0), .documentId = "t1"})
            ->limit(5);

    const auto snapshot = runtime::runToCompletion(query->getDocumentsFromServer({}));

    EXPECT_EQ(documentIds(snapshot), (std::vector<std::string>{"t2", "t3"}));
    EXPECT_FALSE(snapshot.fromCache);
    // ASSERT rather than EXPECT, because index 1 is read next. That entry is t3, so the changes
    // follow the order of the documents.
    ASSERT_EQ(snapshot.changes.size(), 2U);
    EXPECT_EQ(snapshot.changes[1].kind, FirestoreSyncDocumentChange::Kind::added);
    EXPECT_EQ(snapshot.changes[1].document.convert().documentPath, "workspaces/w1/tasks/t3");
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    const auto& sent = calls[0].request;
    // The collection path is split at its last slash: "tasks" becomes the collectionId and
    // "workspaces/w1" the end of the parent. This is what keeps the tasks of w2 out.
    EXPECT_EQ(sent.at("parent"), std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1");
    const auto& structured = sent.at("structuredQuery");
    EXPECT_EQ(structured.at("from"), json::parse(R"([{"collectionId": "tasks"}])"));
    EXPECT_EQ(structured.at("where").at("fieldFilter"),
              json::parse(R"({"field": {"fieldPath": "recordState"}, "op": "EQUAL",
                              "value": {"stringValue": "ACTIVE", "valueType": "stringValue"}})"));
    EXPECT_EQ(structured.at("orderBy"),
              json::parse(R"([{"field": {"fieldPath": "updatedAt"}, "direction": "ASCENDING"},
                              {"field": {"fieldPath": "__name__"}, "direction": "ASCENDING"}])"));
    // A cursor with before set to false starts just after its values, which makes this startAfter
    // and not startAt. A false flag may be left out of the JSON, hence the default.
    const auto& start = structured.at("startAt");
    EXPECT_FALSE(start.value("before", false));
    // The cursor values stand in the order of the orderBy entries: time first, then name. Nanos of
    // 0 do not appear.
    EXPECT_EQ(start.at("values")[0].at("timestampValue"), json::parse(R"({"seconds": "10"})"));
    // Ordering by __name__ compares whole document references, so the bare id "t1" has to be
    // expanded with the database and collection path.
    EXPECT_EQ(start.at("values")[1].at("referenceValue"),
              std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1/tasks/t1");
    EXPECT_EQ(structured.at("limit").at("value"), 5);
}

TEST_F(FirebaseFirestoreSyncTransportTest, ADocumentReadConvertsEveryKindTheWireCarries) {
    // The values sit at the edges: the integer is the largest 64-bit one, which a double would
    // round up to 9223372036854775808, and 1.0 must not turn into an integer.
    peer_->putDocument("users/u1", json::parse(R"({
        "updatedAt": {"timestampValue": {"seconds": "253402300799", "nanos": 999999999}},
        "nothing": {"nullValue": "NULL_VALUE"},
        "flag": {"booleanValue": true},
        "count": {"integerValue": "9223372036854775807"},
        "ratio": {"doubleValue": 1.0},
        "title": {"stringValue": "Milch"},
        "tags": {"arrayValue": {"values": [{"stringValue": "a"}, {"integerValue": "2"}]}},
        "profile": {"mapValue": {"fields": {"emoji": {"stringValue": "🐝"}}}}})"));

    const auto snapshot =
        runtime::runToCompletion(transport.document("users/u1")->getDocumentFromServer({}));

    // Stops the test here if the document is absent, since convert() would then throw.
    ASSERT_TRUE(snapshot.exists);
    const auto document = snapshot.convert();
    EXPECT_EQ(document.documentId, "u1");
    EXPECT_EQ(document.updatedAt, FirestoreSyncTimestamp(253402300799, 999999999));
    // updatedAt is lifted out into its own member and also stays among the data.
    EXPECT_EQ(
        document.data,
        (FirestoreMap{
            {"updatedAt", {*firestore::FirestoreTimestampValue::create(253402300799, 999999999)}},
            {"nothing", {firestore::FirestoreNull{}}},
            {"flag", {true}},
            {"count", {std::int64_t{9223372036854775807}}},
            {"ratio", {1.0}},
            {"title", {std::string("Milch")}},
            {"tags", {firestore::FirestoreArray{{std::string("a")}, {std::int64_t{2}}}}},
            {"profile", {FirestoreMap{{"emoji", {std::string("🐝")}}}}}}));
}

// The unsupported value sits inside a map beside a valid updatedAt, so only the nested value can
// cause the failure.
TEST_F(FirebaseFirestoreSyncTransportTest, KindsWithoutADocumentValueFailTheirDocument) {
    const std::vector<std::pair<std::string, json>> kinds = {
        {"geographic point", {{"geoPointValue", {{"latitude", 1.5}, {"longitude", 2.5}}}}},
        {"bytes", {{"bytesValue", "AQI="}}},
        {"reference", {{"referenceValue", std::string(CloudPeer::kDatabase) + "/documents/a/b"}}},
    };
    for (const auto& [kind, value] : kinds) {
        SCOPED_TRACE(kind);
        peer_->putDocument("users/u1", {{"updatedAt", timestampField(1)},
                                        {"inner", {{"mapValue", {{"fields", {{"v", value}}}}}}}});

        // The read itself succeeds; the error appears at convert(). One unreadable document
        // therefore does not fail the fetch that brought it.
        const auto snapshot =
            runtime::runToCompletion(transport.document("users/u1")->getDocumentFromServer({}));

        EXPECT_THROW((void)snapshot.convert(), FirestoreValueConversionError);
    }
}

// Absence is a normal result of the read, reported through exists, and becomes an error only when
// the snapshot is converted.
TEST_F(FirebaseFirestoreSyncTransportTest, AMissingDocumentExistsNotAndDoesNotConvert) {
    const auto snapshot =
        runtime::runToCompletion(transport.document("users/nobody")->getDocumentFromServer({}));

    EXPECT_FALSE(snapshot.exists);
    EXPECT_THROW((void)snapshot.convert(), FirestoreSyncError);
}

TEST_F(FirebaseFirestoreSyncTransportTest, FailuresArriveClassified) {
    // Each read takes the next scripted status, so the order here must match the reads below: 7
    // (permission denied), 14 (unavailable), 3 (invalid argument).
    peer_->script("RunQuery", {CloudPeerBehaviour::code(7), CloudPeerBehaviour::code(14),
                               CloudPeerBehaviour::code(3)});
    const auto query = transport.collection("users");

    EXPECT_EQ(readSyncFailure(query->getDocumentsFromServer({})), FirestoreSyncError::accessDenied);
    EXPECT_EQ(readSyncFailure(query->getDocumentsFromServer({})), FirestoreSyncError::offline);
    EXPECT_EQ(readSyncFailure(query->getDocumentsFromServer({})), FirestoreSyncError::syncFailed);
}

// The readers' 15 s wait for the server's first answer: a server that holds the connection and
// stays silent is slow (syncFailed); a read that never reached one, refused or never taken up by
// the server, is offline.
TEST_F(FirebaseFirestoreSyncTransportTest, AWaitForTheServerThatRunsOutIsOfflineOnlyWithoutIt) {
    SilentServers servers;
    ASSERT_TRUE(servers.listen());
    // One hang is enough, as holdingPeer is the single case that waits for a call to arrive at the
    // peer.
    peer_->script("BatchGetDocuments", {CloudPeerBehaviour::hang()});

    struct Case {
        const char* name;
        SilentServer server;
        FirestoreSyncError failure;
    };
    const std::vector<Case> cases{
        {"held by a server that answers late", SilentServer::holdingPeer,
         FirestoreSyncError::syncFailed},
        {"refused: nothing listens", SilentServer::closedPort, FirestoreSyncError::offline},
        {"a connection the server never took up", SilentServer::unread,
         FirestoreSyncError::offline},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case needs its own client because the port differs. The source gets the test's
        // clock, so the wait can run out without real time passing.
        const FirestoreSyncSource source(
            std::make_shared<FirebaseFirestoreSyncTransport>(
                makeClient(CloudDocumentClient::kDefaultMaxReadBytes,
                           servers.port(each.server, peer_->config().endpoints.documents->port))),
            clock);
        // The coroutine writes to both variables by reference, so they must outlive it; waiting
        // for done below ensures that. An empty failure alone could not tell a read that succeeded
        // from one still running.
        std::optional<FirestoreSyncError> failure;
        bool done = false;
        runtime::spawn([&source, &failure, &done]() -> QCoro::Task<void> {
            try {
                auto reading = source.readWidgetUser("u1");
                (void)co_await std::move(reading);
            } catch (FirestoreSyncError error) {
                failure = error;
            }
            done = true;
        });
        // The clock moves only after the call is under way. For holdingPeer this matters doubly:
        // syncFailed is expected because the server did receive the call.
        ASSERT_TRUE(servers.awaitCall(each.server, [&] { return peer_->awaitCalls(1); }));
        // A refused connection fails by itself, without the wait running out. The int merely
        // completes the template's name to reach the constant; no lifetime is created.
        if (each.server != SilentServer::closedPort) {
            clock.advanceBy(FirestoreListenerLifetime<int>::kServerWaitMilliseconds);
        }

        ASSERT_TRUE(runtime::runUntil([&] { return done; }));
        EXPECT_EQ(failure, each.failure);
    }
}

// Document paths have an even number of segments and collection paths an odd one, so "users" names
// no document and "users/u1" no collection. The cursor id "a/b" holds a slash and so is no single
// id. The empty call list shows that all three are rejected locally.
TEST_F(FirebaseFirestoreSyncTransportTest, PathsThatNameNothingFailBeforeAnythingIsSent) {
    EXPECT_EQ(readSyncFailure(transport.document("users")->getDocumentFromServer({})),
              FirestoreSyncError::syncFailed);
    EXPECT_EQ(readSyncFailure(transport.collection("users/u1")->getDocumentsFromServer({})),
              FirestoreSyncError::syncFailed);
    EXPECT_EQ(readSyncFailure(
                  transport.collection("users")
                      ->startAfter({.updatedAt = FirestoreSyncTimestamp(1, 0), .documentId = "a/b"})
                      ->getDocumentsFromServer({})),
              FirestoreSyncError::syncFailed);
    EXPECT_TRUE(peer_->takeCalls().empty());
}

}  // namespace
}  // namespace quorla::firebase_adapters
