// The task document, workspaces/{workspace}/tasks/{task}: its reader, which turns a received body
// into a validated task or a tombstone, and its writers, which fix the form the reader accepts.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "FirestoreContract/FirestoreDeletionReason.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

namespace quorla::firestore {

// Reads an active task document; the first failure decides and names its field. The value form
// first needs a map ("$"). Then the identifier ("$documentId"), "recordState" exactly "ACTIVE",
// and the keys in checking order, every one required (`null` only where allowed; an absent
// nullable key fails like a wrong case): "listId", "createdByUserId", "title", "titleReadingJa",
// "note", "onboardingGuide", "status", "appearedAt", "pinnedAt", "completedAt" (null exactly when
// "OPEN"), "recurrenceEditedAt" (a timestamp only when "COMPLETED"), "orderKey", the lists and
// schedule of TaskDocumentParts.h, "scheduleGeneration" (0 to 4294967295) and the due pair ("dueAt"
// for every fault but a zone text that names no zone: "dueTimeZone"). The task rules then run in
// their stored form (no length or count limits) and a refusal is reported at "reminders",
// "assigneeUserIds", "titleReadingJa", "onboardingGuide", "note" or else "title"; then
// "createdAt", "updatedAt" and "placementRevision". Keys not named are ignored.
[[nodiscard]] std::expected<ParsedPlacedFirestoreEntity<domain::Task>, FirestoreDocumentParseError>
parseTaskDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                  const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedPlacedFirestoreEntity<domain::Task>, FirestoreDocumentParseError>
parseTaskDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                  const FirestoreValue& body);

// Decides on "recordState" before anything else: "ACTIVE" reads the whole body as
// parseTaskDocument does, "DELETED" reads the tombstone (readFirestoreTombstone, identifier not
// checked), anything else, an absent key included, fails with "recordState".
[[nodiscard]] std::expected<ParsedFirestoreSyncDocument<domain::Task>, FirestoreDocumentParseError>
parseTaskSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedFirestoreSyncDocument<domain::Task>, FirestoreDocumentParseError>
parseTaskSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreValue& body);

// The 25 keys of an active document in their fixed order, absent values as `null`, instants as
// timestamps. The task is written as it is, unvalidated; fails when any of its instants (the due,
// an attachment's, appearance, pin, completion, recurrence edit) lies outside the timestamp
// bounds.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> serializeTaskDocument(
    const domain::Task& task, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt, std::int64_t placementRevision);

// "deletedAt", "deletionReason", "placementRevision", "recordState" ("DELETED"), "updatedAt".
[[nodiscard]] FirestoreMap serializeTaskTombstoneDocument(const FirestoreTimestampValue& deletedAt,
                                                          const FirestoreTimestampValue& updatedAt,
                                                          TaskDeletionReason reason,
                                                          std::int64_t placementRevision);

}  // namespace quorla::firestore
