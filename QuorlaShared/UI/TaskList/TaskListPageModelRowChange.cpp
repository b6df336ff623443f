// One row of a list's page that alone changed, taken into the page's elements in place: a long
// list pays for that row and its neighbours, not for making, keying and comparing every element.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "UI/TaskList/TaskListPageLogic.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui {

namespace {

using TaskListPageLogic::PageElement;

// Whether `after` is `before` with the row at `at` taken out, or with another row in its place.
bool othersKept(const std::vector<TaskListRow>& before, const std::vector<TaskListRow>& after,
                std::size_t at, bool removed) {
    if (at >= before.size() || after.size() + (removed ? 1 : 0) != before.size()) {
        return false;
    }
    const auto from = static_cast<std::ptrdiff_t>(at);
    return std::equal(before.begin(), before.begin() + from, after.begin()) &&
           std::equal(before.begin() + from + 1, before.end(),
                      after.begin() + (removed ? from : from + 1));
}

// Where the completed heading stands among a list's rows, when it shows.
std::optional<std::size_t> headingAt(const TaskListPageData& page) {
    const std::size_t start =
        TaskListPageLogic::completedStart(page.tasks.rows(), page.retainedCompletionTaskIDs);
    const bool olderShown = page.previousCompleted && page.previousCompleted->count > 0;
    return start < page.tasks.size() || olderShown ? std::optional(start) : std::nullopt;
}

// The element of the list row at `index`, the heading placed at `heading`.
std::size_t elementOf(std::size_t index, const std::optional<std::size_t>& heading) {
    return heading && index >= *heading ? index + 1 : index;
}

}  // namespace

bool TaskListPageModel::applyRowChange(ContentSource& source) {
    const std::optional<TaskListRowChange>& change = screen_->inputs().rowChange;
    if (!change || state_ || today_ || tab_.listID != change->listID || !source_ ||
        !source_->page || !source.page) {
        return false;
    }
    const bool removed = change->kind == TaskListRowChange::Kind::removed;
    const std::size_t at = change->index;
    TaskListRows& before = source_->page->tasks;
    TaskListRows& after = source.page->tasks;
    if (!othersKept(before.rows(), after.rows(), at, removed) || (removed && after.empty()) ||
        (!removed && after[at].taskID != before[at].taskID)) {
        return false;
    }
    // Everything else the elements are made from stays as it was.
    TaskListRows beforeRows = std::exchange(before, {});
    TaskListRows afterRows = std::exchange(after, {});
    const bool restKept = source == *source_;
    before = std::move(beforeRows);
    after = std::move(afterRows);
    if (!restKept) {
        return false;
    }
    // The heading stays before the same rows.
    const std::optional<std::size_t> heading = headingAt(*source_->page);
    const std::optional<std::size_t> headingAfter = headingAt(*source.page);
    std::optional<std::size_t> expected = heading;
    if (removed && heading && at < *heading) {
        expected = *heading - 1;
    }
    const std::size_t element = elementOf(at, heading);
    if (headingAfter != expected || element >= elements_.size() ||
        elements_[element].kind != PageElement::Kind::task || elements_[element].index != at ||
        elements_[element].row != before[at]) {
        return false;
    }

    std::vector<std::size_t> changed;
    if (removed) {
        beginRemoveRows(QModelIndex(), static_cast<int>(element), static_cast<int>(element));
        const auto gone = static_cast<std::ptrdiff_t>(element);
        elements_.erase(elements_.begin() + gone);
        keys_.erase(keys_.begin() + gone);
        rowStates_.erase(rowStates_.begin() + gone);
        endRemoveRows();
        // The rows after it moved up by one place.
        for (std::size_t next = element; next < elements_.size(); ++next) {
            if (elements_[next].index) {
                --*elements_[next].index;
                changed.push_back(next);
            }
        }
    } else {
        elements_[element].row = after[at];
        changed.push_back(element);
    }
    // A row's moves by one place read its neighbours: those beside the change read again.
    const std::size_t first = at > 0 ? at - 1 : 0;
    const std::size_t end = std::min(after.size(), removed ? at + 1 : at + 2);
    for (std::size_t row = first; row < end; ++row) {
        const std::size_t position = elementOf(row, headingAfter);
        RowState state = rowState(elements_[position]);
        if (state != rowStates_[position]) {
            rowStates_[position] = std::move(state);
            changed.push_back(position);
        }
    }
    std::ranges::sort(changed);
    const auto [last, stop] = std::ranges::unique(changed);
    changed.erase(last, stop);
    tellChanged(changed);
    if (removed) {
        if (!taskIDs_->removeAt(at, before[at].taskID)) {
            taskIDs_->set(TaskListPageLogic::pageTaskIDs(tab_, screen_->inputs()));
        }
        Q_EMIT countChanged();
        Q_EMIT pageChanged();
    }
    return true;
}

void TaskListPageModel::tellChanged(const std::vector<std::size_t>& positions) {
    for (std::size_t from = 0; from < positions.size();) {
        std::size_t to = from + 1;
        while (to < positions.size() && positions[to] == positions[to - 1] + 1) {
            ++to;
        }
        Q_EMIT dataChanged(index(static_cast<int>(positions[from])),
                           index(static_cast<int>(positions[to - 1])));
        from = to;
    }
}

}  // namespace quorla::ui
