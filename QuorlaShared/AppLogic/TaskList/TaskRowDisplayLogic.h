// The task-row display settings as the list needs them: the default, the normalised forms of
// edited or stored values, and the meta items one row shows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayItem.h"

namespace quorla::app_logic::TaskRowDisplayLogic {

// Every item in default order, none hidden.
[[nodiscard]] firestore::TaskRowDisplayConfig defaultSettings();

// The configuration's own normalisation of items given by case.
[[nodiscard]] firestore::TaskRowDisplayConfig settings(
    std::span<const firestore::TaskRowDisplayItem> order,
    std::span<const firestore::TaskRowDisplayItem> hiddenItems);

// The configuration's own normalisation of item names, however old or damaged: unknown names
// dropped, missing items inserted, so every item appears once in the order.
[[nodiscard]] firestore::TaskRowDisplayConfig normalize(std::span<const std::string> order,
                                                        std::span<const std::string> hiddenItems);

// The items of `settings.order()` that are not hidden and for which the row has content (a count
// above 0), in that order.
[[nodiscard]] std::vector<firestore::TaskRowDisplayItem> visibleItems(
    const firestore::TaskRowDisplayConfig& settings, bool hasAssignee, bool hasDueDate,
    bool hasDescription, std::int64_t subtaskTotal, std::int64_t commentCount,
    std::int64_t attachmentCount, bool hasRecurrence);

}  // namespace quorla::app_logic::TaskRowDisplayLogic
