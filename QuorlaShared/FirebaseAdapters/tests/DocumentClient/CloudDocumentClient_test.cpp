/*
 * These tests run CloudDocumentClient against a scripted peer and check what it sends, how it
 * retries and how each failure is reported. A read takes a token from the provider, goes to the
 * peer as a gRPC call and ends in documents, a CloudDocumentError with a status code, or a
 * cancellation. The peer's script is used up call by call, after which it answers from the
 * documents put into it. Deadlines run on the fixture's fake clock, so a test first waits until a
 * call has arrived and then moves the clock. The listen test adds a rule of order: one response is
 * applied before the next is read.
 */
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudPeerTest.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "FirebaseAdapters/tests/SilentServers.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/document.pb.h"
#include "google/firestore/v1/firestore.pb.h"
#include "google/firestore/v1/query.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;
using testing::CloudPeer;
using testing::CloudPeerBehaviour;
using testing::FakeIDTokenProvider;

// Parent of the queries and prefix of full document names: with "/users/u1" added it names the
// document the peer stores as "users/u1".
const std::string kDocumentsRoot = std::string(CloudPeer::kDatabase) + "/documents";
const std::string kDatabaseMetadata = "database=" + std::string(CloudPeer::kDatabase);

v1::StructuredQuery usersQuery() {
    v1::StructuredQuery query;
    query.add_from()->set_collection_id("users");
    return query;
}

// Fields in the JSON form the peer takes, each wrapped in its value type. The seconds are a string
// because protobuf's JSON form writes 64-bit integers that way.
nlohmann::json userFields(const std::string& name) {
    return {{"name", {{"stringValue", name}}},
            {"updatedAt", {{"timestampValue", {{"seconds", "10"}, {"nanos", 0}}}}}};
}

// The code of the CloudDocumentError `read` throws; none when it throws nothing.
template <class T>
std::optional<int> failureCode(QCoro::Task<T> read) {
    const auto error = testing::thrownValue<CloudDocumentError>(
        [&] { (void)runtime::runToCompletion(std::move(read)); });
    return error ? std::optional<int>(error->code) : std::nullopt;
}

// A read run as a task of its own, so a test can move the clock while it waits; the code is -1
// for a cancellation.
struct PendingRead {
    // Stays empty while the read runs and after it succeeds, so it means something only together
    // with done.
    std::optional<int> code;
    bool done = false;
};

// The client and the result are captured by shared pointer, so the task can still write its
// outcome if the test has already let go of them. The caller must run the event loop for the read
// to make progress.
std::shared_ptr<PendingRead> startQuery(std::shared_ptr<CloudDocumentClient> client,
                                        runtime::CancellationToken cancellation = {}) {
    auto pending = std::make_shared<PendingRead>();
    runtime::spawn([client, pending, cancellation]() -> QCoro::Task<void> {
        try {
            auto reading = client->runQuery(kDocumentsRoot, usersQuery(), cancellation);
            (void)co_await std::move(reading);
        } catch (const CloudDocumentError& error) {
            pending->code = error.code;
        } catch (const runtime::CancellationError&) {
            pending->code = -1;
        }
        // Set last on every handled path, so whoever sees done can rely on the code.
        pending->done = true;
    });
    return pending;
}

using CloudDocumentClientTest = CloudPeerTest;

TEST_F(CloudDocumentClientTest, AQueryReadCarriesTheTokenAndTheDatabaseMetadata) {
    peer_->putDocument("users/u1", userFields("Ada"));
    const auto client = makeClient();

    // The query names only the collection, so the parent path has to tell the peer which database
    // it belongs to.
    const auto documents = runtime::runToCompletion(client->runQuery(kDocumentsRoot, usersQuery()));

    ASSERT_EQ(documents.size(), 1U);
    EXPECT_EQ(documents[0]->name(), kDocumentsRoot + "/users/u1");
    EXPECT_EQ(documents[0]->fields().at("name").string_value(), "Ada");
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].method, "RunQuery");
    EXPECT_EQ(calls[0].metadata.at("authorization"),
              std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kCached});
    // The database travels twice in the metadata, as a plain resource name here and as a
    // "database=" parameter below, besides the parent in the request itself.
    EXPECT_EQ(calls[0].metadata.at("google-cloud-resource-prefix"),
              std::vector<std::string>{CloudPeer::kDatabase});
    EXPECT_EQ(calls[0].metadata.at("x-goog-request-params"),
              std::vector<std::string>{kDatabaseMetadata});
    EXPECT_EQ(calls[0].request.at("parent"), kDocumentsRoot);
    // One entry means that the token was asked for once, and false that the cached one was good
    // enough.
    EXPECT_EQ(tokens->refreshFlags, std::vector<bool>{false});
}

TEST_F(CloudDocumentClientTest, Code16IsAnsweredByOneRetryWithARefreshedToken) {
    peer_->putDocument("users/u1", userFields("Ada"));
    // Only the first call is scripted, so the second is answered from the stored document.
    peer_->script("RunQuery", {CloudPeerBehaviour::code(16, "token expired")});
    const auto client = makeClient();

    const auto documents = runtime::runToCompletion(client->runQuery(kDocumentsRoot, usersQuery()));

    EXPECT_EQ(documents.size(), 1U);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].metadata.at("authorization"),
              std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kCached});
    EXPECT_EQ(calls[1].metadata.at("authorization"),
              std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kRefreshed});
    // The retry repeats the request unchanged; only the token differs. This is harmless for a
    // read, which changes nothing on the server.
    EXPECT_EQ(calls[1].request, calls[0].request);
    EXPECT_EQ(tokens->refreshFlags, (std::vector<bool>{false, true}));
}

TEST_F(CloudDocumentClientTest, ASecondCode16EndsTheRead) {
    peer_->script("RunQuery", {CloudPeerBehaviour::code(16), CloudPeerBehaviour::code(16)});
    const auto client = makeClient();

    EXPECT_EQ(failureCode(client->runQuery(kDocumentsRoot, usersQuery())), 16);
    // Two scripted failures and exactly two calls: the refreshed token is tried once, and its
    // refusal goes to the caller instead of starting a loop.
    EXPECT_EQ(peer_->takeCalls().size(), 2U);
}

TEST_F(CloudDocumentClientTest, NobodySignedInReadsWithoutATokenAndWithoutARetry) {
    // With nobody signed in there is no token to refresh, so code 16 is final after a single call.
    signedIn = false;
    peer_->script("RunQuery", {CloudPeerBehaviour::code(16)});
    const auto client = makeClient();

    EXPECT_EQ(failureCode(client->runQuery(kDocumentsRoot, usersQuery())), 16);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_FALSE(calls[0].metadata.contains("authorization"));
    EXPECT_EQ(calls[0].metadata.at("x-goog-request-params"),
              std::vector<std::string>{kDatabaseMetadata});
    // The provider is not even asked, neither for a cached token nor for a new one, while the
    // database metadata is still sent.
    EXPECT_TRUE(tokens->refreshFlags.empty());
}

TEST_F(CloudDocumentClientTest, ATokenThatCannotBeHadFailsWith14BeforeAnythingIsSent) {
    // The provider throws an ordinary runtime_error. The client turns it into code 14, gRPC's
    // "unavailable", so readers have one error type to handle.
    tokens->error = std::make_exception_ptr(std::runtime_error("identity service down"));
    const auto client = makeClient();

    EXPECT_EQ(failureCode(client->runQuery(kDocumentsRoot, usersQuery())), 14);
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(CloudDocumentClientTest, ADocumentReadIsABatchGetInANewReadOnlyTransaction) {
    peer_->putDocument("users/u1", userFields("Ada"));
    const auto client = makeClient();
    const auto name = kDocumentsRoot + "/users/u1";

    const auto found = runtime::runToCompletion(client->getDocumentInReadOnlyTransaction(name));
    const auto missing = runtime::runToCompletion(
        client->getDocumentInReadOnlyTransaction(kDocumentsRoot + "/users/u2"));

    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.document->name(), name);
    EXPECT_EQ(found.document->fields().at("name").string_value(), "Ada");
    // A missing document is an answer and not an error. Its document holds the name asked for, so
    // the caller can tell which one is absent.
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.document->name(), kDocumentsRoot + "/users/u2");
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].method, "BatchGetDocuments");
    EXPECT_EQ(calls[0].request.at("database"), CloudPeer::kDatabase);
    EXPECT_EQ(calls[0].request.at("documents"), nlohmann::json::array({name}));
    // An empty readOnly object is the whole option: it asks for a read-only transaction without
    // fixing a read time.
    EXPECT_EQ(calls[0].request.at("newTransaction").at("readOnly"), nlohmann::json::object());
    EXPECT_EQ(calls[0].metadata.at("google-cloud-resource-prefix"),
              std::vector<std::string>{CloudPeer::kDatabase});
}

TEST_F(CloudDocumentClientTest, AReadThePeerHoldsEndsAtSixtySecondsOnTheClockWithCode4) {
    peer_->script("RunQuery", {CloudPeerBehaviour::hang()});
    const auto client = makeClient();

    const auto read = startQuery(client);
    // The call must be at the peer before time moves, so that the deadline ends a read which is
    // truly waiting for an answer.
    ASSERT_TRUE(peer_->awaitCalls(1));
    // Stops one millisecond short, where the read must still be open; the single millisecond added
    // next has to end it. A deadline set too early or too late by any amount thus shows up.
    clock.advanceBy(CloudDocumentClient::kReadTimeoutMilliseconds - 1);
    const bool doneBeforeTheDeadline = read->done;
    clock.advanceBy(1);

    EXPECT_FALSE(doneBeforeTheDeadline);
    ASSERT_TRUE(runtime::runUntil([&] { return read->done; }));
    EXPECT_EQ(read->code, 4);
}

// A server that holds the connection and answers late is slow, not out of reach: the deadline's
// code 4 is a late answer, which the readers take for a failed sync. A read that never reached a
// server, for want of a listener or because the server never took the connection up, is offline.
TEST_F(CloudDocumentClientTest, OnlyAReadThatNeverReachedTheServerIsOffline) {
    SilentServers servers;
    ASSERT_TRUE(servers.listen());
    peer_->script("RunQuery", {CloudPeerBehaviour::hang()});

    struct Case {
        const char* name;
        SilentServer server;
        int code;
        bool answerTimedOut;
        FirestoreSyncError classified;
    };
    // The first and the last row share code 4 and yet are classified differently. The code alone
    // therefore cannot decide; answerTimedOut separates a server that was reached from one that
    // was not.
    const std::vector<Case> cases{
        {"held by a server that answers late", SilentServer::holdingPeer, 4, true,
         FirestoreSyncError::syncFailed},
        {"refused: nothing listens", SilentServer::closedPort, 14, false,
         FirestoreSyncError::offline},
        {"a connection the server never took up", SilentServer::unread, 4, false,
         FirestoreSyncError::offline},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each row gets a client of its own on the port of its kind of server, so no connection is
        // carried over from the row before.
        const auto client =
            makeClient(CloudDocumentClient::kDefaultMaxReadBytes,
                       servers.port(each.server, peer_->config().endpoints.documents->port));
        std::optional<CloudDocumentError> failure;
        bool done = false;
        // The task writes to locals of this iteration by reference, so the wait for done below
        // must come before they go out of scope.
        runtime::spawn([client, &failure, &done]() -> QCoro::Task<void> {
            try {
                auto reading = client->runQuery(kDocumentsRoot, usersQuery());
                (void)co_await std::move(reading);
            } catch (const CloudDocumentError& error) {
                failure = error;
            }
            done = true;
        });
        // Each kind of server has its own sign that the attempt has got as far as it will; only
        // then may the clock move.
        ASSERT_TRUE(servers.awaitCall(each.server, [&] { return peer_->awaitCalls(1); }));
        // A refused connection fails by itself. Without moving the clock, the row also shows that
        // code 14 does not wait for the deadline.
        if (each.server != SilentServer::closedPort) {
            clock.advanceBy(CloudDocumentClient::kReadTimeoutMilliseconds);
        }

        ASSERT_TRUE(runtime::runUntil([&] { return done; }));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, each.code);
        EXPECT_EQ(failure->answerTimedOut, each.answerTimedOut);
        EXPECT_EQ(syncError(std::make_exception_ptr(*failure)), each.classified);
    }
}

TEST_F(CloudDocumentClientTest, ACancelledReadEndsAtOnceAndCancelsTheCall) {
    peer_->script("RunQuery", {CloudPeerBehaviour::hang()});
    const auto client = makeClient();
    runtime::CancellationSource cancellation;

    const auto read = startQuery(client, cancellation.token());
    ASSERT_TRUE(peer_->awaitCalls(1));
    // The clock is not moved in this test, so it is the cancellation and not the deadline that
    // ends the read.
    cancellation.cancel();

    ASSERT_TRUE(runtime::runUntil([&] { return read->done; }));
    // The value -1 stands for CancellationError, so a cancelled read is not reported as a failure
    // of the server.
    EXPECT_EQ(read->code, -1);
}

TEST_F(CloudDocumentClientTest, ADroppedConnectionFailsWith14) {
    peer_->putDocument("users/u1", userFields("Ada"));
    peer_->script("RunQuery", {CloudPeerBehaviour::drop()});
    const auto client = makeClient();

    EXPECT_EQ(failureCode(client->runQuery(kDocumentsRoot, usersQuery())), 14);
}

TEST_F(CloudDocumentClientTest, AnswersBeyondTheBoundEndTheReadWith8) {
    // Each document carries 400 characters of text, so one alone fits the bound of 1000 but three,
    // with over 1200, do not. The bound therefore applies to the sum of a read's answers. With
    // 2000 the same three documents pass, which rules out a fault in the query itself.
    for (const auto* id : {"u1", "u2", "u3"}) {
        peer_->putDocument(std::string("users/") + id, userFields(std::string(400, 'x')));
    }
    const auto client = makeClient(1000);

    EXPECT_EQ(failureCode(client->runQuery(kDocumentsRoot, usersQuery())), 8);
    EXPECT_EQ(
        runtime::runToCompletion(makeClient(2000)->runQuery(kDocumentsRoot, usersQuery())).size(),
        3U);
}

// "ADD", "CURRENT", "NO_CHANGE" for target changes, "document" for a document change.
std::string kindOf(const v1::ListenResponse& response) {
    // A response holds one kind of content at a time, so a target change is looked for first and
    // "other" catches what is neither.
    if (!response.has_target_change()) {
        return response.has_document_change() ? "document" : "other";
    }
    return v1::TargetChange::TargetChangeType_Name(response.target_change().target_change_type());
}

TEST_F(CloudDocumentClientTest, AListenStreamReadsAResponseOnlyOnceTheOneBeforeIsApplied) {
    const auto client = makeClient();
    v1::Target target;
    target.set_target_id(1);
    target.mutable_documents()->add_documents(kDocumentsRoot + "/users/u1");
    std::vector<std::string> kinds;
    bool applying = false;
    bool reentered = false;
    std::optional<CloudListenEnd> end;
    const auto onResponse = [&](const v1::ListenResponse& response) {
        // Stays true once a response has arrived while another was being applied, so a single
        // overlap anywhere in the stream is still seen at the end.
        reentered = reentered || applying;
        applying = true;
        kinds.push_back(kindOf(response));
        // Only the first response opens the nested loop; doing so for each would nest again and
        // wait anew every time.
        if (kinds.size() == 1) {
            // While the first response is applied, the peer sends the others and ends the stream.
            // A stream read ahead would hand them to this nested loop at once.
            peer_->putDocument("users/u1", userFields("Ada"));
            EXPECT_EQ(peer_->listenEvent("end", 14), 1);
            // The wait is expected to run out, so a passing test spends this full second. The end
            // of the stream is watched as well, since it must not overtake a response still being
            // applied.
            EXPECT_FALSE(runtime::runUntil([&] { return kinds.size() > 1 || end.has_value(); },
                                           std::chrono::seconds(1)));
        }
        applying = false;
    };
    // The callback and the target are used by reference, so the test has to stay here until the
    // stream has ended, which the wait below ensures.
    runtime::spawn([&]() -> QCoro::Task<void> {
        auto listening = client->listen(target, false, onResponse, {});
        end = co_await std::move(listening);
    });

    ASSERT_TRUE(runtime::runUntil([&] { return end.has_value(); }));
    EXPECT_FALSE(reentered);
    // The first three answer the new target while the document does not exist; the last two come
    // from the document put during the first callback. All five arrive although the end was
    // already sent, so ending the stream drops nothing that came before it.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"ADD", "CURRENT", "NO_CHANGE", "document", "NO_CHANGE"}));
    // A stream that ends gives its status as a value and does not throw, unlike the reads above.
    EXPECT_EQ(end->code, 14);
    EXPECT_FALSE(end->responseTooLarge);
}

TEST_F(CloudDocumentClientTest, AStatusOfThePeerIsTheErrorsCodeAndMessage) {
    peer_->script("BatchGetDocuments", {CloudPeerBehaviour::code(7, "missing rights")});
    const auto client = makeClient();

    try {
        (void)runtime::runToCompletion(
            client->getDocumentInReadOnlyTransaction(kDocumentsRoot + "/users/u1"));
        // Reached only when nothing was thrown; without it a read that succeeded would pass the
        // test unnoticed.
        FAIL() << "the read succeeded";
    } catch (const CloudDocumentError& error) {
        // A status other than 16 is passed on as it came, code and text alike, so callers can tell
        // missing rights from a server that is out of reach.
        EXPECT_EQ(error.code, 7);
        EXPECT_EQ(error.message, "missing rights");
    }
}

}  // namespace
}  // namespace quorla::firebase_adapters
