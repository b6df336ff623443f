/*
 * Reduces each side to a complete position or none, picks one, and copies its three fields out
 * together, so an id is never paired with the other side's time. The initial-sync flag is worked
 * out separately.
 */
#include "LocalDBModel/SyncStore/Ledgers/CursorRecordMerge.h"

#include <cstdint>
#include <tuple>

#include "Domain/Text/UnicodeText.h"

namespace quorla::local_db::CursorRecordMerge {
namespace {

// Borrows the document id from the record it was made from and must not outlive it.
struct CompletePosition {
    const domain::CanonicalText* documentId;
    std::int64_t seconds;
    std::int64_t nanoseconds;
};

// A template because the stored and proposed records are different types with the same field
// names. A zero time counts as present.
template <class Position>
std::optional<CompletePosition> completePosition(const Position& position) {
    if (!position.documentId || !position.updatedAtSeconds || !position.updatedAtNanoseconds) {
        return std::nullopt;
    }
    return CompletePosition{.documentId = &*position.documentId,
                            .seconds = *position.updatedAtSeconds,
                            .nanoseconds = *position.updatedAtNanoseconds};
}

// Ids matter only when the times are equal: (10, 5, "b") precedes (10, 6, "a"). Equal positions do
// not precede each other.
bool positionPrecedes(const CompletePosition& lhs, const CompletePosition& rhs) {
    if (std::tie(lhs.seconds, lhs.nanoseconds) != std::tie(rhs.seconds, rhs.nanoseconds)) {
        return std::tie(lhs.seconds, lhs.nanoseconds) < std::tie(rhs.seconds, rhs.nanoseconds);
    }
    return domain::utf16CodeUnitsPrecede(lhs.documentId->value, rhs.documentId->value);
}

}  // namespace

StoredCursorPosition mergeCursorRecord(const std::optional<StoredCursorPosition>& stored,
                                       const LocalSyncCursorRecord& proposed) {
    const auto storedPosition =
        stored ? completePosition(*stored) : std::optional<CompletePosition>{};
    const auto proposedPosition = completePosition(proposed);
    std::optional<CompletePosition> winner = proposedPosition;
    // On a full tie the proposed position stays, which gives the same values.
    if (storedPosition &&
        (!proposedPosition || positionPrecedes(*proposedPosition, *storedPosition))) {
        winner = storedPosition;
    }
    // Independent of the winner, so a proposal with an older position or none can still set the
    // flag.
    const bool completed =
        proposed.initialSyncCompleted || (stored && stored->initialSyncCompleted);
    if (!winner) {
        return StoredCursorPosition{.documentId = std::nullopt,
                                    .initialSyncCompleted = completed,
                                    .updatedAtNanoseconds = std::nullopt,
                                    .updatedAtSeconds = std::nullopt};
    }
    return StoredCursorPosition{.documentId = *winner->documentId,
                                .initialSyncCompleted = completed,
                                .updatedAtNanoseconds = winner->nanoseconds,
                                .updatedAtSeconds = winner->seconds};
}

}  // namespace quorla::local_db::CursorRecordMerge
