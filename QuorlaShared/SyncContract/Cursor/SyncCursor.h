// How far the download of one collection of one workspace has come: the last document taken.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

// The per-workspace collections that the account sync pages through.
enum class SyncCollection {
    lists,
    tasks,
    comments,
};

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::SyncCollection> {
    using enum quorla::sync::SyncCollection;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::sync::SyncCollection>>({
        {lists, "LISTS"},
        {tasks, "TASKS"},
        {comments, "COMMENTS"},
    });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

inline constexpr auto kAllSyncCollections = domain::allCases<SyncCollection>();

// The last document taken from a collection and its last-update time. Equality covers all four
// fields, which is stricter than the cursor order (CursorLogic), which ignores the collection and
// the workspace.
struct SyncCursor {
    SyncCollection collection = SyncCollection::lists;
    SyncDocumentId documentId;
    domain::Instant updatedAt;
    domain::WorkspaceId workspaceId;

    bool operator==(const SyncCursor&) const = default;
};

// The unchecked input of a cursor, with the document identifier as plain text.
struct CreateSyncCursorInput {
    SyncCollection collection = SyncCollection::lists;
    std::string documentId;
    domain::Instant updatedAt;
    domain::WorkspaceId workspaceId;

    bool operator==(const CreateSyncCursorInput&) const = default;
};

// Both code to "collection", "documentId", "updatedAt", "workspaceId", in that order; reading
// requires all four keys and checks nothing beyond their types (an empty "documentId" is read).
void to_json(nlohmann::ordered_json& json, const SyncCursor& cursor);
void from_json(const nlohmann::ordered_json& json, SyncCursor& cursor);
void to_json(nlohmann::ordered_json& json, const CreateSyncCursorInput& input);
void from_json(const nlohmann::ordered_json& json, CreateSyncCursorInput& input);

}  // namespace quorla::sync
