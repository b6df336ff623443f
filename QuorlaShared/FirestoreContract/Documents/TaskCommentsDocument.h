// The comments document of a task, workspaces/{workspace}/comments/{task}: all comments of the
// task as one array, its reader and its writer.
#pragma once

#include <expected>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskComments.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

namespace quorla::firestore {

// Reads the comments of `taskId`; errors carry the task identifier and kind `comments`, and the
// first failure decides: "recordState" exactly "ACTIVE" (no identifier check), "comments" an
// array, then per element P = comments[i]: a map with a `string` "id", a `string` or `null`
// "authorUserId" and a `string` "text" (else P); a non-empty id not seen before (P.id); a
// non-empty author (P.authorUserId); P.createdAt, P.updatedAt; then "createdAt" and "updatedAt".
// The value form takes a map, or a timestamp as its map view, else fails with "$".
[[nodiscard]] std::expected<ParsedFirestoreEntity<domain::TaskComments>,
                            FirestoreDocumentParseError>
parseTaskCommentsDocument(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                          const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedFirestoreEntity<domain::TaskComments>,
                            FirestoreDocumentParseError>
parseTaskCommentsDocument(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                          const FirestoreValue& body);

// "comments" (per comment "authorUserId" or null, "createdAt", "id", "text", "updatedAt"),
// "createdAt", "recordState" ("ACTIVE"), "updatedAt". Fails at the first comment, in order, with
// an instant outside the timestamp bounds; the identifiers of the aggregate are not written.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> serializeTaskCommentsDocument(
    const domain::TaskComments& comments, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt);

}  // namespace quorla::firestore
