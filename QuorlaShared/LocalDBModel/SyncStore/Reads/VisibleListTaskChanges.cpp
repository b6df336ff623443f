/*
 * Turns the tasks of an earlier read plus a set of changes into the list as it stands now. Both
 * `appliedTo` overloads lead to one template, which takes one of three ways: a full read replaces
 * everything, a kept order or a single place edits the earlier sequence, and otherwise the ids in
 * `order` are looked up one by one. `before` must be the outcome of the read just before the
 * changes, because they name only what differs from it. `everyReadFull` lets a source that knows
 * nothing of changes feed the same path.
 */
#include "LocalDBModel/SyncStore/Reads/VisibleListTaskChanges.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "Domain/Task/SharedTask.h"

namespace quorla::local_db {

namespace {

using domain::SharedTask;
using domain::taskOf;

// Rows are either tasks or shared tasks; a row not touched is copied as a row, which for a shared
// one copies only its pointer.
template <class Row>
std::vector<Row> applied(const std::vector<Row>& before, VisibleListTaskChanges changes) {
    // Moves the task out of the changes, so an entry is spent once it has been placed; for shared
    // rows it also gives the new value its own allocation.
    const auto fresh = [](domain::Task& read) -> Row {
        if constexpr (std::is_same_v<Row, SharedTask>) {
            return std::make_shared<const domain::Task>(std::move(read));
        } else {
            return std::move(read);
        }
    };
    if (changes.full) {
        std::vector<Row> tasks;
        tasks.reserve(changes.tasks.size());
        for (domain::Task& task : changes.tasks) {
            tasks.push_back(fresh(task));
        }
        return tasks;
    }
    // Both cases come with an empty `order`, so letting them fall through to the lookup below
    // would return an empty list.
    if (changes.keepsOrder || changes.place) {
        std::vector<Row> tasks;
        tasks.reserve(before.size() + changes.tasks.size());
        for (const Row& task : before) {
            if (!changes.touched.contains(taskOf(task).id.value)) {
                tasks.push_back(task);
            }
        }
        if (changes.place && !changes.tasks.empty()) {
            const std::optional<std::string>& after = changes.place->after;
            auto at = tasks.begin();
            // With before A, B, C and B touched, the rest is A, C; a place after C gives A, C, B,
            // and a place without `after` gives B, A, C.
            if (after) {
                at = std::ranges::find(tasks, *after,
                                       [](const Row& task) { return taskOf(task).id.value; });
                // Stepping past the end iterator would be undefined, so an id that was not found
                // leaves the position at the end.
                at = at == tasks.end() ? at : std::next(at);
            }
            tasks.insert(at, fresh(changes.tasks.front()));
        }
        return tasks;
    }
    // The keys are views of the id strings inside `before`, which is not changed during the call,
    // so no id is copied.
    std::unordered_map<std::string_view, const Row*> kept;
    kept.reserve(before.size());
    for (const Row& task : before) {
        // Leaving touched ids out keeps a stale value from coming back when its new row could not
        // be read.
        if (!changes.touched.contains(taskOf(task).id.value)) {
            kept.emplace(taskOf(task).id.value, &task);
        }
    }
    std::unordered_map<std::string_view, domain::Task*> read;
    read.reserve(changes.tasks.size());
    for (domain::Task& task : changes.tasks) {
        read.emplace(task.id.value, &task);
    }
    std::vector<Row> tasks;
    tasks.reserve(changes.order.size());
    // With before A, B, C, touched B and D, and order D, A, C, B, this takes D from the new tasks,
    // A and C from `kept`, and B from the new tasks again.
    for (const std::string& id : changes.order) {
        if (const auto found = read.find(id); found != read.end()) {
            tasks.push_back(fresh(*found->second));
        } else if (const auto held = kept.find(id); held != kept.end()) {
            tasks.push_back(*held->second);
        }
    }
    return tasks;
}

}  // namespace

std::vector<domain::Task> appliedTo(const std::vector<domain::Task>& before,
                                    VisibleListTaskChanges changes) {
    // The row types match here, so the vector is handed over whole instead of being rebuilt task
    // by task.
    if (changes.full) {
        return std::move(changes.tasks);
    }
    return applied(before, std::move(changes));
}

std::vector<SharedTask> appliedTo(const std::vector<SharedTask>& before,
                                  VisibleListTaskChanges changes) {
    return applied(before, std::move(changes));
}

VisibleListTaskChangesQuery everyReadFull(VisibleListTasksQuery query) {
    // The new reader owns the old one, while the subscriber goes on unchanged, so notifications
    // arrive just as for the wrapped query.
    return {.reader = [reader = std::move(query.reader)]() -> VisibleListTaskChangesQuery::Result {
                auto tasks = reader();
                if (!tasks) {
                    return std::unexpected(tasks.error());
                }
                // `full` makes `appliedTo` skip the other fields, which is why they can stay
                // empty.
                return VisibleListTaskChanges{.full = true,
                                              .tasks = std::move(*tasks),
                                              .touched = {},
                                              .order = {},
                                              .keepsOrder = false,
                                              .place = std::nullopt};
            },
            .subscriber = std::move(query.subscriber)};
}

}  // namespace quorla::local_db
