// The outcome of parsing one downloaded document: the entity, the code of a failed parse, or (for
// documents that can be tombstones) a deletion.
#pragma once

#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// The document parsed into `entity`; its timestamps are not kept (the raw form carries them).
template <class T>
struct LocalSnapshotActive {
    T entity;

    bool operator==(const LocalSnapshotActive&) const = default;
};

// The document did not parse: "<code>:<field>" of the parse error, "INVALID_FIRESTORE_DOCUMENT:$"
// for a comments document whose identifier is no task id, or "INVALID_RAW_DOCUMENT" when a stored
// document could not be read back during a rebuild.
struct LocalSnapshotFailed {
    domain::CanonicalText errorCode;

    bool operator==(const LocalSnapshotFailed&) const = default;
};

// The document is a deletion tombstone.
struct LocalSnapshotDeleted {
    bool operator==(const LocalSnapshotDeleted&) const = default;
};

// A document that is never a tombstone: the user, a workspace, the comments of one task.
template <class T>
struct LocalSnapshot {
    std::variant<LocalSnapshotActive<T>, LocalSnapshotFailed> value;

    bool operator==(const LocalSnapshot&) const = default;
};

// A document that can be a tombstone: a list, a task, the user configuration.
template <class T>
struct LocalDeletableSnapshot {
    std::variant<LocalSnapshotActive<T>, LocalSnapshotFailed, LocalSnapshotDeleted> value;

    bool operator==(const LocalDeletableSnapshot&) const = default;
};

// The entity of an active snapshot of either form, else null.
template <class Snapshot>
[[nodiscard]] const auto* activeEntity(const Snapshot& snapshot) {
    const auto* active = std::get_if<0>(&snapshot.value);
    return active == nullptr ? nullptr : &active->entity;
}

// {"kind": "ACTIVE", "entity"} or {"kind": "FAILED", "errorCode"}; a deletable snapshot also
// {"kind": "DELETED"}. Any other kind is a data-corrupted error at "kind" ending in "Invalid
// snapshot kind" (so "DELETED" for a snapshot that cannot be deleted). Defined for the snapshots
// of the apply inputs: users, workspaces and task comments; lists and tasks deletable.
template <class T>
void to_json(nlohmann::ordered_json& json, const LocalSnapshot<T>& snapshot);
template <class T>
void from_json(const nlohmann::ordered_json& json, LocalSnapshot<T>& snapshot);
template <class T>
void to_json(nlohmann::ordered_json& json, const LocalDeletableSnapshot<T>& snapshot);
template <class T>
void from_json(const nlohmann::ordered_json& json, LocalDeletableSnapshot<T>& snapshot);

}  // namespace quorla::local_db
