// Keyset pages of a list's tasks in display order. That order walks the tasks by order key and id;
// a completed task keeps its place there and every open place takes the next open task by the pin
// rule. A position holds the keys of the last place walked and of the last open task placed, so a
// task moved or deleted between pages never makes another one repeat or go missing: each page
// goes on after those keys. Open tasks left once the places run out (a task moved behind the
// position meanwhile) follow at the end; places left without an open task are passed over. The
// store reads both orders after the keys (local_db::ListTaskPage), a page's worth at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "Domain/Task/Task.h"
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"

namespace quorla::app_logic {

// The keys of the display order: order key and id, and the pin for open tasks.
using LocalMCPTaskKey = local_db::ListTaskKey;

// Where a page ends; none of either key at the start of the list.
struct LocalMCPTaskListPosition {
    std::optional<LocalMCPTaskKey> place;
    std::optional<LocalMCPTaskKey> open;

    bool operator==(const LocalMCPTaskListPosition&) const = default;
};

// One task of a page and the position right after it.
struct LocalMCPTaskListStep {
    domain::Task task;
    LocalMCPTaskListPosition after;
};

// What one read of the store gave: the steps, and where a further read goes on when the read ran
// out of rows before the list ended (none once it ended or `count` steps were taken).
struct LocalMCPTaskListWalk {
    std::vector<LocalMCPTaskListStep> steps;
    std::optional<LocalMCPTaskListPosition> resume;
};

// Up to `count` tasks of `page` (read after `position`) in display order.
[[nodiscard]] LocalMCPTaskListWalk taskListSteps(local_db::ListTaskPage page,
                                                 const LocalMCPTaskListPosition& position,
                                                 std::size_t count);

// The position as the page token carries it, and back; none for JSON that is no position.
[[nodiscard]] LocalMCPJSON encodedPosition(const LocalMCPTaskListPosition& position);
[[nodiscard]] std::optional<LocalMCPTaskListPosition> decodedPosition(const LocalMCPJSON& json);

}  // namespace quorla::app_logic
