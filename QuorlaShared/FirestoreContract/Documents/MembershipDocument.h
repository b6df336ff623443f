// A workspace member's membership: the value of one entry of a workspace document's "members"
// map, keyed by the member's user id. Its reader and its writer.
#pragma once

#include <expected>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/Membership.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Reads the membership of user `documentId` in `workspaceId`; errors have kind `membership` and
// the first failure decides: the user id ("$documentId", only the empty text), "role" exactly
// "OWNER" or "MEMBER", "joinedAt", the profile (parseMembershipProfile), then
// "notificationSettings" for a missing or mistyped map, "muted" or "overrides", and
// "notificationSettings.overrides." + key for a value that is not a `bool`. Override keys are
// taken as they stand, in enumeration order. The value form takes a map, or a timestamp as its
// map view, else fails with "$".
[[nodiscard]] std::expected<domain::Membership, FirestoreDocumentParseError>
parseMembershipDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                        const FirestoreMap& body);
[[nodiscard]] std::expected<domain::Membership, FirestoreDocumentParseError>
parseMembershipDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                        const FirestoreValue& body);

// "joinedAt", "notificationSettings" ("muted", then "overrides" with keys in ascending scalar
// order), "profile" ("avatar", then "displayName" or null), "role". The user and workspace ids
// are not written. Fails when `joinedAt`, or an instant of an unknown avatar's copy, lies outside
// the timestamp bounds.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> serializeMembershipDocument(
    const domain::Membership& membership);

}  // namespace quorla::firestore
