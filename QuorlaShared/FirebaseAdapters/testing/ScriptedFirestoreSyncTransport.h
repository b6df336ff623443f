// A transport whose listeners the test feeds by hand, for orders of snapshots a server cannot be
// made to produce.
#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "FirestoreContract/FirestoreMap.h"

namespace quorla::firebase_adapters::testing {

// Every listener registered through it, with the path it listens to and, for a query, its
// conditions ("recordState == ACTIVE", in the order given). Its reads are not scripted: they
// throw syncFailed. Main thread only.
class ScriptedFirestoreSyncTransport final : public FirestoreSyncTransport {
public:
    struct Listener {
        std::string path;
        std::vector<std::string> conditions;
        FirestoreSyncDocumentListener onDocument;
        FirestoreSyncQueryListener onQuery;
        bool removed = false;
    };

    [[nodiscard]] std::unique_ptr<FirestoreSyncDocumentReference> document(
        std::string path) const override;
    [[nodiscard]] std::unique_ptr<FirestoreSyncQuery> collection(std::string path) const override;

    // Hands `result` to every listener on `path` not removed, in registration order; answers how
    // many it reached. Each is called through a copy, so a listener may remove itself.
    int sendDocument(
        const std::string& path,
        const std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError>& result);
    int sendQuery(const std::string& path,
                  const std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>& result);

    // The listeners on `path` not removed.
    [[nodiscard]] std::size_t activeListeners(const std::string& path) const;
    [[nodiscard]] const std::vector<std::shared_ptr<Listener>>& listeners() const {
        return listeners_;
    }

    // Registers a listener; the registration marks it removed.
    [[nodiscard]] std::unique_ptr<FirestoreSyncListenerRegistration> add(Listener listener) const;

private:
    mutable std::vector<std::shared_ptr<Listener>> listeners_;
};

// A snapshot of the document at `path` holding `body`, or missing without one.
[[nodiscard]] FirestoreSyncDocumentSnapshot documentSnapshot(
    const std::string& path, const std::optional<firestore::FirestoreMap>& body,
    bool fromCache = false);

// A query snapshot of `documents`, each an added change.
[[nodiscard]] FirestoreSyncQuerySnapshot querySnapshot(
    std::vector<FirestoreSyncDocumentSnapshot> documents, bool fromCache = false);

}  // namespace quorla::firebase_adapters::testing
