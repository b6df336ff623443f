// The user configuration document "userConfigs/{user}": its lenient reader and its writer.
#pragma once

#include <expected>
#include <string_view>

#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"
#include "FirestoreContract/UserConfig/UserConfig.h"

namespace quorla::firestore {

// Reads a received body (a map, or a timestamp as its map view) whose identifier is the user's.
// Reports only, in this order: "$" (no map view), "$documentId" (empty), "completedTaskVisibility"
// (absent or not a string), "announcementsConfirmedAt" (present but no valid timestamp, null
// included), "createdAt" and "updatedAt" (absent or no valid timestamp). Everything else is
// repaired: an unknown visibility name reads as day3, an unlisted palette as "neutral", an invalid
// accent as the preset "orange", overrides with an empty key or one holding "/" are dropped and
// invalid override members left out. "version" is not read: the result has version 1.
[[nodiscard]] std::expected<ParsedFirestoreEntity<UserConfig>, FirestoreDocumentParseError>
parseUserConfigDocument(std::string_view documentId, const FirestoreValue& body);
[[nodiscard]] std::expected<ParsedFirestoreEntity<UserConfig>, FirestoreDocumentParseError>
parseUserConfigDocument(std::string_view documentId, const FirestoreMap& body);

// The body, keys in this order: "version", "completedTaskVisibility", "display" (names as held),
// "workspaceDisplay" (invalid members dropped), "createdAt", "updatedAt", then "taskRowDisplay"
// and "announcementsConfirmedAt" (a timestamp) when present. The user identifier is the document's
// and is not written. Fails only for a confirmation instant outside the timestamp bounds.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> serializeUserConfigDocument(
    const UserConfig& config, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt);

}  // namespace quorla::firestore
