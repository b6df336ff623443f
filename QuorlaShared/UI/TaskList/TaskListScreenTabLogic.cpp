/*
 * Builds the ordered tabs from the host's list choices, steps through them by index and does the
 * arithmetic for side-by-side columns. `tabs` puts Today at index 0, so `adjacentTab` moves from
 * Today to the first list with a step of 1. `filledColumns` and `columnSpacerWidth` use the same
 * spacing token, which keeps the trailing room in step with the column widths.
 */
#include "UI/TaskList/TaskListScreenTabLogic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "DesignTokens/DesignTokens.h"

namespace quorla::ui::TaskListScreenTabLogic {

TaskListTab currentTab(bool todaySelected, const std::vector<TaskListChoice>& lists) {
    if (todaySelected) {
        return TaskListTab::today();
    }
    const auto selected = std::ranges::find_if(lists, &TaskListChoice::selected);
    return selected != lists.end() ? TaskListTab::list(selected->id) : TaskListTab::today();
}

std::vector<TaskListTab> tabs(const std::vector<TaskListChoice>& lists) {
    std::vector<TaskListTab> all{TaskListTab::today()};
    for (const TaskListChoice& list : lists) {
        all.push_back(TaskListTab::list(list.id));
    }
    return all;
}

std::optional<TaskListTab> adjacentTab(const std::vector<TaskListTab>& tabs,
                                       const TaskListTab& shown, int offset, bool mirrored) {
    const auto found = std::ranges::find(tabs, shown);
    if (found == tabs.end()) {
        return std::nullopt;
    }
    // Signed, so a step before the first tab shows as a negative number: from index 0, offset 1
    // mirrored gives -1 and no tab.
    const std::ptrdiff_t target = (found - tabs.begin()) + (mirrored ? -offset : offset);
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(tabs.size())) {
        return std::nullopt;
    }
    return tabs[static_cast<std::size_t>(target)];
}

app_logic::TaskListColumnLayout filledColumns(const app_logic::TaskListColumnLayout& layout,
                                              double availableWidth, std::size_t tabCount) {
    // At least 1, because the width below is divided by this number.
    const auto tabs = static_cast<std::int64_t>(std::max<std::size_t>(tabCount, 1));
    if (layout.visibleColumnCount <= tabs) {
        return layout;
    }
    const double spacing = design_tokens::Layout::taskListColumnSpacing;
    // Gaps lie only between columns: 3 tabs on 616 with spacing 8 get (616 - 16) / 3 = 200 each.
    const double width =
        (availableWidth - spacing * static_cast<double>(tabs - 1)) / static_cast<double>(tabs);
    return {.visibleColumnCount = tabs, .columnWidth = width > 0 ? width : 0};
}

double columnSpacerWidth(std::int64_t count, double width, std::size_t tabCount) {
    // Compares by value across signedness; a plain `<=` would turn a negative `count` into a huge
    // unsigned number.
    if (std::cmp_less_equal(tabCount, count)) {
        return 0;
    }
    const auto columns = static_cast<double>(count);
    // Three columns of 200 with spacing 8 give 8 + 400 = 408; a single column gives -8, which the
    // maximum raises to 0.
    return std::max(
        0.0, (columns - 2) * design_tokens::Layout::taskListColumnSpacing + width * (columns - 1));
}

double topFade(bool advertisementBarShown) {
    return advertisementBarShown ? design_tokens::Spacing::small : 0;
}

}  // namespace quorla::ui::TaskListScreenTabLogic
