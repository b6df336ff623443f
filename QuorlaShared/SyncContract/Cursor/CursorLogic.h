// The checked construction of sync cursors and the order in which they advance.
#pragma once

#include <expected>

#include "Domain/Core/DomainError.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::sync::CursorLogic {

// The raw values of every SyncCollection: "LISTS", "TASKS", "COMMENTS".
inline constexpr auto syncCollections = domain::allRawValues<SyncCollection>();

// "EMPTY_SYNC_DOCUMENT_ID" for an empty document identifier; nothing else is checked (an empty
// workspace identifier and blanks in the document identifier are kept).
[[nodiscard]] std::expected<SyncCursor, domain::DomainError> createSyncCursor(
    CreateSyncCursorInput input);

// -1, 0 or 1 as `lhs` comes before, with or after `rhs`: by the instant's seconds, then its
// nanoseconds, then the document identifiers in UTF-16 code units (a proper prefix first). The
// collection and the workspace take no part, so unequal cursors may compare as 0.
[[nodiscard]] int compareSyncCursors(const SyncCursor& lhs, const SyncCursor& rhs);

}  // namespace quorla::sync::CursorLogic
