/*
 * Sorts the held entries by the index they were held at, then inserts a pointer to each one's task
 * into the caller's rows. No task is copied, so the entries must outlive the use of those rows.
 */
#include "AppComposition/TaskList/Store/TaskListHeldRows.h"

#include <algorithm>

namespace quorla::app_composition {

void placeHeldRows(std::vector<const domain::Task*>& rows,
                   std::vector<const TaskListCompletingTodayTask*> held) {
    std::ranges::sort(
        held, [](const TaskListCompletingTodayTask* lhs, const TaskListCompletingTodayTask* rhs) {
            if (lhs->index != rhs->index) {
                return lhs->index > rhs->index;
            }
            return lhs->task.id.value < rhs->task.id.value;
        });
    for (const TaskListCompletingTodayTask* completing : held) {
        auto position = rows.end();
        for (const domain::TaskId& follower : completing->followingTaskIDs) {
            position = std::ranges::find_if(
                rows, [&follower](const domain::Task* row) { return row->id == follower; });
            if (position != rows.end()) {
                break;
            }
        }
        // With held a at 2, followed by held b at 3, b goes in first, so a finds b and lands
        // before it. An empty follower list appends.
        rows.insert(position, &completing->task);
    }
}

}  // namespace quorla::app_composition
