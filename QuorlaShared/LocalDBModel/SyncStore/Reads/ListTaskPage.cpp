/*
 * Builds the sort keys of a task or a stored row and compares them; the open order falls back to
 * the places order once the pins tie.
 */
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"

#include <tuple>

namespace quorla::local_db {

ListTaskKey listTaskKey(const domain::Task& task) {
    return {.orderKey = task.orderKey, .id = task.id, .pinnedAt = task.pinnedAt};
}

ListTaskKey listTaskKey(const TaskProjectionRecord& row) {
    ListTaskKey key{.orderKey = {row.orderKey.value}, .id = {row.id.value}, .pinnedAt = {}};
    if (row.pinnedAtSeconds && row.pinnedAtNanoseconds) {
        key.pinnedAt = domain::Instant{.seconds = *row.pinnedAtSeconds,
                                       .nanoseconds = *row.pinnedAtNanoseconds};
    }
    return key;
}

bool placePrecedes(const ListTaskKey& a, const ListTaskKey& b) {
    return domain::precedesInSiblingOrder(a, b);
}

bool openTaskPrecedes(const ListTaskKey& a, const ListTaskKey& b) {
    if (a.pinnedAt.has_value() != b.pinnedAt.has_value()) {
        return a.pinnedAt.has_value();
    }
    // Here both keys have a pin or neither has. The sides are swapped so that the newer pin goes
    // first: 200 seconds precedes 100, and nanoseconds decide between equal seconds.
    if (a.pinnedAt && *a.pinnedAt != *b.pinnedAt) {
        return std::tie(b.pinnedAt->seconds, b.pinnedAt->nanoseconds) <
               std::tie(a.pinnedAt->seconds, a.pinnedAt->nanoseconds);
    }
    return placePrecedes(a, b);
}

}  // namespace quorla::local_db
