// The invitation preview document, invitationPreviews/{id}: who invited the reader into which
// workspace, until when, and whether the invitation is still usable.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/MembershipAvatar.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// `unknown` stands for every other status text, which the document keeps in `rawStatus`.
enum class InvitationPreviewStatus { active, used, unknown };

}  // namespace quorla::firestore

template <>
struct quorla::domain::RawValues<quorla::firestore::InvitationPreviewStatus> {
    using enum quorla::firestore::InvitationPreviewStatus;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firestore::InvitationPreviewStatus>>({
            {active, "ACTIVE"},
            {used, "USED"},
            {unknown, "UNKNOWN"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::firestore {

// The inviter as the preview shows them; a parsed preview always has a display name.
struct InvitationPreviewInviterProfile {
    domain::MembershipAvatar avatar;
    std::string displayName;

    bool operator==(const InvitationPreviewInviterProfile&) const = default;
};

// `id` is the document identifier (64 lower-case hex digits when parsed); `rawStatus` is the
// status text when `status` is unknown and none otherwise. Built unchecked.
struct InvitationPreviewDocument {
    std::string id;
    domain::WorkspaceId workspaceId;
    std::string workspaceName;
    InvitationPreviewInviterProfile inviterProfile;
    FirestoreTimestampValue expiresAt;
    InvitationPreviewStatus status = InvitationPreviewStatus::unknown;
    std::optional<std::string> rawStatus;

    bool operator==(const InvitationPreviewDocument&) const = default;
};

// Reads preview `documentId`; errors have kind `invitationPreview` and the first failure decides:
// the id, exactly 64 bytes of "0"-"9" and "a"-"f" ("$documentId", before the body is looked at),
// the body a map or a timestamp's map view ("$"), "workspaceId" (non-empty), "workspaceName",
// "inviterProfile" (any fault of parseMembershipProfile, and a null display name), "status"
// ("ACTIVE", "USED", any other text unknown and kept), "expiresAt".
[[nodiscard]] std::expected<InvitationPreviewDocument, FirestoreDocumentParseError>
parseInvitationPreviewDocument(std::string_view documentId, const FirestoreValue& body);
[[nodiscard]] std::expected<InvitationPreviewDocument, FirestoreDocumentParseError>
parseInvitationPreviewDocument(std::string_view documentId, const FirestoreMap& body);

// "workspaceId", "workspaceName", "inviterProfile" ("displayName" first, then "avatar"),
// "expiresAt", "status" (an unknown status as its `rawStatus`, else "UNKNOWN"); the id is not
// written. Fails only for an instant outside the timestamp bounds in an unknown avatar's copy.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError>
serializeInvitationPreviewDocument(const InvitationPreviewDocument& document);

}  // namespace quorla::firestore
