/*
 * Makes a paging position from a completed task and decides whether one position comes before
 * another. The paging test is that same comparison with the cursor on the left, so sorting and
 * paging cannot disagree.
 */
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"

#include <tuple>

namespace quorla::local_db {

std::optional<PreviousCompletedTaskCursor> PreviousCompletedTaskCursor::fromTask(
    const domain::Task& task) {
    if (task.status != domain::TaskStatus::completed) {
        return std::nullopt;
    }
    return PreviousCompletedTaskCursor{.completedAt = task.completedAt, .taskID = task.id.value};
}

bool previousCompletedTaskPrecedes(const PreviousCompletedTaskCursor& lhs,
                                   const PreviousCompletedTaskCursor& rhs) {
    // Past this check both instants are set or both are missing, which makes reading
    // `*rhs.completedAt` below valid.
    if (lhs.completedAt.has_value() != rhs.completedAt.has_value()) {
        return !lhs.completedAt.has_value();
    }
    if (lhs.completedAt && *lhs.completedAt != *rhs.completedAt) {
        // The swapped sides put the newest first: 20 s against 10 s compares 10 < 20, so the 20 s
        // task precedes.
        return std::tie(rhs.completedAt->seconds, rhs.completedAt->nanoseconds) <
               std::tie(lhs.completedAt->seconds, lhs.completedAt->nanoseconds);
    }
    // std::string compares its chars as unsigned, so this is the UTF-8 byte order.
    return lhs.taskID < rhs.taskID;
}

// An equal position gives false, so the cursor's own task is not repeated on the next page.
bool followsPreviousCompletedTaskCursor(const PreviousCompletedTaskCursor& cursor,
                                        const PreviousCompletedTaskCursor& position) {
    return previousCompletedTaskPrecedes(cursor, position);
}

}  // namespace quorla::local_db
