// The edits of the task-row content screen, each a new configuration built from the current one
// (the configuration normalises it).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"

namespace quorla::ui::TaskRowDisplayEditing {

using firestore::TaskRowDisplayConfig;
using firestore::TaskRowDisplayItem;

// `item` shown (`on`) or hidden; the order stays.
[[nodiscard]] TaskRowDisplayConfig toggled(const TaskRowDisplayConfig& current,
                                           TaskRowDisplayItem item, bool on);

// The items at `sourceOffsets` moved, in their order, to `destination`, an insertion index in the
// order before the move; offsets past the end are ignored. The hidden items stay.
[[nodiscard]] TaskRowDisplayConfig moved(const TaskRowDisplayConfig& current,
                                         std::span<const std::size_t> sourceOffsets,
                                         std::size_t destination);

// The item whose stored name is the first text takes `target`'s place: after it when it came from
// above, before it when from below. None (refused) without a text, for a text that names no item,
// or without a target or on the item's own row.
[[nodiscard]] std::optional<TaskRowDisplayConfig> dropped(const TaskRowDisplayConfig& current,
                                                          std::span<const std::string> texts,
                                                          std::optional<TaskRowDisplayItem> target);

// Every item in default order, none hidden.
[[nodiscard]] TaskRowDisplayConfig reset();

}  // namespace quorla::ui::TaskRowDisplayEditing
