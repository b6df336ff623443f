#include "LocalDBModel/SyncStore/Reads/VisibleListTaskChanges.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorla::local_db {

std::vector<domain::Task> appliedTo(const std::vector<domain::Task>& before,
                                    VisibleListTaskChanges changes) {
    if (changes.full) {
        return std::move(changes.tasks);
    }
    if (changes.keepsOrder) {
        std::vector<domain::Task> tasks;
        tasks.reserve(before.size());
        for (const domain::Task& task : before) {
            if (!changes.touched.contains(task.id.value)) {
                tasks.push_back(task);
            }
        }
        return tasks;
    }
    std::unordered_map<std::string_view, const domain::Task*> kept;
    kept.reserve(before.size());
    for (const domain::Task& task : before) {
        if (!changes.touched.contains(task.id.value)) {
            kept.emplace(task.id.value, &task);
        }
    }
    std::unordered_map<std::string_view, domain::Task*> read;
    read.reserve(changes.tasks.size());
    for (domain::Task& task : changes.tasks) {
        read.emplace(task.id.value, &task);
    }
    std::vector<domain::Task> tasks;
    tasks.reserve(changes.order.size());
    for (const std::string& id : changes.order) {
        if (const auto found = read.find(id); found != read.end()) {
            tasks.push_back(std::move(*found->second));
        } else if (const auto held = kept.find(id); held != kept.end()) {
            tasks.push_back(*held->second);
        }
    }
    return tasks;
}

VisibleListTaskChangesQuery everyReadFull(VisibleListTasksQuery query) {
    return {.reader = [reader = std::move(query.reader)]() -> VisibleListTaskChangesQuery::Result {
                auto tasks = reader();
                if (!tasks) {
                    return std::unexpected(tasks.error());
                }
                return VisibleListTaskChanges{.full = true,
                                              .tasks = std::move(*tasks),
                                              .touched = {},
                                              .order = {},
                                              .keepsOrder = false};
            },
            .subscriber = std::move(query.subscriber)};
}

}  // namespace quorla::local_db
