// One-time reads of the documents through the client's own document client, transport and sync
// source.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/query.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using firebase_adapters::FirestoreSyncCollection;
using firebase_adapters::FirestoreSyncError;
using testing::LocalServerClient;

// The error a read ends with; fails the test when it ends otherwise.
template <class T, class Error>
std::optional<Error> failureOf(QCoro::Task<T> task) {
    // The coroutine's exception comes back out of runToCompletion, so the task is both driven and
    // judged here. Only the type given as Error is caught; an exception of another type passes
    // through and GoogleTest reports it as the test's failure.
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const Error& error) {
        return error;
    }
    // This failure is not fatal, so the caller goes on with an empty optional. Callers that
    // dereference the result therefore assert has_value() first.
    ADD_FAILURE() << "the read did not fail as expected";
    return std::nullopt;
}

// GoogleTest builds a new fixture for each test, so each one has its own server and its own
// signed-up owner. Member order matters: the initializer of owner calls clientOf(), which reads
// the ports of server, so server has to be declared first. Destruction runs the other way and ends
// the client before the server.
class DocumentReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sign-up comes first because the account is looked up in the store by the uid it
        // returns.
        uid = owner.signUpAnonymously();
        account = testing::bootstrapAccountOf(server.store(), uid);
    }

    LocalServerClient clientOf() {
        return LocalServerClient(testing::clientCloudConfig(server.port(), server.documentsPort()),
                                 testing::taskAppHost(server.port()));
    }

    testing::InProcessLocalServer server;
    LocalServerClient owner = clientOf();
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(DocumentReadsTest, PagesReadEveryActiveTaskOnceInUpdateOrder) {
    testing::writeTasks(server.store(), account.workspaceId, account.listId, 250, 40);
    server.store().write([&](StoreWriter& writer) {
        // The tombstone's time has to be later than the update times of the written tasks, since
        // the last expectation of this test wants it at the end of the order.
        const auto now = *firestore::FirestoreTimestampValue::create(1'800'000'000, 0);
        // The put reuses the path of an existing task, so the collection keeps 250 documents, of
        // which 249 are still active.
        writer.put("workspaces/" + account.workspaceId + "/tasks/t00007",
                   firestore::serializeTaskTombstoneDocument(
                       now, now, firestore::TaskDeletionReason::userDeleted, 2));
    });
    std::vector<std::string> ids;
    std::optional<firebase_adapters::FirestoreSyncCursor> cursor;
    int pages = 0;

    // The increment also runs after the last page, so pages counts every read: 100, 100 and 49
    // documents make three.
    for (bool last = false; !last; ++pages) {
        const auto page = runtime::runToCompletion(owner.syncSource().readCollectionPage(
            account.workspaceId, FirestoreSyncCollection::tasks, cursor, 100, false));
        for (const auto& document : page.documents) {
            ids.push_back(document.documentId);
        }
        // back() on an empty vector is undefined, and without a last document there would be no
        // position to continue from.
        ASSERT_FALSE(page.documents.empty());
        // The cursor pairs the update time with the document id, so that documents sharing one
        // update time can be split across two pages without being skipped or read twice.
        cursor = firebase_adapters::FirestoreSyncCursor{page.documents.back().updatedAt,
                                                        page.documents.back().documentId};
        last = page.isLastPage;
    }

    EXPECT_EQ(pages, 3);
    ASSERT_EQ(ids.size(), 249U);
    EXPECT_EQ(ids.front(), "t00000");
    EXPECT_EQ(ids.back(), "t00249");
    EXPECT_EQ(std::ranges::find(ids, "t00007"), ids.end());
    // The limit of 1000 is above the 250 documents, so a single page holds them all. With
    // tombstones included, t00007 comes back, now last because of its newer update time.
    const auto withTombstones = runtime::runToCompletion(owner.syncSource().readCollectionPage(
        account.workspaceId, FirestoreSyncCollection::tasks, std::nullopt, 1000, true));
    EXPECT_EQ(withTombstones.documents.size(), 250U);
    EXPECT_EQ(withTombstones.documents.back().documentId, "t00007");
}

TEST_F(DocumentReadsTest, AUserReadsItsOwnDocumentsInAReadOnlyTransaction) {
    const auto user = runtime::runToCompletion(
        owner.syncTransport()->document("users/" + uid)->getDocumentFromServer({}));
    // The path lies in the owner's workspace, so an absent document is an ordinary answer with
    // exists set to false and not an error.
    const auto missing =
        runtime::runToCompletion(owner.syncTransport()
                                     ->document("workspaces/" + account.workspaceId + "/tasks/none")
                                     ->getDocumentFromServer({}));

    ASSERT_TRUE(user.exists);
    const auto read = firestore::parseUserDocument(uid, user.convert().data);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->entity.user.personalWorkspaceId->value, account.workspaceId);
    EXPECT_FALSE(missing.exists);
    using Snapshot = firebase_adapters::FirestoreSyncDocumentSnapshot;
    // Nothing in this test creates this user, yet the read must end in a denial and not in a
    // snapshot that says the document is absent.
    const auto denied = failureOf<Snapshot, FirestoreSyncError>(
        owner.syncTransport()->document("users/someone")->getDocumentFromServer({}));
    // An empty optional compares unequal to any error, so this line needs no has_value() check
    // before it.
    EXPECT_EQ(denied, FirestoreSyncError::accessDenied);
}

TEST_F(DocumentReadsTest, AnotherUsersWorkspaceIsDeniedOnReadAndOnListen) {
    auto stranger = clientOf();
    // The stranger signs up so that its calls carry a token; the refusals below are then about
    // access and not about a missing identity.
    stranger.signUpAnonymously();

    using Page = firebase_adapters::FirestoreCollectionPage;
    const auto paged = failureOf<Page, FirestoreSyncError>(stranger.syncSource().readCollectionPage(
        account.workspaceId, FirestoreSyncCollection::tasks, std::nullopt, 100, false));
    using Documents = std::vector<std::shared_ptr<const firestore_v1::Document>>;
    // The document client reports the bare gRPC status, where the sync source above reports its
    // own FirestoreSyncError. The same refusal is therefore checked once in each form.
    const auto raw =
        failureOf<Documents, firebase_adapters::CloudDocumentError>(stranger.documents()->runQuery(
            stranger.documentName("workspaces/" + account.workspaceId), [] {
                firestore_v1::StructuredQuery query;
                query.add_from()->set_collection_id("lists");
                return query;
            }()));
    auto listening = stranger.syncSource().listenCollection(
        account.workspaceId, FirestoreSyncCollection::lists, std::nullopt);
    // A listener hands over its error as a value inside std::expected, so failureOf cannot be
    // used. The stream is passed as a parameter, which puts the reference in the coroutine's own
    // frame, and listening is a named local that outlives the call.
    const auto first = runtime::runToCompletion(
        [](auto& stream)
            -> QCoro::Task<std::optional<std::expected<
                std::vector<firebase_adapters::FirestoreRemoteDocument>, FirestoreSyncError>>> {
            co_return co_await stream.next();
        }(listening));

    EXPECT_EQ(paged, FirestoreSyncError::accessDenied);
    ASSERT_TRUE(raw.has_value());
    // 7 is gRPC's PERMISSION_DENIED.
    EXPECT_EQ(raw->code, 7);
    ASSERT_TRUE(first.has_value());
    // error() may be called only when the expected holds no value.
    ASSERT_FALSE(first->has_value());
    EXPECT_EQ(first->error(), FirestoreSyncError::accessDenied);
}

TEST_F(DocumentReadsTest, AQueryTheServerCannotAnswerExactlyIsUnimplemented) {
    const auto parent = owner.documentName("workspaces/" + account.workspaceId);
    const auto ordered = [](const char* field) {
        firestore_v1::StructuredQuery query;
        query.add_from()->set_collection_id("tasks");
        query.add_order_by()->mutable_field()->set_field_path(field);
        return query;
    };
    // The compared value is the same in every case, so only the field or the operator sets one
    // filter apart from another.
    const auto filtered = [](firestore_v1::StructuredQuery::FieldFilter::Operator op,
                             const char* field) {
        firestore_v1::StructuredQuery query;
        query.add_from()->set_collection_id("tasks");
        auto* filter = query.mutable_where()->mutable_field_filter();
        filter->mutable_field()->set_field_path(field);
        filter->set_op(op);
        filter->mutable_value()->set_string_value("ACTIVE");
        return query;
    };
    struct Case {
        const char* name;
        firestore_v1::StructuredQuery query;
    };
    // Two cases vary the ordering, one filters on another field with plain equality, and the last
    // two keep recordState and change the operator.
    const std::vector<Case> cases = {
        {"ordered by title", ordered("title")},
        {"ordered by update alone", ordered("updatedAt")},
        {"a condition on the title",
         filtered(firestore_v1::StructuredQuery::FieldFilter::EQUAL, "title")},
        {"an inequality",
         filtered(firestore_v1::StructuredQuery::FieldFilter::NOT_EQUAL, "recordState")},
        {"array containment",
         filtered(firestore_v1::StructuredQuery::FieldFilter::ARRAY_CONTAINS, "recordState")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        using Documents = std::vector<std::shared_ptr<const firestore_v1::Document>>;
        const auto failure = failureOf<Documents, firebase_adapters::CloudDocumentError>(
            owner.documents()->runQuery(parent, entry.query));

        // The assertion guards the dereference below and ends the whole test; a wrong code is only
        // recorded, and the remaining cases still run.
        ASSERT_TRUE(failure.has_value());
        // 12 is gRPC's UNIMPLEMENTED: the query is refused outright, with no partial or
        // differently ordered result.
        EXPECT_EQ(failure->code, 12);
    }
}

TEST_F(DocumentReadsTest, ANameTheHostedDatabaseRefusesIsAnInvalidArgument) {
    // None of these ids is the owner's uid, yet the expected code is 3, INVALID_ARGUMENT, and not
    // the 7 of a denied read.
    for (const char* id : {".", "..", "__user__"}) {
        SCOPED_TRACE(id);

        const auto failure =
            failureOf<firebase_adapters::CloudDocumentRead, firebase_adapters::CloudDocumentError>(
                owner.documents()->getDocument(owner.documentName(std::string("users/") + id)));

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, 3);
    }
}

TEST_F(DocumentReadsTest, ACallWithoutATokenIsUnauthenticated) {
    // This client never signs up, so it has no token to send. The document it asks for does exist,
    // which leaves the missing token as the reason for code 16, UNAUTHENTICATED.
    auto nobody = clientOf();

    using Snapshot = firebase_adapters::FirestoreSyncDocumentSnapshot;
    const auto failure = failureOf<Snapshot, firebase_adapters::CloudDocumentError>(
        nobody.syncTransport()->document("users/" + uid)->readDocumentFromServer({}));

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 16);
}

}  // namespace
}  // namespace quorla::local_server
