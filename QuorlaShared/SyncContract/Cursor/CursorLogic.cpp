/*
 * Builds cursors from unchecked input and defines the order in which they are compared. Failure is
 * returned as a value, not thrown.
 */
#include "SyncContract/Cursor/CursorLogic.h"

#include <utility>

#include "Domain/Text/UnicodeText.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync::CursorLogic {

std::expected<SyncCursor, domain::DomainError> createSyncCursor(CreateSyncCursorInput input) {
    if (input.documentId.empty()) {
        return std::unexpected(domain::DomainError{kEmptySyncDocumentId});
    }
    return SyncCursor{
        .collection = input.collection,
        .documentId = SyncDocumentId{std::move(input.documentId)},
        .updatedAt = input.updatedAt,
        .workspaceId = std::move(input.workspaceId),
    };
}

int compareSyncCursors(const SyncCursor& lhs, const SyncCursor& rhs) {
    // Seconds decide before nanoseconds are looked at: 5 s and 900 ns comes before 6 s and 0 ns.
    // Comparing instead of subtracting avoids overflow.
    if (lhs.updatedAt.seconds != rhs.updatedAt.seconds) {
        return lhs.updatedAt.seconds < rhs.updatedAt.seconds ? -1 : 1;
    }
    if (lhs.updatedAt.nanoseconds != rhs.updatedAt.nanoseconds) {
        return lhs.updatedAt.nanoseconds < rhs.updatedAt.nanoseconds ? -1 : 1;
    }
    const std::string& left = lhs.documentId.value;
    const std::string& right = rhs.documentId.value;
    // Equality needs its own test, because the check below only says whether one precedes the
    // other and would turn equal identifiers into 1.
    if (left == right) {
        return 0;
    }
    // This order can differ from byte order: U+1F600 starts with the unit D83D and so precedes
    // U+FF5E, although its UTF-8 bytes sort after it.
    return domain::utf16CodeUnitsPrecede(left, right) ? -1 : 1;
}

}  // namespace quorla::sync::CursorLogic
