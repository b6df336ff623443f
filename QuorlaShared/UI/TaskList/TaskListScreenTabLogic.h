// Which tab the host makes current, the tabs in order and a tab's neighbour. Pure.
#pragma once

#include <optional>
#include <vector>

#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui::TaskListScreenTabLogic {

// Today when `todaySelected`, else the first selected list, else Today.
[[nodiscard]] TaskListTab currentTab(bool todaySelected, const std::vector<TaskListChoice>& lists);

// Today, then each list in the order given.
[[nodiscard]] std::vector<TaskListTab> tabs(const std::vector<TaskListChoice>& lists);

// The tab `offset` steps from `shown` (the step negated when `mirrored`), without wrapping; none
// when `shown` is not among `tabs` or the step leaves them.
[[nodiscard]] std::optional<TaskListTab> adjacentTab(const std::vector<TaskListTab>& tabs,
                                                     const TaskListTab& shown, int offset,
                                                     bool mirrored);

}  // namespace quorla::ui::TaskListScreenTabLogic
