/*
 * Checks the value types of the first sync against fixed examples: the two error types mainly
 * through their JSON form, the snapshot and page types through equality. The reading and writing
 * test goes through expectWireCode, while the refusal and mapping tests call the JSON reader and
 * fromRemote directly. The snapshot and page tests start from sampleSnapshot and change one thing
 * at a time, so a failed comparison points at a single field, flag or order.
 */
#include <string>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

// Reads `text` through the error's JSON reader and writes the result back: the wire code of
// `reason` in both directions.
template <class Error>
void expectWireCode(const char* text, typename Error::Reason reason) {
    SCOPED_TRACE(text);
    const auto read = nlohmann::json::parse(text).get<Error>();
    EXPECT_EQ(read.reason, reason);
    // Compared as parsed JSON and not as text, so spacing is of no account, but a second key
    // written beside "reason" would fail here.
    EXPECT_EQ(nlohmann::json(read), nlohmann::json::parse(text));
}

TEST(InitialSyncErrorsTest, ReadsAndWritesEachReasonAsItsWireCode) {
    using Sync = InitialAccountSyncError::Reason;
    using Remote = InitialSyncRemoteError::Reason;
    expectWireCode<InitialAccountSyncError>(R"({"reason":"OFFLINE"})", Sync::offline);
    expectWireCode<InitialAccountSyncError>(R"({"reason":"ACCESS_DENIED"})", Sync::accessDenied);
    expectWireCode<InitialAccountSyncError>(R"({"reason":"SYNC_FAILED"})", Sync::syncFailed);
    expectWireCode<InitialAccountSyncError>(R"({"reason":"LOCAL_DATABASE"})", Sync::localDatabase);
    expectWireCode<InitialAccountSyncError>(R"({"reason":"INVALID_DOCUMENT"})",
                                            Sync::invalidDocument);
    expectWireCode<InitialAccountSyncError>(R"({"reason":"STOPPED"})", Sync::stopped);
    expectWireCode<InitialSyncRemoteError>(R"({"reason":"OFFLINE"})", Remote::offline);
    expectWireCode<InitialSyncRemoteError>(R"({"reason":"ACCESS_DENIED"})", Remote::accessDenied);
    expectWireCode<InitialSyncRemoteError>(R"({"reason":"SYNC_FAILED"})", Remote::syncFailed);
}

TEST(InitialSyncErrorsTest, RefusesMissingUnknownOrLowerCaseReasons) {
    // A valid document is read first, so that the throws below can be put down to the reason and
    // not to a reader that refuses all input.
    EXPECT_EQ(nlohmann::json::parse(R"({"reason":"OFFLINE"})").get<InitialSyncRemoteError>().reason,
              InitialSyncRemoteError::Reason::offline);
    // INVALID_DOCUMENT is a code that InitialAccountSyncError reads, yet the remote error must
    // refuse it, so the two readers cannot share one list of codes.
    for (const char* text :
         {R"({})", R"({"reason":"offline"})", R"({"reason":""})", R"({"reason":1})",
          R"({"reason":null})", R"({"reason":"INVALID_DOCUMENT"})"}) {
        SCOPED_TRACE(text);
        // The parse runs inside the macro and its parse_error derives from the same exception, so
        // each text has to be valid JSON for the throw to prove anything about the reason.
        EXPECT_THROW((void)nlohmann::json::parse(text).get<InitialSyncRemoteError>(),
                     nlohmann::json::exception);
    }
    EXPECT_THROW(
        (void)nlohmann::json::parse(R"({"reason":"stopped"})").get<InitialAccountSyncError>(),
        nlohmann::json::exception);
}

TEST(InitialSyncErrorsTest, RemoteErrorMapsToTheReasonOfTheSameName) {
    using Remote = InitialSyncRemoteError::Reason;
    using Sync = InitialAccountSyncError::Reason;
    EXPECT_EQ(InitialAccountSyncError::fromRemote({Remote::offline}).reason, Sync::offline);
    EXPECT_EQ(InitialAccountSyncError::fromRemote({Remote::accessDenied}).reason,
              Sync::accessDenied);
    EXPECT_EQ(InitialAccountSyncError::fromRemote({Remote::syncFailed}).reason, Sync::syncFailed);
    // The mapped error keeps the wire code too: accessDenied is written as ACCESS_DENIED by both
    // types.
    EXPECT_EQ(nlohmann::json(InitialAccountSyncError::fromRemote({Remote::accessDenied})),
              nlohmann::json::parse(R"({"reason":"ACCESS_DENIED"})"));
}

// Builds a new snapshot on each call, so a test may alter its copy freely. The data holds two keys
// because the key order test needs a pair to swap.
RemoteDocumentSnapshot sampleSnapshot() {
    firestore::FirestoreMap data;
    data.set("title", firestore::FirestoreValue{std::string("A")});
    data.set("order", firestore::FirestoreValue{std::int64_t{3}});
    return {.data = data,
            .documentId = "t1",
            .documentPath = "workspaces/w1/tasks/t1",
            .fromCache = false,
            .taggedPayload = "{}",
            .updatedAt = {.seconds = 10, .nanoseconds = 5}};
}

TEST(RemoteDocumentSnapshotTest, EqualityCoversEveryFieldButNotKeyOrder) {
    const auto base = sampleSnapshot();
    auto reordered = base;
    // Emptied first, so that both keys are inserted afresh in the opposite order.
    reordered.data = {};
    reordered.data.set("order", firestore::FirestoreValue{std::int64_t{3}});
    reordered.data.set("title", firestore::FirestoreValue{std::string("A")});
    EXPECT_EQ(reordered, base);

    // One copy per field, each altered in that field alone. A new field in the snapshot needs a
    // seventh copy here, or equality could ignore it unnoticed.
    auto changes = std::vector<RemoteDocumentSnapshot>(6, base);
    changes[0].data.set("title", firestore::FirestoreValue{std::string("B")});
    changes[1].documentId = "t2";
    changes[2].documentPath = "workspaces/w1/tasks/t2";
    changes[3].fromCache = true;
    // The same JSON value as "{}" but another text: the payload is compared as a string, not by
    // its parsed content.
    changes[4].taggedPayload = "{ }";
    changes[5].updatedAt.nanoseconds = 6;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(changes[i], base);
    }
}

TEST(RemoteCollectionPageTest, EqualityComparesDocumentsInOrderAndTheLastPageFlag) {
    auto other = sampleSnapshot();
    other.documentId = "t2";
    const RemoteCollectionPage page{{sampleSnapshot(), other}, false};
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    EXPECT_EQ(page, (RemoteCollectionPage{{sampleSnapshot(), other}, false}));
    EXPECT_NE(page, (RemoteCollectionPage{{sampleSnapshot(), other}, true}));
    EXPECT_NE(page, (RemoteCollectionPage{{other, sampleSnapshot()}, false}));
    EXPECT_EQ((RemoteCollectionPage{{}, true}), (RemoteCollectionPage{{}, true}));
}

}  // namespace
}  // namespace quorla::app_logic
