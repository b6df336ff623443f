// One row of a list's page that alone changed, went or came, taken into the page's elements in
// place: a long list pays for that row and its neighbours, not for making, keying and comparing
// every element.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UI/TaskList/TaskListPageLogic.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui {

namespace {

using TaskListPageLogic::PageElement;

using ChangeKind = TaskListRowChange::Kind;

// Whether `after` is `before` with the row at `at` taken out, another row in its place, or a row
// put in there.
bool othersKept(const std::vector<TaskListRow>& before, const std::vector<TaskListRow>& after,
                std::size_t at, ChangeKind kind) {
    // Where the rows after the change's own start, in `before` and in `after`.
    const std::size_t beforeRest = kind == ChangeKind::inserted ? at : at + 1;
    const std::size_t afterRest = kind == ChangeKind::removed ? at : at + 1;
    if (beforeRest > before.size() || afterRest > after.size() ||
        before.size() - beforeRest != after.size() - afterRest) {
        return false;
    }
    const auto from = static_cast<std::ptrdiff_t>(at);
    return std::equal(before.begin(), before.begin() + from, after.begin()) &&
           std::equal(before.begin() + static_cast<std::ptrdiff_t>(beforeRest), before.end(),
                      after.begin() + static_cast<std::ptrdiff_t>(afterRest));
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
    const ChangeKind kind = change->kind;
    const std::size_t at = change->index;
    TaskListRows& before = source_->page->tasks;
    TaskListRows& after = source.page->tasks;
    if (!othersKept(before.rows(), after.rows(), at, kind) ||
        (kind == ChangeKind::removed && after.empty()) ||
        (kind == ChangeKind::changed && after[at].taskID != before[at].taskID)) {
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
    // The heading stays before the same rows: one row taken out above it or an open one put in
    // above it moves it by one place.
    const std::optional<std::size_t> heading = headingAt(*source_->page);
    const std::optional<std::size_t> headingAfter = headingAt(*source.page);
    std::optional<std::size_t> expected = heading;
    if (kind == ChangeKind::removed && heading && at < *heading) {
        expected = *heading - 1;
    } else if (kind == ChangeKind::inserted && heading && at <= *heading) {
        expected = *heading + 1;
    }
    // The element of the row that changed or went, or that the new one follows.
    const auto shows = [&](std::size_t row) {
        const std::size_t position = elementOf(row, heading);
        return position < elements_.size() && elements_[position].kind == PageElement::Kind::task &&
               elements_[position].index == row && elements_[position].row == before[row];
    };
    const bool placed = kind == ChangeKind::inserted ? at == 0 || shows(at - 1) : shows(at);
    if (headingAfter != expected || !placed) {
        return false;
    }
    std::size_t element = elementOf(at, heading);
    if (kind == ChangeKind::inserted) {
        element = at > 0 ? elementOf(at - 1, heading) + 1 : 0;
    }
    const auto place = static_cast<std::ptrdiff_t>(element);
    std::vector<std::size_t> changed;
    switch (kind) {
        case ChangeKind::removed:
            beginRemoveRows(QModelIndex(), static_cast<int>(element), static_cast<int>(element));
            elements_.erase(elements_.begin() + place);
            keys_.erase(keys_.begin() + place);
            rowStates_.erase(rowStates_.begin() + place);
            endRemoveRows();
            break;
        case ChangeKind::changed:
            elements_[element].row = after[at];
            changed.push_back(element);
            break;
        case ChangeKind::inserted: {
            PageElement added{.kind = PageElement::Kind::task,
                              .row = after[at],
                              .index = at,
                              .appearance = TaskListRowAppearance::standard};
            std::string key = identity(added);
            // A task the page shows already would need an identity of its own: the page is made
            // again.
            if (std::ranges::find(keys_, key) != keys_.end()) {
                return false;
            }
            RowState state = rowState(added);
            beginInsertRows(QModelIndex(), static_cast<int>(element), static_cast<int>(element));
            elements_.insert(elements_.begin() + place, std::move(added));
            keys_.insert(keys_.begin() + place, std::move(key));
            rowStates_.insert(rowStates_.begin() + place, std::move(state));
            endInsertRows();
            break;
        }
    }
    // The rows after it moved by one place.
    if (kind != ChangeKind::changed) {
        const std::size_t first = kind == ChangeKind::removed ? element : element + 1;
        for (std::size_t next = first; next < elements_.size(); ++next) {
            if (std::optional<std::size_t>& index = elements_[next].index) {
                *index = kind == ChangeKind::removed ? *index - 1 : *index + 1;
                changed.push_back(next);
            }
        }
    }
    // A row's moves by one place read its neighbours: those beside the change read again. The
    // few of them are merged into the positions above, which ascend already: a long list's are
    // not sorted again.
    std::vector<std::size_t> neighbours;
    const std::size_t first = at > 0 ? at - 1 : 0;
    const std::size_t end = std::min(after.size(), kind == ChangeKind::removed ? at + 1 : at + 2);
    for (std::size_t row = first; row < end; ++row) {
        const std::size_t position = elementOf(row, headingAfter);
        RowState state = rowState(elements_[position]);
        if (state != rowStates_[position]) {
            rowStates_[position] = std::move(state);
            neighbours.push_back(position);
        }
    }
    std::ranges::sort(neighbours);
    std::vector<std::size_t> told;
    told.reserve(changed.size() + neighbours.size());
    std::ranges::merge(changed, neighbours, std::back_inserter(told));
    const auto [last, stop] = std::ranges::unique(told);
    told.erase(last, stop);
    tellChanged(told);
    if (kind == ChangeKind::removed) {
        if (!taskIDs_->removeAt(at, before[at].taskID)) {
            taskIDs_->set(TaskListPageLogic::pageTaskIDs(tab_, screen_->inputs()));
        }
    } else if (kind == ChangeKind::inserted) {
        if (!taskIDs_->insertAt(at, after[at].taskID)) {
            taskIDs_->set(TaskListPageLogic::pageTaskIDs(tab_, screen_->inputs()));
        }
    }
    if (kind != ChangeKind::changed) {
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
