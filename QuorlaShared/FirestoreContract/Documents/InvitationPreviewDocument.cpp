/*
 * Converts invitation previews between their Firestore map and a struct. Both parse overloads
 * check the identifier and end in readInvitationPreview, which returns at the first faulty field;
 * the value form gets its map through readDocumentMapView on the way. A status text that is not
 * known travels in rawStatus, so reading and writing back keeps it.
 */
#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

#include <utility>

#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/Documents/MembershipProfileDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

struct ReadInvitationStatus {
    InvitationPreviewStatus status;
    std::optional<std::string> rawStatus;
};

// Exact comparison: "active" or "UNKNOWN" are unknown statuses, kept as received.
ReadInvitationStatus invitationStatusOfText(std::string text) {
    using enum InvitationPreviewStatus;
    // The known texts come from the RawValues table, which the serializer also uses, so both
    // directions agree.
    if (text == domain::toRawValue(active)) {
        return {active, std::nullopt};
    }
    if (text == domain::toRawValue(used)) {
        return {used, std::nullopt};
    }
    // "EXPIRED", for example, becomes unknown with "EXPIRED" as its raw text.
    return {unknown, std::move(text)};
}

std::expected<InvitationPreviewDocument, FirestoreDocumentParseError> readInvitationPreview(
    std::string_view documentId, const FirestoreMap& body) {
    const DocumentUnderRead document{FirestoreEntityKind::invitationPreview, documentId};
    auto workspaceId =
        readWorkspaceIdField(body.find("workspaceId"), "workspaceId", document.entity, documentId);
    if (!workspaceId) {
        return std::unexpected(std::move(workspaceId.error()));
    }
    auto workspaceName =
        readStringField(body.find("workspaceName"), "workspaceName", document.entity, documentId);
    if (!workspaceName) {
        return std::unexpected(std::move(workspaceName.error()));
    }
    auto profile = parseMembershipProfile(document.entity, documentId, body.find("inviterProfile"));
    // The profile parser's own error is dropped, so a fault inside the avatar is also reported as
    // "inviterProfile". The display name is checked here because the parser can succeed without
    // one, and the result below dereferences it.
    if (!profile || !profile->displayName) {
        return document.reject("inviterProfile");
    }
    auto statusText = readStringField(body.find("status"), "status", document.entity, documentId);
    if (!statusText) {
        return std::unexpected(std::move(statusText.error()));
    }
    // Moves the text out, so statusText must not be read after this. No text is refused, so an
    // unfamiliar status never hides a fault in "expiresAt".
    auto status = invitationStatusOfText(std::move(*statusText));
    const auto expiresAt =
        readTimestampField(body.find("expiresAt"), "expiresAt", document.entity, documentId);
    if (!expiresAt) {
        return std::unexpected(expiresAt.error());
    }
    return InvitationPreviewDocument{
        .id = std::string(documentId),
        .workspaceId = std::move(*workspaceId),
        .workspaceName = std::move(*workspaceName),
        .inviterProfile =
            InvitationPreviewInviterProfile{.avatar = std::move(profile->avatar),
                                            .displayName = std::move(*profile->displayName)},
        .expiresAt = *expiresAt,
        .status = status.status,
        .rawStatus = std::move(status.rawStatus)};
}

}  // namespace

std::expected<InvitationPreviewDocument, FirestoreDocumentParseError>
parseInvitationPreviewDocument(std::string_view documentId, const FirestoreValue& body) {
    const DocumentUnderRead document{FirestoreEntityKind::invitationPreview, documentId};
    // Both overloads make this check themselves, because readInvitationPreview takes the
    // identifier as it comes.
    if (!isInvitationPreviewId(documentId)) {
        return document.reject("$documentId");
    }
    return readDocumentMapView(body, document, [&](const FirestoreMap& map) {
        return readInvitationPreview(documentId, map);
    });
}

std::expected<InvitationPreviewDocument, FirestoreDocumentParseError>
parseInvitationPreviewDocument(std::string_view documentId, const FirestoreMap& body) {
    const DocumentUnderRead document{FirestoreEntityKind::invitationPreview, documentId};
    if (!isInvitationPreviewId(documentId)) {
        return document.reject("$documentId");
    }
    // The body is already a map, so the "$" error of the value form cannot arise here.
    return readInvitationPreview(documentId, body);
}

std::expected<FirestoreMap, FirestoreTimestampError> serializeInvitationPreviewDocument(
    const InvitationPreviewDocument& document) {
    // The one step that can fail comes first, before any of the map is built.
    auto avatar = serializeMembershipAvatar(document.inviterProfile.avatar);
    if (!avatar) {
        return std::unexpected(avatar.error());
    }
    std::string status(domain::toRawValue(document.status));
    // The raw text counts only for an unknown status: an active preview with a leftover raw text
    // is still written as "ACTIVE". An unknown status without raw text is written as "UNKNOWN" and
    // reads back with that text in rawStatus, so it no longer equals the original.
    if (document.status == InvitationPreviewStatus::unknown && document.rawStatus) {
        status = *document.rawStatus;
    }
    return FirestoreMap{
        {"workspaceId", FirestoreValue{document.workspaceId.value}},
        {"workspaceName", FirestoreValue{document.workspaceName}},
        {"inviterProfile", FirestoreValue{FirestoreMap{
                               {"displayName", FirestoreValue{document.inviterProfile.displayName}},
                               {"avatar", std::move(*avatar)},
                           }}},
        {"expiresAt", FirestoreValue{document.expiresAt}},
        {"status", FirestoreValue{std::move(status)}},
    };
}

}  // namespace quorla::firestore
