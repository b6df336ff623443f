/*
 * Puts the sync layer's document and query interfaces on top of the cloud document client. The
 * transport hands out references and queries that share the client and hold only a path and, for
 * queries, a request built up step by step; builder calls return altered copies, so a query can be
 * reused as a base. Reads await a client call and turn its answer into snapshots, while listeners
 * build a target for listenToTarget. A path that names no document or collection is found out when
 * it is read or listened to, and ends as syncFailed.
 */
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentListener.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentNames.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "Runtime/CancellationError.h"
#include "google/firestore/v1/document.pb.h"
#include "google/firestore/v1/firestore.pb.h"
#include "google/firestore/v1/query.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;
using Query = v1::StructuredQuery;

// Awaits `read`, passing cancellation on and classifying every other failure.
template <class T>
QCoro::Task<T> classifyingFailures(QCoro::Task<T> read) {
    try {
        // The await has to sit inside the try, because a task's failure is rethrown where it is
        // awaited. The cancellation handler comes first, or the general one would turn a
        // cancellation into a sync error.
        co_return co_await std::move(read);
    } catch (const runtime::CancellationError&) {
        throw;
    } catch (...) {
        throw syncError(std::current_exception());
    }
}

// A field name as a field path: as it is when it is a simple name, else quoted in backticks, so
// that a dot or another character stays part of the one name.
std::string fieldPath(const std::string& field) {
    // "updatedAt" is simple; "a.b", "2nd" and an empty name are not and get quoted. The casts are
    // needed because the character tests are undefined for negative char values.
    const bool simple =
        !field.empty() &&
        (std::isalpha(static_cast<unsigned char>(field[0])) != 0 || field[0] == '_') &&
        std::ranges::all_of(field, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        });
    if (simple) {
        return field;
    }
    std::string quoted = "`";
    for (const char c : field) {
        // A backtick would end the quoted name early and a backslash would escape what follows it,
        // so both get a backslash in front.
        if (c == '`' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "`";
}

// Firestore's reserved field path for a document's own name.
constexpr char kDocumentIdField[] = "__name__";

class FirebaseFirestoreSyncDocumentReference final : public FirestoreSyncDocumentReference {
public:
    FirebaseFirestoreSyncDocumentReference(std::shared_ptr<const CloudDocumentClient> firestore,
                                           std::string path)
        : reference_(std::move(path)), firestore_(std::move(firestore)) {}

    // Reads inside a read-only transaction and reports failures as sync errors, whereas
    // readDocumentFromServer does a plain read and lets the client's own exceptions through.
    QCoro::Task<FirestoreSyncDocumentSnapshot> getDocumentFromServer(
        runtime::CancellationToken cancellation) const override {
        return classifyingFailures(read(firestore_, reference_, true, std::move(cancellation)));
    }

    QCoro::Task<FirestoreSyncDocumentSnapshot> readDocumentFromServer(
        runtime::CancellationToken cancellation) const override {
        return read(firestore_, reference_, false, std::move(cancellation));
    }

    std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncDocumentListener listener) const override {
        // Stays empty when the path names no document; listenToTarget then reports the failure
        // through the callback, so the caller still gets a registration.
        std::optional<v1::Target> target;
        auto name = cloudDocumentName(firestore_->databaseName(), reference_);
        if (name) {
            target.emplace();
            target->mutable_documents()->add_documents(*name);
        }
        return listenToTarget(
            firestore_, std::move(target),
            [listener = std::move(listener), name = name.value_or(std::string())](
                std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError> result) {
                if (!result) {
                    listener(std::unexpected(result.error()));
                } else if (!result->documents.empty()) {
                    // The target names a single document, so the first one is the whole answer.
                    listener(std::move(result->documents.front()));
                } else {
                    // An empty result means the document does not exist. The placeholder carries
                    // the name, so the listener can still tell which document is missing.
                    auto missing = std::make_shared<v1::Document>();
                    missing->set_name(name);
                    listener(FirestoreSyncDocumentSnapshot{.exists = false,
                                                           .fromCache = result->fromCache,
                                                           .document = std::move(missing)});
                }
            });
    }

private:
    // Static, with its parameters by value: the coroutine owns all it uses, so the reference
    // object may be destroyed while the read is still waiting.
    static QCoro::Task<FirestoreSyncDocumentSnapshot> read(
        std::shared_ptr<const CloudDocumentClient> firestore, std::string path,
        bool inReadOnlyTransaction, runtime::CancellationToken cancellation) {
        auto name = cloudDocumentName(firestore->databaseName(), path);
        if (!name) {
            // Thrown before the client is called, so nothing is sent; the caller sees it on
            // awaiting the task.
            throw FirestoreSyncError::syncFailed;
        }
        auto reading = inReadOnlyTransaction
                           ? firestore->getDocumentInReadOnlyTransaction(std::move(*name),
                                                                         std::move(cancellation))
                           : firestore->getDocument(std::move(*name), std::move(cancellation));
        auto document = co_await std::move(reading);
        co_return FirestoreSyncDocumentSnapshot{.exists = document.exists,
                                                .fromCache = false,
                                                .document = std::move(document.document)};
    }

    std::string reference_;
    std::shared_ptr<const CloudDocumentClient> firestore_;
};

// An immutable query: each builder copies `query_`, changes the copy and wraps it through `with`.
// `query_` never names its collection; the read and the listener add that from `path_` to their
// own copy, so using a query twice does not add it twice.
class FirebaseFirestoreSyncQuery final : public FirestoreSyncQuery {
public:
    // A query `refused` by a builder fails its read before anything is sent.
    FirebaseFirestoreSyncQuery(std::shared_ptr<const CloudDocumentClient> firestore,
                               std::string path, Query query, bool refused)
        : firestore_(std::move(firestore)),
          path_(std::move(path)),
          query_(std::move(query)),
          refused_(refused) {}

    std::unique_ptr<FirestoreSyncQuery> whereField(std::string field,
                                                   std::string value) const override {
        auto query = query_;
        Query::Filter condition;
        auto* filter = condition.mutable_field_filter();
        filter->mutable_field()->set_field_path(fieldPath(field));
        filter->set_op(Query::FieldFilter::EQUAL);
        filter->mutable_value()->set_string_value(std::move(value));
        // One condition stands alone as the filter. A second moves both under a new AND filter,
        // and a third is appended to that one. Appending is right because the only composite
        // filter built here is an AND.
        if (!query.has_where()) {
            *query.mutable_where() = std::move(condition);
        } else {
            if (!query.where().has_composite_filter()) {
                Query::Filter all;
                all.mutable_composite_filter()->set_op(Query::CompositeFilter::AND);
                *all.mutable_composite_filter()->add_filters() = query.where();
                *query.mutable_where() = std::move(all);
            }
            *query.mutable_where()->mutable_composite_filter()->add_filters() =
                std::move(condition);
        }
        return with(std::move(query));
    }

    std::unique_ptr<FirestoreSyncQuery> orderBy(std::string field) const override {
        return ordered(fieldPath(field));
    }

    std::unique_ptr<FirestoreSyncQuery> orderByDocumentId() const override {
        return ordered(kDocumentIdField);
    }

    // Cursor values are matched by position to the query's orders, so this needs a query ordered
    // by the timestamp field first and by document identifier second. With `before` false the
    // results start after the cursor's document, not at it.
    std::unique_ptr<FirestoreSyncQuery> startAfter(FirestoreSyncCursor cursor) const override {
        auto query = query_;
        auto* start = query.mutable_start_at();
        // Drops the values of an earlier cursor; without this a second call would leave four
        // values for two orders.
        start->Clear();
        start->set_before(false);
        auto* timestamp = start->add_values()->mutable_timestamp_value();
        timestamp->set_seconds(cursor.updatedAt.seconds());
        timestamp->set_nanos(cursor.updatedAt.nanoseconds());
        // The document identifier stands as a reference to the document in this collection; one
        // that names no document fails the read.
        const auto name =
            cloudDocumentName(firestore_->databaseName(), path_ + "/" + cursor.documentId);
        // An empty identifier, for instance, makes a path ending in a slash, which names no
        // document. The empty reference set then is never sent, because the query is marked
        // refused.
        start->add_values()->set_reference_value(name.value_or(std::string()));
        return with(std::move(query), !name);
    }

    std::unique_ptr<FirestoreSyncQuery> limit(std::int64_t count) const override {
        // A count of 5,000,000,000 goes out as 2,147,483,647; capping it before the cast keeps it
        // from wrapping to 705,032,704.
        auto query = query_;
        // The wire holds 32 bits; a larger limit is no limit at all in practice.
        query.mutable_limit()->set_value(static_cast<std::int32_t>(
            std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max())));
        return with(std::move(query));
    }

    QCoro::Task<FirestoreSyncQuerySnapshot> getDocumentsFromServer(
        runtime::CancellationToken cancellation) const override {
        return classifyingFailures(
            read(firestore_, path_, query_, refused_, std::move(cancellation)));
    }

    std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncQueryListener listener) const override {
        std::optional<v1::Target> target;
        auto collection = cloudCollectionName(firestore_->databaseName(), path_);
        // A refused query gets no target, so its listener hears syncFailed once, just as its read
        // would throw it.
        if (collection && !refused_) {
            target.emplace();
            auto* queryTarget = target->mutable_query();
            queryTarget->set_parent(std::move(collection->parent));
            auto* query = queryTarget->mutable_structured_query();
            *query = query_;
            query->add_from()->set_collection_id(collection->collectionId);
        }
        return listenToTarget(firestore_, std::move(target), std::move(listener));
    }

private:
    // A refusal sticks: once one builder step was refused, later steps cannot clear it.
    std::unique_ptr<FirestoreSyncQuery> with(Query query, bool refused = false) const {
        return std::make_unique<FirebaseFirestoreSyncQuery>(firestore_, path_, std::move(query),
                                                            refused_ || refused);
    }

    // Takes a finished field path, so a field name must go through fieldPath first. Repeated calls
    // append, and the earlier order takes precedence in sorting.
    std::unique_ptr<FirestoreSyncQuery> ordered(std::string path) const {
        auto query = query_;
        auto* order = query.add_order_by();
        order->mutable_field()->set_field_path(std::move(path));
        order->set_direction(Query::ASCENDING);
        return with(std::move(query));
    }

    // Takes copies for the same reason as the document read: the query object may be gone before
    // the answer arrives.
    static QCoro::Task<FirestoreSyncQuerySnapshot> read(
        std::shared_ptr<const CloudDocumentClient> firestore, std::string path, Query query,
        bool refused, runtime::CancellationToken cancellation) {
        auto collection = cloudCollectionName(firestore->databaseName(), path);
        if (!collection || refused) {
            throw FirestoreSyncError::syncFailed;
        }
        auto* from = query.add_from();
        from->set_collection_id(collection->collectionId);
        auto reading = firestore->runQuery(std::move(collection->parent), std::move(query),
                                           std::move(cancellation));
        auto documents = co_await std::move(reading);
        // A single read has no earlier snapshot to compare with, so each document is listed as
        // added, in the order the server gave. The entry in `changes` and the one in `documents`
        // share the same document.
        FirestoreSyncQuerySnapshot snapshot;
        for (auto& document : documents) {
            FirestoreSyncDocumentSnapshot found{
                .exists = true, .fromCache = false, .document = std::move(document)};
            snapshot.changes.push_back(
                {.kind = FirestoreSyncDocumentChange::Kind::added, .document = found});
            snapshot.documents.push_back(std::move(found));
        }
        co_return snapshot;
    }

    std::shared_ptr<const CloudDocumentClient> firestore_;
    std::string path_;
    Query query_;
    bool refused_;
};

}  // namespace

FirebaseFirestoreSyncTransport::FirebaseFirestoreSyncTransport(
    std::shared_ptr<const CloudDocumentClient> firestore)
    : firestore_(std::move(firestore)) {}

std::unique_ptr<FirestoreSyncDocumentReference> FirebaseFirestoreSyncTransport::document(
    std::string path) const {
    return std::make_unique<FirebaseFirestoreSyncDocumentReference>(firestore_, std::move(path));
}

// Starts from an empty request that is not refused; the path is not checked here.
std::unique_ptr<FirestoreSyncQuery> FirebaseFirestoreSyncTransport::collection(
    std::string path) const {
    return std::make_unique<FirebaseFirestoreSyncQuery>(firestore_, std::move(path), Query(),
                                                        false);
}

std::function<bool()> FirebaseFirestoreSyncTransport::serverConnection() const {
    // Captures the client and not the transport, so the function keeps working, and keeps the
    // client alive, after the transport is destroyed.
    return [firestore = firestore_] { return firestore->holdsServerConnection(); };
}

}  // namespace quorla::firebase_adapters
