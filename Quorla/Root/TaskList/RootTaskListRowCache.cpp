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
    auto found = rows_.find(std::string_view(task.id.value));
    if (found == rows_.end()) {
        found = rows_.try_emplace(task.id.value).first;
    }
    std::vector<Kept>& shown = found->second;
    auto kept = std::ranges::find(shown, context, &Kept::context);
    if (kept != shown.end() && *kept->task == task && kept->commentCount == commentCount) {
        kept->rendering = rendering_;
        return kept->row;
    }
    auto shared = std::make_shared<const domain::Task>(task);
    Kept made{.context = context,
              .task = shared,
              .commentCount = commentCount,
              .row = make(std::move(shared)),
              .rendering = rendering_};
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
        entry = entry->second.empty() ? rows_.erase(entry) : std::next(entry);
    }
}

}  // namespace quorla::app
