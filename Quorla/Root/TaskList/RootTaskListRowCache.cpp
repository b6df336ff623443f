/*
 * Keeps task rows from one rendering to the next by stamping each with the number of the rendering
 * that last asked for it. A rendering calls `begin`, asks for its rows and calls `end`, which
 * removes rows with an older stamp. Both `row` overloads lead to `rowOf`, which returns a matching
 * row or has a new one made and stored.
 */
#include "Quorla/Root/TaskList/RootTaskListRowCache.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorla::app {

void RootTaskListRowCache::begin(Surroundings surroundings) {
    ++rendering_;
    if (surroundings_ != surroundings) {
        rows_.clear();
        surroundings_ = std::move(surroundings);
    }
}

ui::TaskListRow RootTaskListRowCache::row(const domain::Task& task,
                                          const std::optional<std::string>& context,
                                          std::optional<std::int64_t> commentCount,
                                          const Make& make) {
    return rowOf(task, nullptr, context, commentCount, make);
}

ui::TaskListRow RootTaskListRowCache::row(const std::shared_ptr<const domain::Task>& task,
                                          const std::optional<std::string>& context,
                                          std::optional<std::int64_t> commentCount,
                                          const Make& make) {
    return rowOf(*task, &task, context, commentCount, make);
}

ui::TaskListRow RootTaskListRowCache::rowOf(const domain::Task& task,
                                            const std::shared_ptr<const domain::Task>* shared,
                                            const std::optional<std::string>& context,
                                            std::optional<std::int64_t> commentCount,
                                            const Make& make) {
    auto found = rows_.find(std::string_view(task.id.value));
    if (found == rows_.end()) {
        found = rows_.try_emplace(task.id.value).first;
    }
    std::vector<Kept>& shown = found->second;
    auto kept = std::ranges::find(shown, context, &Kept::context);
    // The comment count is compared apart from the task, so a change from 2 to 3 makes a new row
    // for an equal task.
    if (kept != shown.end() && kept->commentCount == commentCount &&
        ((shared != nullptr && kept->task == *shared) || *kept->task == task)) {
        kept->rendering = rendering_;
        return kept->row;
    }
    std::shared_ptr<const domain::Task> held =
        shared != nullptr ? *shared : std::make_shared<const domain::Task>(task);
    // Braced initialisers run in order, so `.task` copies `held` before `make` receives it by
    // move. `make` must not ask this cache for rows, since `kept` points into a vector that could
    // grow meanwhile.
    Kept made{.context = context,
              .task = held,
              .commentCount = commentCount,
              .row = make(std::move(held)),
              .rendering = rendering_};
    // Replaced in place, which keeps one row per task and context.
    if (kept != shown.end()) {
        *kept = std::move(made);
        return kept->row;
    }
    shown.push_back(std::move(made));
    return shown.back().row;
}

void RootTaskListRowCache::end() {
    for (auto entry = rows_.begin(); entry != rows_.end();) {
        std::erase_if(entry->second,
                      [this](const Kept& kept) { return kept.rendering != rendering_; });
        // A task left without rows loses its entry too, so the map does not grow with tasks that
        // have gone.
        entry = entry->second.empty() ? rows_.erase(entry) : std::next(entry);
    }
}

}  // namespace quorla::app
