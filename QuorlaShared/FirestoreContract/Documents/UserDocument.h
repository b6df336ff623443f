// The user document, users/{user}: the workspaces a user can open and which one is personal. Its
// reader and its writer.
#pragma once

#include <expected>
#include <string_view>

#include "Domain/Workspace/User.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

namespace quorla::firestore {

struct UserSnapshot {
    domain::User user;

    bool operator==(const UserSnapshot&) const = default;
};

// Reads user `documentId`; errors have kind `user` and the first failure decides: the id
// ("$documentId"), "workspaceIds" an array whose element i is a non-empty `string`
// ("workspaceIds[i]"), "personalWorkspaceId" `null` or a non-empty `string`, then the stored user
// rules (a repeated id or a personal workspace not in the list: "workspaceIds"), "createdAt",
// "updatedAt". Every key must be present. The value form takes a map, or a timestamp as its map
// view, else fails with "$".
[[nodiscard]] std::expected<ParsedFirestoreEntity<UserSnapshot>, FirestoreDocumentParseError>
parseUserDocument(std::string_view documentId, const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedFirestoreEntity<UserSnapshot>, FirestoreDocumentParseError>
parseUserDocument(std::string_view documentId, const FirestoreValue& body);

// "createdAt", "updatedAt", "personalWorkspaceId" (or null), "workspaceIds"; written unchecked.
[[nodiscard]] FirestoreMap serializeUserDocument(const UserSnapshot& snapshot,
                                                 const FirestoreTimestampValue& createdAt,
                                                 const FirestoreTimestampValue& updatedAt);

}  // namespace quorla::firestore
