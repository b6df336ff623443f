#include "AppLogic/TaskList/TaskListReorderLogic.h"

#include "Domain/List/OrderKey.h"

#include <algorithm>
#include <cstddef>

namespace quorla::app_logic::TaskListReorderLogic {
namespace {

bool displayPrecedes(const domain::Task& a, const domain::Task& b) {
    return pinnedPrecedes(a, b).value_or(domain::precedesInSiblingOrder(a, b));
}

}  // namespace

std::optional<bool> pinnedPrecedes(const domain::Task& a, const domain::Task& b) {
    if (a.pinnedAt.has_value() != b.pinnedAt.has_value()) {
        return a.pinnedAt.has_value();
    }
    if (!a.pinnedAt || *a.pinnedAt == *b.pinnedAt) {
        return std::nullopt;
    }
    if (a.pinnedAt->seconds != b.pinnedAt->seconds) {
        return a.pinnedAt->seconds > b.pinnedAt->seconds;
    }
    return a.pinnedAt->nanoseconds > b.pinnedAt->nanoseconds;
}

std::vector<domain::Task> ordered(std::vector<domain::Task> tasks) {
    std::ranges::stable_sort(tasks, domain::precedesInSiblingOrder<domain::Task>);
    std::vector<domain::Task> open;
    for (const domain::Task& task : tasks) {
        if (task.status == domain::TaskStatus::open) {
            open.push_back(task);
        }
    }
    std::ranges::stable_sort(open, displayPrecedes);
    std::size_t nextOpen = 0;
    for (domain::Task& task : tasks) {
        if (task.status == domain::TaskStatus::open) {
            task = std::move(open[nextOpen++]);
        }
    }
    return tasks;
}

}  // namespace quorla::app_logic::TaskListReorderLogic
