// Where a dragged or new subtask lands: the two subtasks it goes between, never an order key.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Actions/SubtaskPlacement.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/Task.h"

namespace quorla::app_logic {

// Why a subtask action was refused: the identifier is empty or names no subtask of the task, or
// the requested position does not fit the task's current subtasks.
enum class TaskDetailChildActionError { notAvailable, moveUnavailable };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskDetailChildActionError> {
    using enum quorla::app_logic::TaskDetailChildActionError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskDetailChildActionError>>({
            {notAvailable, "TASK_CHILD_NOT_AVAILABLE"},
            {moveUnavailable, "TASK_CHILD_MOVE_UNAVAILABLE"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The error's code, its raw value.
[[nodiscard]] constexpr std::string_view code(TaskDetailChildActionError error) {
    return domain::toRawValue(error);
}

// Identifiers are compared as bytes throughout. A placement may name a subtask of the other
// completion group as one neighbour; only the order within the moved subtask's group is kept.
namespace TaskDetailChildActionLogic {

// After a drag: `orderedIDs` is every subtask of the task in its new order. The moved subtask
// stays in its completion group, and the drag may change nothing but its place there; none when
// its place in the group did not change.
[[nodiscard]] std::expected<std::optional<SubtaskPlacement>, TaskDetailChildActionError> placement(
    const domain::Task& task, const std::string& itemID,
    const std::vector<std::string>& orderedIDs);

// Between two named neighbours, which must be adjacent in display order once the moved subtask
// is left out; at least one is needed.
[[nodiscard]] std::expected<SubtaskPlacement, TaskDetailChildActionError> placement(
    const domain::Task& task, const std::string& itemID,
    const std::optional<std::string>& previousItemID, const std::optional<std::string>& nextItemID);

// A new subtask goes right after the one added last from the screen while that one is open, so
// successive additions keep their typing order; else on top of the open subtasks, else last.
[[nodiscard]] SubtaskPlacement additionPlacement(const domain::Task& task,
                                                 const std::optional<std::string>& lastAddedItemID);

}  // namespace TaskDetailChildActionLogic
}  // namespace quorla::app_logic
