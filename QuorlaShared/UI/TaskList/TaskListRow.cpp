#include "UI/TaskList/TaskListRow.h"

#include <utility>

namespace quorla::ui {

TaskListRow::TaskListRow(TaskListRowViewData data)
    : taskID(data.taskID),
      completed(data.completed),
      pinned(data.pinned),
      made_(std::make_shared<Made>(
          Made{.build = {},
               .data = std::make_unique<TaskListRowViewData>(std::move(data)),
               .lazy = false})) {}

TaskListRow::TaskListRow(domain::TaskId taskID, bool completed, bool pinned, Builder build)
    : taskID(std::move(taskID)),
      completed(completed),
      pinned(pinned),
      made_(
          std::make_shared<Made>(Made{.build = std::move(build), .data = nullptr, .lazy = true})) {}

const TaskListRowViewData& TaskListRow::data() const {
    if (!made_->data) {
        made_->data = std::make_unique<TaskListRowViewData>(made_->build());
        made_->build = {};
    }
    return *made_->data;
}

bool TaskListRow::built() const {
    return made_->data != nullptr;
}

bool TaskListRow::operator==(const TaskListRow& other) const {
    if (made_ == other.made_) {
        return true;
    }
    if (taskID != other.taskID || completed != other.completed || pinned != other.pinned) {
        return false;
    }
    return !(made_->lazy && other.made_->lazy) && data() == other.data();
}

}  // namespace quorla::ui
