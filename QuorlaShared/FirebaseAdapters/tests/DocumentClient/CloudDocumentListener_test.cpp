// Listeners of the transport against the cloud peer's Listen streams.
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudPeerTest.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/CapturedLog.h"
#include "FirebaseAdapters/testing/SyncErrorNames.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters {
namespace {

using testing::CloudPeer;
using testing::CloudPeerBehaviour;
using testing::FakeIDTokenProvider;
using json = nlohmann::json;
using QueryResult = std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>;

// Seconds go in as a string, as protobuf's JSON form writes 64-bit integers: taskAt(10) holds
// "10". The number decides the task's place in the listener's update order.
json taskAt(int updatedAt) {
    return {{"updatedAt", {{"timestampValue", {{"seconds", std::to_string(updatedAt)}}}}}};
}

// Keeps what follows the last slash, so ".../tasks/t1" gives "t1". Without a slash, rfind's npos
// plus 1 wraps to 0 and the whole name comes back.
std::string idOf(const FirestoreSyncDocumentSnapshot& document) {
    const auto& name = document.document->name();
    return name.substr(name.rfind('/') + 1);
}

// "t2 t1 | +t2 +t1", with " (cache)" for a snapshot from the cache, or the failure.
std::string describeResult(const QueryResult& result) {
    if (!result) {
        return testing::syncErrorName(result.error());
    }
    std::string text;
    for (const auto& document : result->documents) {
        // The space goes between identifiers and not before the first. An empty view therefore
        // reads " |", with its leading space, in the expectations below.
        text += (text.empty() ? "" : " ") + idOf(document);
    }
    text += " |";
    for (const auto& change : result->changes) {
        const char* mark = change.kind == FirestoreSyncDocumentChange::Kind::added      ? "+"
                           : change.kind == FirestoreSyncDocumentChange::Kind::modified ? "~"
                                                                                        : "-";
        text += std::string(" ") + mark + idOf(change.document);
    }
    return result->fromCache ? text + " (cache)" : text;
}

// Fixture for the listener tests. The peer plays the server, the clock moves when a test advances
// it, and the event loop has to be run for results to arrive.
class CloudDocumentListenerTest : public CloudPeerTest {
protected:
    // Listens to the tasks of workspace w1 in update order; every result lands in `results`.
    std::unique_ptr<FirestoreSyncListenerRegistration> listenToTasks() {
        // The document identifier is the second sort key, so tasks with equal update times still
        // have one fixed order. The callback copies the shared pointer to the results rather than
        // referring to the fixture, which lets a late result land in a live vector.
        return transport.collection("workspaces/w1/tasks")
            ->orderBy("updatedAt")
            ->orderByDocumentId()
            ->addSnapshotListener([results = results](QueryResult result) {
                results->push_back(describeResult(result));
            });
    }

    // Runs the loop until `count` results have arrived.
    [[nodiscard]] bool awaitResults(std::size_t count) {
        // More results than asked for also satisfy the wait. Tests that care about surplus results
        // compare the whole vector afterwards.
        return runtime::runUntil([&] { return results->size() >= count; });
    }

    // The resume token the only Listen call since the last take carried, empty for none.
    std::string takeResumeToken() {
        // Taking the calls empties the peer's record, so a test that wants to check a later Listen
        // call by itself has to take the earlier ones first.
        const auto calls = peer_->takeCalls();
        EXPECT_EQ(calls.size(), 1U);
        // The EXPECT above reports a wrong count but lets the function go on, and ASSERT can't be
        // used in a function that returns a value. This check keeps calls[0] from reading an empty
        // vector.
        if (calls.empty()) {
            return {};
        }
        EXPECT_EQ(calls[0].method, "Listen");
        return calls[0].request.at("addTarget").value("resumeToken", std::string());
    }

    FirebaseFirestoreSyncTransport transport{makeClient()};
    // Declared after the transport, so the fixture's own pointer is destroyed before it. The
    // copies in the callbacks keep the vector alive for as long as a listener may still write to
    // it.
    std::shared_ptr<std::vector<std::string>> results =
        std::make_shared<std::vector<std::string>>();
};

TEST_F(CloudDocumentListenerTest, StoredDocumentsArriveAddedAndAnUpdateAsOneModification) {
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(10));
    peer_->putDocument("workspaces/w1/tasks/t2", taskAt(5));
    // A task of another workspace with the earliest time of all: if the query reached beyond w1,
    // t9 would come first in the view.
    peer_->putDocument("workspaces/w2/tasks/t9", taskAt(1));
    // The registration has to stay in a variable for the whole test, because dropping it ends the
    // stream.
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    // Moving t1 from 10 to 20 keeps it behind t2 at 5. The order stays "t2 t1" and the second
    // snapshot differs by the one modification.
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(20));
    ASSERT_TRUE(awaitResults(2));

    EXPECT_EQ(*results, (std::vector<std::string>{"t2 t1 | +t2 +t1", "t2 t1 | ~t1"}));
    const auto calls = peer_->takeCalls();
    // A single call shows that the update came over the stream already open and not through a
    // second Listen.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].metadata.at("authorization"),
              std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kCached});
    const auto& request = calls[0].request;
    EXPECT_EQ(request.at("database"), CloudPeer::kDatabase);
    const auto& target = request.at("addTarget");
    EXPECT_EQ(target.at("targetId"), 1);
    EXPECT_FALSE(target.contains("resumeToken"));
    // The path is split for the query: the parent is the document that holds the collection, and
    // the collection's own identifier goes into "from".
    EXPECT_EQ(target.at("query").at("parent"),
              std::string(CloudPeer::kDatabase) + "/documents/workspaces/w1");
    EXPECT_EQ(target.at("query").at("structuredQuery").at("from"),
              json::parse(R"([{"collectionId": "tasks"}])"));
}

TEST_F(CloudDocumentListenerTest, AHeartbeatWhileNothingChangedRaisesNothing) {
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(10));
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    // listenEvent returns how many open streams the event reached, so 1 also proves that the
    // listener's stream is still up.
    ASSERT_EQ(peer_->listenEvent("heartbeat"), 1);
    peer_->putDocument("workspaces/w1/tasks/t2", taskAt(20));
    ASSERT_TRUE(awaitResults(2));

    // The stream is ordered: a snapshot raised by the heartbeat would come before t2's.
    EXPECT_EQ(*results, (std::vector<std::string>{"t1 | +t1", "t1 t2 | +t2"}));
}

TEST_F(CloudDocumentListenerTest, AStreamEndedWith14RaisesTheCacheAndResumesASecondLater) {
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(10));
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));
    // Besides checking that a first Listen carries no token, this clears the record, so the calls
    // looked at later are those made after the stream ended.
    ASSERT_TRUE(takeResumeToken().empty());

    ASSERT_EQ(peer_->listenEvent("end", 14), 1);
    ASSERT_TRUE(awaitResults(2));
    EXPECT_EQ(results->back(), "t1 | (cache)");
    // Stored while no stream is open, so t2 can reach the listener through the resumed stream
    // alone.
    peer_->putDocument("workspaces/w1/tasks/t2", taskAt(20));
    // The deadline is read without running the loop again: the wait must already be set when the
    // snapshot from the cache is delivered.
    EXPECT_EQ(clock.nextDeadline(), clock.nowMilliseconds() + 1000);
    // One millisecond short of the 1000 ms wait, to show that the retry doesn't come early. The
    // last millisecond below sets it off.
    clock.advanceBy(999);
    EXPECT_TRUE(peer_->takeCalls().empty());

    clock.advanceBy(1);
    ASSERT_TRUE(peer_->awaitCalls(1));
    EXPECT_FALSE(takeResumeToken().empty());
    ASSERT_TRUE(awaitResults(3));

    // Only what changed after the token is sent again; t1 stays from the view.
    EXPECT_EQ(results->back(), "t1 t2 | +t2");
}

TEST_F(CloudDocumentListenerTest, TheBackOffGrowsByHalfAndStartsAgainOnceCurrent) {
    // Three refusals are scripted, so the fourth Listen gets the peer's normal answer and makes
    // the view current.
    peer_->script("Listen", {CloudPeerBehaviour::code(14), CloudPeerBehaviour::code(14),
                             CloudPeerBehaviour::code(14)});
    const auto registration = listenToTasks();
    std::vector<double> waits;
    for (int failure = 0; failure < 3; ++failure) {
        // A failure reaches the transport through the loop, so the deadline appears some turns
        // later. Waiting for it also makes the optional safe to dereference on the next line.
        ASSERT_TRUE(runtime::runUntil([&] { return clock.nextDeadline().has_value(); }));
        waits.push_back(*clock.nextDeadline() - clock.nowMilliseconds());
        clock.advanceBy(waits.back());
    }
    ASSERT_TRUE(awaitResults(2));
    ASSERT_EQ(peer_->listenEvent("end", 14), 1);
    ASSERT_TRUE(runtime::runUntil([&] { return clock.nextDeadline().has_value(); }));

    // Each wait is one and a half times the last: 1000, then 1000 * 1.5 = 1500, then 1500 * 1.5 =
    // 2250. The failure after a current view waits 1000 again and not 3375.
    EXPECT_EQ(waits, (std::vector<double>{1000, 1500, 2250}));
    EXPECT_EQ(*clock.nextDeadline() - clock.nowMilliseconds(), 1000);
    // One snapshot from the cache for the three failures, then the server's, then the cache's.
    EXPECT_EQ(*results, (std::vector<std::string>{" | (cache)", " |", " | (cache)"}));
}

TEST_F(CloudDocumentListenerTest, ARemovedTargetEndsTheListenerWithItsCauseOnce) {
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    // Code 7 is gRPC's PERMISSION_DENIED, which reaches the callback as accessDenied. The stream
    // isn't retried.
    ASSERT_EQ(peer_->listenEvent("remove", 7), 1);
    ASSERT_TRUE(awaitResults(2));
    // Two minutes is far beyond the first wait of one second, so a retry left behind would fire
    // here and add a result or a deadline.
    clock.advanceBy(120000);
    runtime::runUntilIdle();

    EXPECT_EQ(*results, (std::vector<std::string>{" |", "accessDenied"}));
    EXPECT_FALSE(clock.nextDeadline().has_value());
}

// One row of the table: the peer's answers to successive Listen calls, the complete list of
// results expected, and the total number of Listen calls, the first one included.
struct EndCase {
    const char* name;
    std::vector<CloudPeerBehaviour> behaviours;
    std::vector<std::string> results;
    std::size_t calls;
};

class CloudDocumentListenerEnds : public CloudDocumentListenerTest,
                                  public ::testing::WithParamInterface<EndCase> {};

TEST_P(CloudDocumentListenerEnds, EndTheListenerOrRetryAsTheirCodeSays) {
    peer_->script("Listen", GetParam().behaviours);
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(GetParam().results.size()));
    // Running on until nothing is left gives a surplus result or call the chance to show up before
    // the exact comparisons.
    runtime::runUntilIdle();

    EXPECT_EQ(*results, GetParam().results);
    // Holds for both outcomes: an ended listener has nothing to wait for, and one whose token was
    // refreshed has retried without a back-off.
    EXPECT_FALSE(clock.nextDeadline().has_value());
    EXPECT_EQ(peer_->takeCalls().size(), GetParam().calls);
}

// Code 16 is UNAUTHENTICATED. One refusal costs a second call with a new token and raises no
// snapshot from the cache, hence " |" alone. A second refusal in a row ends the listener as
// accessDenied. Codes 7, 3 and 5 end it on the first call, and of these just 7 counts as a lack of
// access.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudDocumentListenerEnds,
    ::testing::Values(
        EndCase{"ARefusedTokenIsRefreshedOnce", {CloudPeerBehaviour::code(16)}, {" |"}, 2},
        EndCase{"ASecondRefusalEnds",
                {CloudPeerBehaviour::code(16), CloudPeerBehaviour::code(16)},
                {"accessDenied"},
                2},
        EndCase{"PermissionDeniedEnds", {CloudPeerBehaviour::code(7)}, {"accessDenied"}, 1},
        EndCase{"AnInvalidArgumentEnds", {CloudPeerBehaviour::code(3)}, {"syncFailed"}, 1},
        EndCase{"NotFoundEnds", {CloudPeerBehaviour::code(5)}, {"syncFailed"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudDocumentListenerTest, ARefreshedTokenIsSentAfterARefusal) {
    peer_->script("Listen", {CloudPeerBehaviour::code(16)});
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    const auto calls = peer_->takeCalls();
    // The refused call and its retry. The first carries the cached token, so the refreshed one is
    // looked for in calls[1].
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].metadata.at("authorization"),
              std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kRefreshed});
}

TEST_F(CloudDocumentListenerTest, StreamsRefusedAfterAnAnswerGetOneRefreshedTokenPerPeriod) {
    struct Case {
        const char* name;
        // How many responses a stream delivers before it is refused. A refusal after at least one
        // response is treated as a token that stopped working, not as a second refusal in a row,
        // so the listener goes on.
        int answersBeforeRefusal;
        std::vector<std::string> results;
    };
    // One answer leaves the view unseen; three (ADD, CURRENT and a consistent point) raise it
    // before every refusal, and the wait after it raises the cache.
    const std::vector<Case> cases = {
        {"AnAddedTarget", 1, {" | (cache)", " |"}},
        {"ACurrentView",
         3,
         {" |", " | (cache)", " |", " | (cache)", " |", " | (cache)", " |", " | (cache)", " |"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases share one fixture, so the peer, the results and the token record are cleared.
        // The clock runs on, which is why waits are measured as a difference from the present
        // time.
        peer_->reset();
        results->clear();
        tokens->refreshFlags.clear();
        const std::vector<CloudPeerBehaviour> refusals(
            5, CloudPeerBehaviour::code(16, "", testCase.answersBeforeRefusal));
        peer_->script("Listen", refusals);
        const auto registration = listenToTasks();
        // The first refusal is answered at once with a refreshed token, without a wait. Both calls
        // are then discarded, and the loop below starts with the second refusal.
        ASSERT_TRUE(peer_->awaitCalls(2));
        (void)peer_->takeCalls();

        std::vector<double> waits;
        for (int refusal = 2; refusal <= 5; ++refusal) {
            ASSERT_TRUE(runtime::runUntil([&] { return clock.nextDeadline().has_value(); }));
            waits.push_back(*clock.nextDeadline() - clock.nowMilliseconds());
            // Stops one millisecond before the deadline to prove that no call goes out during the
            // wait, then takes the last step.
            clock.advanceBy(waits.back() - 1);
            runtime::runUntilIdle();
            EXPECT_TRUE(peer_->takeCalls().empty());
            clock.advanceBy(1);
            ASSERT_TRUE(peer_->awaitCalls(1));
            const auto calls = peer_->takeCalls();
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_EQ(
                calls[0].metadata.at("authorization"),
                std::vector<std::string>{std::string("Bearer ") + FakeIDTokenProvider::kRefreshed});
        }
        ASSERT_TRUE(awaitResults(testCase.results.size()));
        runtime::runUntilIdle();

        // The waits keep growing even in the case whose streams become current before they are
        // refused: 2250 * 1.5 = 3375. A current view alone doesn't start the back-off again when
        // the token is what fails.
        EXPECT_EQ(waits, (std::vector<double>{1000, 1500, 2250, 3375}));
        // The stream after the fifth refusal stays open: nothing more is asked.
        EXPECT_FALSE(clock.nextDeadline().has_value());
        // The first Listen asks for the cached token, and each of the five refusals then asks for
        // one refreshed token, which makes six requests.
        EXPECT_EQ(tokens->refreshFlags, (std::vector<bool>{false, true, true, true, true, true}));
        // With a current view the nine results are " |" from the first stream, nothing from the
        // second because its view is unchanged, then a cache and a server snapshot for each of
        // refusals two to five: 1 + 4 * 2 = 9.
        EXPECT_EQ(*results, testCase.results);
    }
}

TEST_F(CloudDocumentListenerTest, ARefusalAWholePeriodAfterTheLastRefreshIsRefreshedAtOnce) {
    peer_->script("Listen", {CloudPeerBehaviour::code(16, "", 1)});
    const auto registration = listenToTasks();
    // The second call follows the first refusal at once and uses up the immediate refresh of this
    // period.
    ASSERT_TRUE(peer_->awaitCalls(2));
    ASSERT_TRUE(awaitResults(1));
    (void)peer_->takeCalls();

    // An hour later the token expires during the stream.
    clock.advanceBy(3600000);
    ASSERT_EQ(peer_->listenEvent("end", 16), 1);
    // The call arrives without the clock being moved, so after an hour the refusal is again
    // refreshed without a wait.
    ASSERT_TRUE(peer_->awaitCalls(1));
    // The next refusal comes within the period that starts again at 1 s.
    ASSERT_EQ(peer_->listenEvent("end", 16), 1);
    ASSERT_TRUE(runtime::runUntil([&] { return clock.nextDeadline().has_value(); }));

    EXPECT_EQ(*clock.nextDeadline() - clock.nowMilliseconds(), 1000);
    // The last refusal adds no entry yet: its refresh is asked for after the wait, and the clock
    // hasn't reached that.
    EXPECT_EQ(tokens->refreshFlags, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(*results, (std::vector<std::string>{" |", " | (cache)"}));
}

TEST_F(CloudDocumentListenerTest, AServersCode8IsResumedAfterTheBackOff) {
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    // Code 8 is RESOURCE_EXHAUSTED. Sent by the server it is a passing condition and is retried,
    // unlike the listener's own size limits, which end it.
    ASSERT_EQ(peer_->listenEvent("end", 8), 1);
    ASSERT_TRUE(awaitResults(2));

    EXPECT_EQ(results->back(), " | (cache)");
    EXPECT_EQ(clock.nextDeadline(), clock.nowMilliseconds() + 1000);
}

TEST_F(CloudDocumentListenerTest, AResponseLargerThanTheChannelTakesEndsTheListenerOnce) {
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(10));
    auto large = taskAt(11);
    // Five MiB in one field makes t2's response too large for the channel, while t1's stays small.
    large["notes"] = {{"stringValue", std::string(5 * 1024 * 1024, 'x')}};
    peer_->putDocument("workspaces/w1/tasks/t2", large);
    // Set up before the listener starts, so the warning can't be missed.
    testing::CapturedLog log;
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));

    clock.advanceBy(120000);
    runtime::runUntilIdle();

    // t1 is not reported although it fits: a first snapshot needs the whole view, and the stream
    // fails before that is complete.
    EXPECT_EQ(*results, std::vector<std::string>{"syncFailed"});
    EXPECT_EQ(peer_->takeCalls().size(), 1U);
    EXPECT_FALSE(clock.nextDeadline().has_value());
    EXPECT_EQ(log.entries(),
              (std::vector<testing::LogEntry>{
                  {.type = QtWarningMsg,
                   .category = "quorla.cloud-documents",
                   .message = "a Listen response was larger than the channel takes; the listener "
                              "ends"}}));
}

TEST_F(CloudDocumentListenerTest, AMismatchingExistenceFilterListensAgainFromNothing) {
    peer_->putDocument("workspaces/w1/tasks/t1", taskAt(10));
    const auto registration = listenToTasks();
    ASSERT_TRUE(awaitResults(1));
    ASSERT_TRUE(takeResumeToken().empty());

    // The view holds one document, so a filter that counts 5 can't match it.
    ASSERT_EQ(peer_->listenEvent("filter", 0, 5), 1);
    ASSERT_TRUE(peer_->awaitCalls(1));

    // The second call must not carry the token, since resuming from it would keep the view that
    // was just found wrong. It also comes without a back-off, as the next line checks.
    EXPECT_TRUE(takeResumeToken().empty());
    EXPECT_FALSE(clock.nextDeadline().has_value());
}

TEST_F(CloudDocumentListenerTest, ADocumentListenerFollowsTheDocumentInAndOutOfExistence) {
    // Captured by reference, so it has to be declared before the registration and thereby outlive
    // it.
    std::vector<std::string> seen;
    const auto registration =
        transport.document("users/u1")
            ->addSnapshotListener(
                [&seen](std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError> result) {
                    ASSERT_TRUE(result.has_value());
                    // The name is filled in for a missing document too, so a callback can tell
                    // which document it is about in both states.
                    EXPECT_EQ(result->document->name(),
                              std::string(CloudPeer::kDatabase) + "/documents/users/u1");
                    seen.push_back(result->exists ? "exists" : "missing");
                });
    ASSERT_TRUE(runtime::runUntil([&] { return seen.size() == 1; }));

    peer_->putDocument("users/u1", taskAt(1));
    ASSERT_TRUE(runtime::runUntil([&] { return seen.size() == 2; }));
    peer_->deleteDocument("users/u1");
    ASSERT_TRUE(runtime::runUntil([&] { return seen.size() == 3; }));

    EXPECT_EQ(seen, (std::vector<std::string>{"missing", "exists", "missing"}));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    // A single document is listened to by its full name in a list of documents, not through a
    // query as a collection is.
    EXPECT_EQ(calls[0].request.at("addTarget").at("documents").at("documents"),
              json::array({std::string(CloudPeer::kDatabase) + "/documents/users/u1"}));
}

TEST_F(CloudDocumentListenerTest, ADroppedOrRemovedRegistrationEndsItsStream) {
    for (const bool removeFirst : {false, true}) {
        SCOPED_TRACE(removeFirst ? "removed" : "dropped");
        auto registration = listenToTasks();
        ASSERT_TRUE(awaitResults(1));
        if (removeFirst) {
            registration->remove();
        }
        // In the second round the stream has already been ended by remove(), so this also covers
        // letting go of a removed registration.
        registration.reset();

        // Sends heartbeats until none finds a stream, which is when the peer has noticed the end.
        // A heartbeat raises nothing on an unchanged view, so repeating it is harmless.
        ASSERT_TRUE(runtime::runUntil([&] { return peer_->listenEvent("heartbeat") == 0; }));
        // Without this the next round's awaitResults(1) would be satisfied by this round's result.
        results->clear();
        (void)peer_->takeCalls();
    }
}

TEST_F(CloudDocumentListenerTest, PathsThatNameNothingFailTheListenerOnce) {
    std::vector<FirestoreSyncError> failures;
    // "users" has one segment and names a collection, and "users/u1" below has two and names a
    // document, so neither fits the call it is given to.
    const auto documentRegistration = transport.document("users")->addSnapshotListener(
        [&failures](std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError> result) {
            failures.push_back(result.error());
        });
    const auto queryRegistration =
        transport.collection("users/u1")->addSnapshotListener([&failures](QueryResult result) {
            failures.push_back(result.error());
        });
    runtime::runUntilIdle();

    EXPECT_EQ(failures, (std::vector<FirestoreSyncError>{FirestoreSyncError::syncFailed,
                                                         FirestoreSyncError::syncFailed}));
    // The paths are rejected before anything is sent to the peer.
    EXPECT_TRUE(peer_->takeCalls().empty());
}

}  // namespace
}  // namespace quorla::firebase_adapters
