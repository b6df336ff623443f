// Reads invitation preview documents from the server for the join screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AppLogic/WorkspaceSharing/InvitationPreviewSource.h"

namespace quorla::firebase_adapters {

class FirestoreSyncTransport;

// Reads "invitationPreviews/{id}" once from the server, never from a cache. An identifier that is
// not 64 lower-case hexadecimal digits throws firestore::FirestoreDocumentPathError before
// anything is read; a failed read throws the client's error unclassified (CloudDocumentError); a
// missing or empty document is none; a value that does not convert throws its
// FirestoreValueConversionError, a body that does not parse its
// firestore::FirestoreDocumentParseError.
class FirestoreInvitationPreviewSource final : public app_logic::InvitationPreviewSource {
public:
    explicit FirestoreInvitationPreviewSource(
        std::shared_ptr<const FirestoreSyncTransport> transport);

    [[nodiscard]] QCoro::Task<std::optional<firestore::InvitationPreviewDocument>> fetch(
        std::string documentID) override;

private:
    std::shared_ptr<const FirestoreSyncTransport> transport_;
};

}  // namespace quorla::firebase_adapters
