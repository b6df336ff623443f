/*
 * Converts cursors and their unchecked inputs to and from JSON through one pair of templates, so
 * the two forms cannot drift apart in keys or order. The public overloads only choose the types.
 * Reading copies an empty document identifier as it is; refusing one is left to createSyncCursor.
 */
#include "SyncContract/Cursor/SyncCursor.h"

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

// Both forms share their keys; only the document identifier's type differs.
template <class Cursor>
ordered_json syncCursorJson(const Cursor& cursor) {
    // An ordered_json object keeps insertion order, so the order of these pairs is the order of
    // the keys in the output.
    return ordered_json{{"collection", cursor.collection},
                        {"documentId", cursor.documentId},
                        {"updatedAt", domain::toOrderedJson(cursor.updatedAt)},
                        {"workspaceId", cursor.workspaceId}};
}

// The identifier type is a separate parameter because a cursor holds a SyncDocumentId and the
// input a plain string.
template <class Cursor, class DocumentId>
Cursor syncCursorFromJson(const ordered_json& json) {
    return Cursor{
        .collection = requiredMember<SyncCollection>(json, "collection"),
        .documentId = requiredMember<DocumentId>(json, "documentId"),
        .updatedAt = requiredMember<domain::Instant>(json, "updatedAt"),
        .workspaceId = requiredMember<domain::WorkspaceId>(json, "workspaceId"),
    };
}

}  // namespace

void to_json(ordered_json& json, const SyncCursor& cursor) {
    json = syncCursorJson(cursor);
}

void from_json(const ordered_json& json, SyncCursor& cursor) {
    // The new value is complete before it is assigned, so a throw while reading leaves the target
    // unchanged.
    cursor = syncCursorFromJson<SyncCursor, SyncDocumentId>(json);
}

void to_json(ordered_json& json, const CreateSyncCursorInput& input) {
    json = syncCursorJson(input);
}

void from_json(const ordered_json& json, CreateSyncCursorInput& input) {
    input = syncCursorFromJson<CreateSyncCursorInput, std::string>(json);
}

}  // namespace quorla::sync
