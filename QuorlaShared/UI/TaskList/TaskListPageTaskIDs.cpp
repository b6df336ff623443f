#include "UI/TaskList/TaskListPageTaskIDs.h"

#include <utility>

namespace quorla::ui {

TaskListPageTaskIDs::TaskListPageTaskIDs(QObject* parent) : QObject(parent) {}

bool TaskListPageTaskIDs::contains(const domain::TaskId& taskID) const {
    return lookup_.contains(taskID);
}

bool TaskListPageTaskIDs::set(std::vector<domain::TaskId> ids) {
    if (ids == ids_) {
        return false;
    }
    ids_ = std::move(ids);
    lookup_.clear();
    lookup_.reserve(ids_.size());
    lookup_.insert(ids_.begin(), ids_.end());
    Q_EMIT changed();
    return true;
}

}  // namespace quorla::ui
