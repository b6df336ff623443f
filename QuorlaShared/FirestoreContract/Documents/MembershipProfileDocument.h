// The member profile inside a membership (and the inviter's profile of an invitation preview):
// its reader and the writer of its avatar.
#pragma once

#include <expected>
#include <string_view>

#include "Domain/Workspace/MembershipProfile.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreEntityKind.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Reads a profile value (null when absent), reporting `entity` and `documentId`. A profile that is
// not a map (a timestamp counts as its map view) or lacks a `string` or `null` "displayName" fails
// with "profile.displayName"; an "avatar" that is no map or has no `string` "kind" with
// "profile.avatar". "EMOJI" needs a `string` "emoji" ("profile.avatar.emoji"); "IMAGE" passes the
// stored image rules (every fault "profile.avatar"), and one of another MIME type, like any other
// kind, becomes unknown with a display copy of the whole avatar map.
[[nodiscard]] std::expected<domain::MembershipProfile, FirestoreDocumentParseError>
parseMembershipProfile(FirestoreEntityKind entity, std::string_view documentId,
                       const FirestoreValue* profile);

// An emoji as "kind", "emoji"; an image as "kind", "byteSize", "height", "mimeType", "objectKey",
// "version", "width"; an unknown avatar as its display copy entry by entry (or "kind" alone
// without one). Fails only for a copied instant outside the timestamp bounds.
[[nodiscard]] std::expected<FirestoreValue, FirestoreTimestampError> serializeMembershipAvatar(
    const domain::MembershipAvatar& avatar);

}  // namespace quorla::firestore
