/*
 * Pairs a row's quick fields with view data that copies share through one `Made` block. `data()`
 * fills that block on demand, `built()` decides whether its contents still hold, and equality
 * avoids building where it can.
 */
#include "UI/TaskList/TaskListRow.h"

#include <utility>

namespace quorla::ui {

// `made_` is declared last and so initialised last: the three copies are taken before `data` is
// moved from.
TaskListRow::TaskListRow(TaskListRowViewData data)
    : taskID(data.taskID),
      completed(data.completed),
      pinned(data.pinned),
      made_(std::make_shared<Made>(
          Made{.build = {},
               .data = std::make_unique<TaskListRowViewData>(std::move(data)),
               .lazy = false,
               .revision = nullptr,
               .builtAt = 0})) {}

TaskListRow::TaskListRow(domain::TaskId taskID, bool completed, bool pinned, Builder build,
                         std::shared_ptr<const std::uint64_t> revision)
    : taskID(std::move(taskID)),
      completed(completed),
      pinned(pinned),
      made_(std::make_shared<Made>(Made{.build = std::move(build),
                                        .data = nullptr,
                                        .lazy = true,
                                        .revision = std::move(revision),
                                        .builtAt = 0})) {}

const TaskListRowViewData& TaskListRow::data() const {
    if (!built()) {
        made_->data = std::make_unique<TaskListRowViewData>(made_->build());
        if (made_->revision) {
            made_->builtAt = *made_->revision;
        } else {
            // Without a revision the data is never made again, so the builder and whatever it
            // captured can go.
            made_->build = {};
        }
    }
    return *made_->data;
}

bool TaskListRow::built() const {
    return made_->data != nullptr && (!made_->revision || made_->builtAt == *made_->revision);
}

bool TaskListRow::operator==(const TaskListRow& other) const {
    if (made_ == other.made_) {
        return true;
    }
    if (taskID != other.taskID || completed != other.completed || pinned != other.pinned) {
        return false;
    }
    // Comparing a lazy row with a ready-made one builds the lazy one if the cheap fields match.
    return !(made_->lazy && other.made_->lazy) && data() == other.data();
}

}  // namespace quorla::ui
