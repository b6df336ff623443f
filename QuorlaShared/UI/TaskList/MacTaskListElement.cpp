/*
 * Builds a page's element sequence from rows that are already in display order.
 */
#include "UI/TaskList/MacTaskListElement.h"

namespace quorla::ui {

std::vector<MacTaskListElement> MacTaskListElement::elements(
    const std::vector<TaskListRow>& rows, std::size_t completedStart,
    const std::optional<TaskListPreviousCompletedData>& previousCompleted) {
    std::vector<MacTaskListElement> elements;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        elements.push_back({Task{index}});
    }
    const bool blockPresent = previousCompleted && previousCompleted->count > 0;
    if (completedStart >= rows.size() && !blockPresent) {
        return elements;
    }
    // The vector holds only task rows here, so an offset in it equals a row index; the older block
    // is appended afterwards. With 5 rows and `completedStart` 3, the heading takes position 3 and
    // Task{3} moves to position 4.
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(completedStart),
                    {CompletedHeader{}});
    if (blockPresent) {
        elements.push_back({PreviousCompleted{*previousCompleted}});
    }
    return elements;
}

}  // namespace quorla::ui
