/*
 * Records listeners and calls them when the test sends a result, with no server behind it.
 * References and queries carry a path and, for queries, a growing list of condition texts; adding
 * a snapshot listener turns these into a record in the transport's list. Registrations share those
 * records and mark them removed, and sending picks the records by path. The two snapshot functions
 * at the end build results to send, with their fields in wire form.
 */
#include "FirebaseAdapters/testing/ScriptedFirestoreSyncTransport.h"

#include <algorithm>
#include <utility>

#include "FirebaseAdapters/testing/FirestoreProtoValues.h"

namespace quorla::firebase_adapters::testing {
namespace {

using Listener = ScriptedFirestoreSyncTransport::Listener;

// Shares the record with the transport's list. Destroying the registration has the same effect as
// remove(), so whoever wants further results must keep it. Both just set a flag, so doing both, or
// removing twice, changes nothing more.
class ScriptedRegistration final : public FirestoreSyncListenerRegistration {
public:
    explicit ScriptedRegistration(std::shared_ptr<Listener> listener)
        : listener_(std::move(listener)) {}
    ~ScriptedRegistration() override { listener_->removed = true; }

    void remove() override { listener_->removed = true; }

private:
    std::shared_ptr<Listener> listener_;
};

class ScriptedReference final : public FirestoreSyncDocumentReference {
public:
    // Keeps a plain reference to the transport, which must outlive the reference object.
    ScriptedReference(const ScriptedFirestoreSyncTransport& transport, std::string path)
        : transport_(transport), path_(std::move(path)) {}

    QCoro::Task<FirestoreSyncDocumentSnapshot> getDocumentFromServer(
        runtime::CancellationToken) const override {
        throw FirestoreSyncError::syncFailed;
        // Never reached, but the co_return makes this function a coroutine. The error is therefore
        // thrown inside the task and reaches whoever awaits it, not the code that makes the call.
        co_return {};
    }

    QCoro::Task<FirestoreSyncDocumentSnapshot> readDocumentFromServer(
        runtime::CancellationToken) const override {
        throw FirestoreSyncError::syncFailed;
        co_return {};
    }

    std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncDocumentListener listener) const override {
        // The query callback stays empty, and that is how sendQuery knows to pass over this record
        // even when the path matches.
        return transport_.add({.path = path_,
                               .conditions = {},
                               .onDocument = std::move(listener),
                               .onQuery = {},
                               .removed = false});
    }

private:
    const ScriptedFirestoreSyncTransport& transport_;
    std::string path_;
};

// A query that is never changed after it is made: each refinement returns a new one with one more
// condition text. The collection "items" with whereField("recordState", "ACTIVE") and then
// limit(20) holds "recordState == ACTIVE" and "limit 20". Like the document reference, it needs
// the transport to outlive it.
class ScriptedQuery final : public FirestoreSyncQuery {
public:
    ScriptedQuery(const ScriptedFirestoreSyncTransport& transport, std::string path,
                  std::vector<std::string> conditions)
        : transport_(transport), path_(std::move(path)), conditions_(std::move(conditions)) {}

    std::unique_ptr<FirestoreSyncQuery> whereField(std::string field,
                                                   std::string value) const override {
        return with(field + " == " + value);
    }
    std::unique_ptr<FirestoreSyncQuery> orderBy(std::string field) const override {
        return with("order " + field);
    }
    std::unique_ptr<FirestoreSyncQuery> orderByDocumentId() const override {
        return with("order id");
    }
    std::unique_ptr<FirestoreSyncQuery> startAfter(FirestoreSyncCursor cursor) const override {
        return with("after " + cursor.documentId);
    }
    std::unique_ptr<FirestoreSyncQuery> limit(std::int64_t count) const override {
        return with("limit " + std::to_string(count));
    }

    QCoro::Task<FirestoreSyncQuerySnapshot> getDocumentsFromServer(
        runtime::CancellationToken) const override {
        throw FirestoreSyncError::syncFailed;
        co_return {};
    }

    std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncQueryListener listener) const override {
        // The conditions are recorded for the test to inspect and are not applied: sendQuery
        // chooses by path alone, so two queries on one path both receive the result.
        return transport_.add({.path = path_,
                               .conditions = conditions_,
                               .onDocument = {},
                               .onQuery = std::move(listener),
                               .removed = false});
    }

private:
    std::unique_ptr<FirestoreSyncQuery> with(std::string condition) const {
        // Works on a copy, so several queries can branch from the same base without seeing each
        // other's conditions.
        auto conditions = conditions_;
        conditions.push_back(std::move(condition));
        return std::make_unique<ScriptedQuery>(transport_, path_, std::move(conditions));
    }

    const ScriptedFirestoreSyncTransport& transport_;
    std::string path_;
    std::vector<std::string> conditions_;
};

// The active listeners on `path`, copied, so that a call may register or remove listeners.
std::vector<std::shared_ptr<Listener>> activeOn(
    const std::vector<std::shared_ptr<Listener>>& listeners, const std::string& path) {
    // Holding shared pointers in a list of its own keeps the caller's loop valid when a callback
    // adds a listener and the transport's list reallocates. A listener added during a send is not
    // in this copy and gets nothing from that send.
    std::vector<std::shared_ptr<Listener>> active;
    std::ranges::copy_if(listeners, std::back_inserter(active), [&](const auto& listener) {
        return !listener->removed && listener->path == path;
    });
    return active;
}

// Calls `callback` of every active listener on `path` that has one, each through a copy.
template <class Callback, class Result>
int send(const std::vector<std::shared_ptr<Listener>>& listeners, const std::string& path,
         Callback Listener::*callback, const Result& result) {
    int reached = 0;
    for (const auto& listener : activeOn(listeners, path)) {
        // The flag is checked again because an earlier callback in this loop may have removed a
        // later listener. If the first of two removes the second, the second is not called and the
        // answer is 1. The other check passes over listeners of the other kind, whose callback is
        // empty.
        if (!listener->removed && (*listener).*callback) {
            auto call = (*listener).*callback;
            call(result);
            ++reached;
        }
    }
    return reached;
}

}  // namespace

std::unique_ptr<FirestoreSyncDocumentReference> ScriptedFirestoreSyncTransport::document(
    std::string path) const {
    return std::make_unique<ScriptedReference>(*this, std::move(path));
}

std::unique_ptr<FirestoreSyncQuery> ScriptedFirestoreSyncTransport::collection(
    std::string path) const {
    return std::make_unique<ScriptedQuery>(*this, std::move(path), std::vector<std::string>{});
}

// Const because references and queries hold the transport as const; the list is mutable for this.
// Records are appended and never erased, so listeners() also shows the removed ones, in
// registration order.
std::unique_ptr<FirestoreSyncListenerRegistration> ScriptedFirestoreSyncTransport::add(
    Listener listener) const {
    listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
    return std::make_unique<ScriptedRegistration>(listeners_.back());
}

int ScriptedFirestoreSyncTransport::sendDocument(
    const std::string& path,
    const std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError>& result) {
    return send(listeners_, path, &Listener::onDocument, result);
}

int ScriptedFirestoreSyncTransport::sendQuery(
    const std::string& path,
    const std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>& result) {
    return send(listeners_, path, &Listener::onQuery, result);
}

// Counts document and query listeners together, so the number can be higher than what one send on
// the same path reaches.
std::size_t ScriptedFirestoreSyncTransport::activeListeners(const std::string& path) const {
    return activeOn(listeners_, path).size();
}

FirestoreSyncDocumentSnapshot documentSnapshot(const std::string& path,
                                               const std::optional<firestore::FirestoreMap>& body,
                                               bool fromCache) {
    // The wire document is made even when there is no body, so a missing document still carries
    // its name.
    auto wire = std::make_shared<v1::Document>(document(path, {}));
    if (body) {
        auto& fields = *wire->mutable_fields();
        for (const auto& [key, value] : body->entries()) {
            fields[key] = wireValue(value);
        }
    }
    // A missing body and an empty one differ: no body gives exists = false, while an empty map
    // gives exists = true with no fields.
    return {.exists = body.has_value(), .fromCache = fromCache, .document = std::move(wire)};
}

FirestoreSyncQuerySnapshot querySnapshot(std::vector<FirestoreSyncDocumentSnapshot> documents,
                                         bool fromCache) {
    FirestoreSyncQuerySnapshot snapshot{.fromCache = fromCache, .documents = {}, .changes = {}};
    for (auto& each : documents) {
        // The query's flag replaces whatever each document was built with, so the snapshot and its
        // documents agree.
        each.fromCache = fromCache;
        // The change takes its copy before the document is moved below; in the other order it
        // would copy a moved-from snapshot. Changes and documents end up in the same order and
        // number.
        snapshot.changes.push_back(
            {.kind = FirestoreSyncDocumentChange::Kind::added, .document = each});
        snapshot.documents.push_back(std::move(each));
    }
    return snapshot;
}

}  // namespace quorla::firebase_adapters::testing
