// Which tab the host makes current, the tabs in order, a tab's neighbour, the side-by-side
// columns the tabs fill and the room after them, and the pager's top fade. Pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "AppLogic/TaskList/TaskListLayoutLogic.h"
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

// The columns `tabCount` tabs fill on `availableWidth`: those of `layout` (the width's), but never
// more than there are tabs (at least one), widened across the width so that no slot stays empty.
[[nodiscard]] app_logic::TaskListColumnLayout filledColumns(
    const app_logic::TaskListColumnLayout& layout, double availableWidth, std::size_t tabCount);

// The empty room after the last of `tabCount` tabs in `count` columns `width` wide, 8 apart, that
// lets the last one reach the leading edge: (count - 2) x 8 + width x (count - 1), never below 0;
// none while every tab is in view, where nothing can scroll and the room would only be blank.
[[nodiscard]] double columnSpacerWidth(std::int64_t count, double width, std::size_t tabCount);

// The height the single page reaches under the advertisement bar while it is shown, else 0.
[[nodiscard]] double topFade(bool advertisementBarShown);

}  // namespace quorla::ui::TaskListScreenTabLogic
