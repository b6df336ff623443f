// Where a new or moved subtask goes inside its task.
#pragma once

#include <optional>

#include "Domain/Task/Subtask.h"

namespace quorla::app_logic {

// The whole neighbours afterwards; none as `nextItem` makes it the last, none as `previousItem`
// the first.
struct SubtaskPlacement {
    std::optional<domain::Subtask> nextItem;
    std::optional<domain::Subtask> previousItem;

    bool operator==(const SubtaskPlacement&) const = default;
};

}  // namespace quorla::app_logic
