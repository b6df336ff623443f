// A list or task read as a sync document: live, or a tombstone the server left when it was deleted.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreEntityKind.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

namespace quorla::firestore {

// The texts of "recordState" that select the live and the tombstone form.
inline constexpr char kFirestoreRecordStateActive[] = "ACTIVE";
inline constexpr char kFirestoreRecordStateDeleted[] = "DELETED";

// The live document.
template <class Entity>
struct ActiveFirestoreSyncDocument {
    ParsedPlacedFirestoreEntity<Entity> parsed;

    bool operator==(const ActiveFirestoreSyncDocument&) const = default;
};

// A tombstone: when and why it was deleted (the reason text as stored, never empty), its last
// server update and its placement revision.
struct DeletedFirestoreSyncDocument {
    FirestoreTimestampValue deletedAt;
    std::string deletionReason;
    FirestoreTimestampValue updatedAt;
    std::int64_t placementRevision = 0;

    bool operator==(const DeletedFirestoreSyncDocument&) const = default;
};

// `active` or `deleted`; an active value never equals a deleted one.
template <class Entity>
struct ParsedFirestoreSyncDocument {
    using Active = ActiveFirestoreSyncDocument<Entity>;
    using Deleted = DeletedFirestoreSyncDocument;

    std::variant<Active, Deleted> value;

    bool operator==(const ParsedFirestoreSyncDocument&) const = default;
};

// Reads a tombstone body whose "recordState" the caller found to be "DELETED": "updatedAt" and
// "deletedAt" (timestamps), "deletionReason" (a non-empty `string`, kept as it is), then
// "placementRevision"; each failure names its key. The identifier is not checked and no other key
// is read.
[[nodiscard]] std::expected<DeletedFirestoreSyncDocument, FirestoreDocumentParseError>
readFirestoreTombstone(const FirestoreMap& body, FirestoreEntityKind entity,
                       std::string_view documentId);

}  // namespace quorla::firestore

// Keyed form: {"kind": "ACTIVE", "parsed": {"createdAt", "entity", "updatedAt",
// "placementRevision"}} or {"kind": "DELETED", "deletedAt", "deletionReason", "updatedAt",
// "placementRevision"}, in that order (ordered JSON), timestamps in their keyed form. Decoding
// reads "kind" first and throws the JSON library's other_error (data corrupted) "Unknown Firestore
// record state." for any other tag; missing or mistyped members throw the library's errors.
// Defined for the entities that have sync documents, domain::Task and domain::List.
template <class Entity>
struct nlohmann::adl_serializer<quorla::firestore::ParsedFirestoreSyncDocument<Entity>> {
    static quorla::firestore::ParsedFirestoreSyncDocument<Entity> from_json(
        const nlohmann::ordered_json& json);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::firestore::ParsedFirestoreSyncDocument<Entity>& document);
};
