// Keyset pages of a list's tasks in display order. That order walks the tasks by order key and id;
// a completed task keeps its place there and every open place takes the next open task by the pin
// rule. A position holds the keys of the last place walked and of the last open task placed, so a
// task moved or deleted between pages never makes another one repeat or go missing: each page
// goes on after those keys. Open tasks left once the places run out (a task moved behind the
// position meanwhile) follow at the end; places left without an open task are passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "Domain/Task/Task.h"

namespace quorla::app_logic {

// The keys of the display order: order key and id, and the pin for open tasks.
struct LocalMCPTaskKey {
    domain::OrderKey orderKey;
    domain::TaskId id;
    std::optional<domain::Instant> pinnedAt;

    bool operator==(const LocalMCPTaskKey&) const = default;
};

// Where a page ends; none of either key at the start of the list.
struct LocalMCPTaskListPosition {
    std::optional<LocalMCPTaskKey> place;
    std::optional<LocalMCPTaskKey> open;

    bool operator==(const LocalMCPTaskListPosition&) const = default;
};

// One task of a page and the position right after it.
struct LocalMCPTaskListStep {
    const domain::Task* task = nullptr;
    LocalMCPTaskListPosition after;
};

// Up to `count` tasks of `tasks` after `position`, in display order. `tasks` must outlive the
// steps.
[[nodiscard]] std::vector<LocalMCPTaskListStep> taskListSteps(
    const std::vector<domain::Task>& tasks, const LocalMCPTaskListPosition& position,
    std::size_t count);

// The position as the page token carries it, and back; none for JSON that is no position.
[[nodiscard]] LocalMCPJSON encodedPosition(const LocalMCPTaskListPosition& position);
[[nodiscard]] std::optional<LocalMCPTaskListPosition> decodedPosition(const LocalMCPJSON& json);

}  // namespace quorla::app_logic
