// The elements of a list's page in display order: its task rows, the completed heading where the
// completed rows begin, and the older completed block last. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "UI/TaskList/TaskListRow.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::ui {

struct MacTaskListElement {
    // One task row; `index` is its position among the rows.
    struct Task {
        std::size_t index = 0;

        bool operator==(const Task&) const = default;
    };
    struct CompletedHeader {
        bool operator==(const CompletedHeader&) const = default;
    };
    struct PreviousCompleted {
        TaskListPreviousCompletedData data;

        bool operator==(const PreviousCompleted&) const = default;
    };

    std::variant<Task, CompletedHeader, PreviousCompleted> value;

    bool operator==(const MacTaskListElement&) const = default;

    // One task per row; the heading at `completedStart` when some rows are completed or an older
    // completed block with a count above 0 is given, and that block last. Task indices stay row
    // positions. Requires `completedStart` within 0 and the number of rows.
    [[nodiscard]] static std::vector<MacTaskListElement> elements(
        const std::vector<TaskListRow>& rows, std::size_t completedStart,
        const std::optional<TaskListPreviousCompletedData>& previousCompleted);
};

}  // namespace quorla::ui
