#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {
namespace {

template <class Error>
void expectEveryReasonCodedAsItsRawCode() {
    for (const auto reason : domain::allCases<typename Error::Reason>()) {
        SCOPED_TRACE(domain::toRawValue(reason));
        const Error error{reason};
        const nlohmann::json coded = error;
        EXPECT_EQ(coded, nlohmann::json({{"reason", std::string(domain::toRawValue(reason))}}));
        EXPECT_EQ(coded.template get<Error>(), error);
    }
}

TEST(InitialSyncErrorsTest, CodesEveryReasonAsItsRawCodeAndReadsItBack) {
    expectEveryReasonCodedAsItsRawCode<InitialAccountSyncError>();
    expectEveryReasonCodedAsItsRawCode<InitialSyncRemoteError>();
    EXPECT_EQ(
        nlohmann::json(InitialAccountSyncError{InitialAccountSyncError::Reason::invalidDocument}),
        nlohmann::json::parse(R"({"reason":"INVALID_DOCUMENT"})"));
}

TEST(InitialSyncErrorsTest, RefusesMissingUnknownOrLowerCaseReasons) {
    EXPECT_EQ(nlohmann::json::parse(R"({"reason":"OFFLINE"})").get<InitialSyncRemoteError>().reason,
              InitialSyncRemoteError::Reason::offline);
    for (const char* text :
         {R"({})", R"({"reason":"offline"})", R"({"reason":""})", R"({"reason":1})",
          R"({"reason":null})", R"({"reason":"INVALID_DOCUMENT"})"}) {
        SCOPED_TRACE(text);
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
    EXPECT_EQ(nlohmann::json(InitialAccountSyncError::fromRemote({Remote::accessDenied})),
              nlohmann::json::parse(R"({"reason":"ACCESS_DENIED"})"));
}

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
    reordered.data = {};
    reordered.data.set("order", firestore::FirestoreValue{std::int64_t{3}});
    reordered.data.set("title", firestore::FirestoreValue{std::string("A")});
    EXPECT_EQ(reordered, base);

    auto changes = std::vector<RemoteDocumentSnapshot>(6, base);
    changes[0].data.set("title", firestore::FirestoreValue{std::string("B")});
    changes[1].documentId = "t2";
    changes[2].documentPath = "workspaces/w1/tasks/t2";
    changes[3].fromCache = true;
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
    EXPECT_EQ(page, (RemoteCollectionPage{{sampleSnapshot(), other}, false}));
    EXPECT_NE(page, (RemoteCollectionPage{{sampleSnapshot(), other}, true}));
    EXPECT_NE(page, (RemoteCollectionPage{{other, sampleSnapshot()}, false}));
    EXPECT_EQ((RemoteCollectionPage{{}, true}), (RemoteCollectionPage{{}, true}));
}

}  // namespace
}  // namespace quorla::app_logic
