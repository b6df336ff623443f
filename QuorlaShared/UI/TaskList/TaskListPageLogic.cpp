#include "UI/TaskList/TaskListPageLogic.h"

namespace quorla::ui::TaskListPageLogic {

std::size_t completedStart(const std::vector<TaskListRowViewData>& rows,
                           const std::unordered_set<domain::TaskId>& retained) {
    std::size_t start = rows.size();
    while (start > 0 && rows[start - 1].completed && !retained.contains(rows[start - 1].taskID)) {
        --start;
    }
    return start;
}

}  // namespace quorla::ui::TaskListPageLogic
