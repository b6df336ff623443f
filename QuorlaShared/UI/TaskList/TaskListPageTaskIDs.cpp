/*
 * Keeps a page's task IDs twice: a vector for page order and a hash set that answers `contains`
 * without a scan. Each change updates both before emitting `changed`, so a slot reading either
 * sees them agree; a refused or unchanged call emits nothing.
 */
#include "UI/TaskList/TaskListPageTaskIDs.h"

#include <algorithm>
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

bool TaskListPageTaskIDs::removeAt(std::size_t index, const domain::TaskId& taskID) {
    if (index >= ids_.size() || ids_[index] != taskID) {
        return false;
    }
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
    // An older completed row may show the same task once more.
    if (std::ranges::find(ids_, taskID) == ids_.end()) {
        // With IDs A, B, A, removing index 0 leaves A in the set, since index 2 still holds it.
        lookup_.erase(taskID);
    }
    Q_EMIT changed();
    return true;
}

bool TaskListPageTaskIDs::insertAt(std::size_t index, const domain::TaskId& taskID) {
    // An index equal to the count appends.
    if (index > ids_.size()) {
        return false;
    }
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(index), taskID);
    lookup_.insert(taskID);
    Q_EMIT changed();
    return true;
}

}  // namespace quorla::ui
