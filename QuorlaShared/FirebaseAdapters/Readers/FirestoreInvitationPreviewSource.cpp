/*
 * Fetches one preview in steps that can each end the fetch: build the path, read from the server,
 * convert the fields, parse them. An absent document is an empty result, while a failing step
 * throws its own error.
 */
#include "FirebaseAdapters/Readers/FirestoreInvitationPreviewSource.h"

#include <utility>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversion.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters {

FirestoreInvitationPreviewSource::FirestoreInvitationPreviewSource(
    std::shared_ptr<const FirestoreSyncTransport> transport)
    : transport_(std::move(transport)) {}

QCoro::Task<std::optional<firestore::InvitationPreviewDocument>>
FirestoreInvitationPreviewSource::fetch(std::string documentID) {
    auto path = firestore::invitationPreviewDocumentPath(documentID);
    if (!path) {
        throw path.error();
    }
    // Held by the frame: the reference must outlive its read.
    const auto reference = transport_->document(std::move(*path));
    auto reading = reference->readDocumentFromServer({});
    const auto snapshot = co_await std::move(reading);
    // Existence is tested first, so the document is dereferenced only when there is one.
    if (!snapshot.exists || snapshot.document->fields().empty()) {
        co_return std::nullopt;
    }
    const auto data = firestoreMap(snapshot.document->fields());
    const auto& name = snapshot.document->name();
    auto preview =
        firestore::parseInvitationPreviewDocument(name.substr(name.rfind('/') + 1), data);
    if (!preview) {
        throw preview.error();
    }
    co_return std::move(*preview);
}

}  // namespace quorla::firebase_adapters
