#include "Quorla/Root/TaskList/RootTaskListRowCache.h"

#include <utility>

namespace quorla::app {
namespace {

// A task shows with at most one context per place; the same task under another context (the
// first row of a Today section) is another row.
std::string keyOf(const domain::Task& task, const std::optional<std::string>& context) {
    std::string key = task.id.value;
    if (context) {
        key += '\x1f';
        key += *context;
    }
    return key;
}

}  // namespace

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
    std::string key = keyOf(task, context);
    if (const auto found = rows_.find(key); found != rows_.end()) {
        Kept& kept = found->second;
        if (*kept.task == task && kept.commentCount == commentCount) {
            kept.rendering = rendering_;
            return kept.row;
        }
        rows_.erase(found);
    }
    auto shared = std::make_shared<const domain::Task>(task);
    ui::TaskListRow made = make(shared);
    rows_.insert_or_assign(std::move(key), Kept{.task = std::move(shared),
                                                .commentCount = commentCount,
                                                .row = made,
                                                .rendering = rendering_});
    return made;
}

void RootTaskListRowCache::end() {
    std::erase_if(rows_,
                  [this](const auto& entry) { return entry.second.rendering != rendering_; });
}

}  // namespace quorla::app
