// A live read of a list's visible tasks that, after its first, reads only the tasks the commits
// since touched, and places them by the list's order.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Domain/Task/Task.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

namespace quorla::local_db {

// One read of a list's visible tasks. A full one holds every visible task in order. Otherwise it
// holds the tasks touched since the read before that are still visible, the ids touched, and every
// visible task's id in order: applied to the read before, it gives what a full read gives now.
// With `keepsOrder` no touched task is visible and `order` is empty: the order is the read
// before's without the touched ids. With `place` `order` is empty as well: the one touched task
// is visible, read, and stands there among the others, in the read before's order without it.
struct VisibleListTaskChanges {
    bool full = true;
    std::vector<domain::Task> tasks;
    std::set<std::string> touched;
    std::vector<std::string> order;
    bool keepsOrder = false;
    std::optional<VisibleTaskPlace> place;

    bool operator==(const VisibleListTaskChanges&) const = default;
};

// `before` (the tasks the previous read gave) brought up to `changes`; a full read replaces them.
// An id of the order that neither holds (a row that does not read) places nothing; a place after
// a task `before` does not hold puts the task last.
[[nodiscard]] std::vector<domain::Task> appliedTo(const std::vector<domain::Task>& before,
                                                  VisibleListTaskChanges changes);
// The same over shared rows: a task not touched keeps its value, shared with whoever holds it.
[[nodiscard]] std::vector<std::shared_ptr<const domain::Task>> appliedTo(
    const std::vector<std::shared_ptr<const domain::Task>>& before, VisibleListTaskChanges changes);

using VisibleListTasksQuery = ReactiveQuery<std::vector<domain::Task>, LocalRepositoryReadError>;
using VisibleListTaskChangesQuery = ReactiveQuery<VisibleListTaskChanges, LocalRepositoryReadError>;

// Over a query of the tasks alone: each of its reads a full one.
[[nodiscard]] VisibleListTaskChangesQuery everyReadFull(VisibleListTasksQuery query);

}  // namespace quorla::local_db
