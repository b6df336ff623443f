#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskList/Store/TaskListHeldRows.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/Task/SharedTask.h"

namespace quorla::app_composition {
namespace {

using ReadyTasks = TaskListPageState::Ready;
using SharedTasks = TaskListPageState::SharedTasks;
using domain::SharedTask;
using domain::taskOf;

// The tasks of a result from `first` on by identifier; the tasks stay where they are.
template <class Row>
std::unordered_map<std::string_view, const domain::Task*> tasksByID(const std::vector<Row>& tasks,
                                                                    std::size_t first) {
    std::unordered_map<std::string_view, const domain::Task*> byID;
    byID.reserve(tasks.size() - first);
    for (std::size_t index = first; index < tasks.size(); ++index) {
        byID.emplace(taskOf(tasks[index]).id.value, &taskOf(tasks[index]));
    }
    return byID;
}

bool instantPrecedes(const domain::Instant& lhs, const domain::Instant& rhs) {
    return std::tie(lhs.seconds, lhs.nanoseconds) < std::tie(rhs.seconds, rhs.nanoseconds);
}

// A page keeps the open tasks, and the completed ones finished after the cut-off or at no time.
bool hiddenByCutoff(const domain::Task& task, const domain::Instant& cutoff) {
    return task.status == domain::TaskStatus::completed && task.completedAt &&
           !instantPrecedes(cutoff, *task.completedAt);
}

bool sameListAndWorkspace(const domain::Task& lhs, const domain::Task& rhs) {
    return lhs.listId == rhs.listId && lhs.workspaceId == rhs.workspaceId;
}

bool showsTouched(const SharedTasks& shown, const local_db::VisibleListTaskChanges& changes) {
    return std::ranges::any_of(shown, [&changes](const SharedTask& task) {
        return changes.touched.contains(task->id.value);
    });
}

// Where each task read lands in `shown` when the changes leave every row where it was: the same
// ids in the same order, and each touched row read again with the status it had (a completion
// moves rows and may animate). None otherwise. `touchesShown`: whether changes that leave the
// order unread touch a shown row.
std::optional<std::vector<std::pair<std::size_t, domain::Task*>>> placesInPlace(
    const SharedTasks& shown, local_db::VisibleListTaskChanges& changes, bool touchesShown) {
    if (changes.keepsOrder) {
        // No touched task is visible: the rows stay where they were unless one of them is shown.
        return touchesShown ? std::nullopt
                            : std::optional(std::vector<std::pair<std::size_t, domain::Task*>>{});
    }
    if (changes.order.size() != shown.size()) {
        return std::nullopt;
    }
    std::unordered_map<std::string_view, domain::Task*> read;
    for (domain::Task& task : changes.tasks) {
        read.emplace(task.id.value, &task);
    }
    std::vector<std::pair<std::size_t, domain::Task*>> places;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const std::string& id = changes.order[at];
        if (shown[at]->id.value != id) {
            return std::nullopt;
        }
        if (const auto found = read.find(id); found != read.end()) {
            if (found->second->status != shown[at]->status) {
                return std::nullopt;
            }
            places.emplace_back(at, found->second);
        } else if (changes.touched.contains(id)) {
            // Touched and placed, yet its row did not read: it leaves the column.
            return std::nullopt;
        }
    }
    return places;
}

// Finds the page's own value of a row by its address. Rows mostly keep the page's order, so each
// is looked for just after the one found before (a held row is known, a hidden row skipped); only
// a row found elsewhere, the page ordered anew, has the page indexed, once.
class PageValues {
public:
    PageValues(const SharedTasks& page, std::unordered_set<const domain::Task*> held)
        : page_(page), held_(std::move(held)) {}

    // The page's value of `row`; none for a row that is not the page's.
    const SharedTask* find(const domain::Task* row) {
        for (const std::size_t at : {next_, next_ + 1}) {
            if (at < page_.size() && page_[at].get() == row) {
                next_ = at + 1;
                return &page_[at];
            }
        }
        if (held_.contains(row)) {
            return nullptr;
        }
        if (!index_) {
            index_.emplace();
            index_->reserve(page_.size());
            for (std::size_t at = 0; at < page_.size(); ++at) {
                index_->emplace(page_[at].get(), at);
            }
        }
        const auto found = index_->find(row);
        if (found == index_->end()) {
            return nullptr;
        }
        next_ = found->second + 1;
        return &page_[found->second];
    }

private:
    const SharedTasks& page_;
    std::unordered_set<const domain::Task*> held_;
    std::size_t next_ = 0;
    std::optional<std::unordered_map<const domain::Task*, std::size_t>> index_;
};

// What bringing the shown rows up to date changed: `only` when that was one row that went or was
// read anew in its place.
struct ShownRowsReplaced {
    bool changed = false;
    std::optional<TaskListShownRowChange> only;
};

// Brings `shown` to `rows`. A row of the page takes the page's value, so the page, the shown rows
// and the screen hold one value; any other row that reads as before keeps its shared value, which
// the screen then keeps too. Compared before copying: most results leave the rows where they were
// and change a few of them, and a row that went, came or moved leaves the others in their order,
// so the rows are matched in step (a row that moved far is copied).
ShownRowsReplaced replaceShownRows(SharedTasks& shown, const std::vector<const domain::Task*>& rows,
                                   PageValues page) {
    using Kind = TaskListShownRowChange::Kind;
    const auto valueFor = [](const domain::Task* row, const SharedTask* own) {
        return own != nullptr ? *own : std::make_shared<const domain::Task>(*row);
    };
    const bool inPlace =
        rows.size() == shown.size() &&
        std::ranges::equal(rows, shown, [](const domain::Task* row, const auto& task) {
            return row->id == task->id;
        });
    if (inPlace) {
        ShownRowsReplaced replaced;
        std::size_t changedRows = 0;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const SharedTask* own = page.find(rows[at]);
            if (own != nullptr && *own == shown[at]) {
                continue;
            }
            const bool differs = *rows[at] != *shown[at];
            if (differs || own != nullptr) {
                shown[at] = valueFor(rows[at], own);
            }
            if (differs) {
                replaced.only = TaskListShownRowChange{
                    .kind = Kind::changed, .index = at, .taskID = rows[at]->id};
                ++changedRows;
            }
        }
        replaced.changed = changedRows > 0;
        if (changedRows != 1) {
            replaced.only.reset();
        }
        return replaced;
    }
    // One row gone, or one come, and every other kept as it was: that row is the whole change.
    const bool oneFewer = rows.size() + 1 == shown.size();
    const bool oneMore = rows.size() == shown.size() + 1;
    bool othersKept = oneFewer || oneMore;
    std::optional<std::size_t> gone;
    std::optional<std::size_t> come;
    SharedTasks next;
    next.reserve(rows.size());
    std::size_t at = 0;
    for (const domain::Task* row : rows) {
        const SharedTask* own = page.find(row);
        // One row gone before this one.
        if (at + 1 < shown.size() && shown[at]->id != row->id && shown[at + 1]->id == row->id) {
            othersKept = othersKept && !gone;
            gone = at;
            ++at;
        }
        if (at < shown.size() && shown[at]->id == row->id) {
            if (*shown[at] == *row) {
                next.push_back(own == nullptr ? std::move(shown[at]) : *own);
            } else {
                next.push_back(valueFor(row, own));
                othersKept = false;
            }
            ++at;
        } else {
            if (oneMore && !come) {
                come = next.size();
            } else {
                othersKept = false;
            }
            next.push_back(valueFor(row, own));
        }
    }
    ShownRowsReplaced replaced{.changed = true, .only = std::nullopt};
    if (othersKept && oneFewer) {
        // Without a gap among the rows matched, the last row went.
        const std::size_t index = gone.value_or(rows.size());
        replaced.only = TaskListShownRowChange{
            .kind = Kind::removed, .index = index, .taskID = shown[index]->id};
    } else if (othersKept && come && !gone && at == shown.size()) {
        replaced.only = TaskListShownRowChange{
            .kind = Kind::inserted, .index = *come, .taskID = next[*come]->id};
    }
    shown = std::move(next);
    return replaced;
}

// Takes `leaving` out of `shown`, every other row kept in its place; none when a row of `leaving`
// is not shown, which leaves `shown` as it was.
std::optional<ShownRowsReplaced> takeOutShownRows(
    SharedTasks& shown, const std::unordered_set<const domain::Task*>& leaving) {
    std::size_t found = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (leaving.contains(shown[at].get())) {
            first = found == 0 ? at : first;
            ++found;
        }
    }
    if (found != leaving.size()) {
        return std::nullopt;
    }
    ShownRowsReplaced replaced{.changed = found > 0, .only = std::nullopt};
    if (found == 1) {
        replaced.only = TaskListShownRowChange{.kind = TaskListShownRowChange::Kind::removed,
                                               .index = first,
                                               .taskID = shown[first]->id};
    }
    std::erase_if(shown,
                  [&leaving](const SharedTask& task) { return leaving.contains(task.get()); });
    return replaced;
}

// Whether the changes only take rows out of `shown`: no row read, and the order is the shown one
// without the touched rows. `touchesShown` as for `placesInPlace`.
bool onlyRemoves(const SharedTasks& shown, const local_db::VisibleListTaskChanges& changes,
                 bool touchesShown) {
    if (changes.keepsOrder) {
        return touchesShown;
    }
    if (!changes.tasks.empty() || changes.order.size() >= shown.size()) {
        return false;
    }
    std::size_t next = 0;
    for (const SharedTask& task : shown) {
        if (changes.touched.contains(task->id.value)) {
            continue;
        }
        if (next == changes.order.size() || changes.order[next] != task->id.value) {
            return false;
        }
        ++next;
    }
    return next == changes.order.size();
}

// Where the changes put their one row into `shown`, when that is all they do: one open task read,
// the only one touched, not shown before, and the order the shown one with it added.
std::optional<std::size_t> insertedAt(const SharedTasks& shown,
                                      const local_db::VisibleListTaskChanges& changes) {
    if (changes.keepsOrder || changes.tasks.size() != 1 || changes.touched.size() != 1 ||
        changes.order.size() != shown.size() + 1) {
        return std::nullopt;
    }
    const domain::Task& task = changes.tasks.front();
    if (!changes.touched.contains(task.id.value) || task.status != domain::TaskStatus::open) {
        return std::nullopt;
    }
    std::optional<std::size_t> at;
    for (std::size_t next = 0; next < changes.order.size(); ++next) {
        const std::size_t from = at ? next - 1 : next;
        if (changes.order[next] == task.id.value && !at) {
            at = next;
        } else if (from >= shown.size() || shown[from]->id.value != changes.order[next]) {
            return std::nullopt;
        }
    }
    return at;
}

// Where a placed task goes among a page's rows: `at` in the page with it taken out, and where it
// stands now when the page holds it.
struct TaskPlace {
    std::size_t at = 0;
    std::optional<std::size_t> shown;
};

// None when the changes place no task read, or after a task the page does not hold.
std::optional<TaskPlace> placeIn(const SharedTasks& page,
                                 const local_db::VisibleListTaskChanges& changes) {
    if (changes.tasks.size() != 1) {
        return std::nullopt;
    }
    const std::string& id = changes.tasks.front().id.value;
    const std::optional<std::string>& after = changes.place->after;
    TaskPlace place;
    bool followsAfter = !after;
    std::size_t others = 0;
    for (std::size_t at = 0; at < page.size(); ++at) {
        const std::string& each = page[at]->id.value;
        if (each == id) {
            place.shown = at;
            continue;
        }
        ++others;
        if (after && each == *after) {
            place.at = others;
            followsAfter = true;
        }
    }
    return followsAfter ? std::optional(place) : std::nullopt;
}

// Whether a row read anew stands where the one it replaces stood among the shown rows: what
// orders them is as it was.
bool placedAsBefore(const domain::Task& row, const domain::Task& replaced) {
    return row.id == replaced.id && row.status == replaced.status &&
           row.pinnedAt == replaced.pinnedAt && row.orderKey == replaced.orderKey &&
           row.completedAt == replaced.completedAt;
}

// Puts the row `row` into `shown` where ordering the page would place it, every other row kept in
// its place, or in the place of `replaced` when it stands where that row stood. `shown` is a
// page's rows ordered, with no row held or hidden: its open rows come first, ordered for display.
// None when the row is placed otherwise (a completed one, a row that moves), `shown` as it was.
std::optional<ShownRowsReplaced> putShownRow(SharedTasks& shown, const SharedTask& row,
                                             const SharedTask& replaced) {
    using Kind = TaskListShownRowChange::Kind;
    if (replaced) {
        const auto found = std::ranges::find(shown, replaced);
        if (found == shown.end() || !placedAsBefore(*row, *replaced)) {
            return std::nullopt;
        }
        *found = row;
        return ShownRowsReplaced{
            .changed = true,
            .only = TaskListShownRowChange{.kind = Kind::changed,
                                           .index = static_cast<std::size_t>(found - shown.begin()),
                                           .taskID = row->id}};
    }
    if (row->status != domain::TaskStatus::open) {
        return std::nullopt;
    }
    const auto openEnd = std::ranges::partition_point(
        shown, [](const SharedTask& task) { return task->status == domain::TaskStatus::open; });
    const auto place = std::lower_bound(
        shown.begin(), openEnd, row, [](const SharedTask& task, const SharedTask& added) {
            return app_logic::TaskListReorderLogic::displayPrecedes(*task, *added);
        });
    const auto index = static_cast<std::size_t>(place - shown.begin());
    shown.insert(place, row);
    return ShownRowsReplaced{
        .changed = true,
        .only = TaskListShownRowChange{.kind = Kind::inserted, .index = index, .taskID = row->id}};
}

// Whether two results differ only by completions, seen or among `pending`.
template <class Row>
bool completionOnlyChange(
    const std::vector<Row>& from, const std::vector<Row>& to,
    const std::unordered_map<domain::TaskId, TaskListCompletionChange>& pendingChanges) {
    // Results mostly keep their order: the rows that stand at the same place are compared
    // directly, and only the rest are matched by identifier.
    bool completionChanged = false;
    std::size_t common = 0;
    for (; common < from.size() && common < to.size() &&
           taskOf(from[common]).id == taskOf(to[common]).id;
         ++common) {
        const domain::Task& old = taskOf(from[common]);
        const domain::Task& task = taskOf(to[common]);
        if (!sameListAndWorkspace(old, task) || old.orderKey != task.orderKey) {
            return false;
        }
        completionChanged = completionChanged || old.status != task.status;
    }
    const auto before = tasksByID(from, common);
    const auto after = tasksByID(to, common);
    const auto pending =
        [&pendingChanges](std::string_view taskID) -> const TaskListCompletionChange* {
        const auto found = pendingChanges.find(domain::TaskId{std::string(taskID)});
        return found == pendingChanges.end() ? nullptr : &found->second;
    };
    for (const auto& [taskID, old] : before) {
        if (const auto found = after.find(taskID); found != after.end()) {
            const domain::Task& task = *found->second;
            if (!sameListAndWorkspace(*old, task) || old->orderKey != task.orderKey) {
                return false;
            }
            completionChanged = completionChanged || old->status != task.status;
            continue;
        }
        // A row that went away counts only as the completion asked for it.
        const auto* change = pending(taskID);
        if (old->status == domain::TaskStatus::completed || change == nullptr ||
            change->status != domain::TaskStatus::completed ||
            !sameListAndWorkspace(change->task, *old)) {
            return false;
        }
        completionChanged = true;
    }
    for (const auto& [taskID, task] : after) {
        if (before.contains(taskID)) {
            continue;
        }
        // A row that appeared counts only as the reopen asked for it.
        const auto* change = pending(taskID);
        if (change == nullptr || change->task.status != domain::TaskStatus::completed ||
            change->status != domain::TaskStatus::open ||
            task->status != domain::TaskStatus::open ||
            !sameListAndWorkspace(change->task, *task)) {
            return false;
        }
        completionChanged = true;
    }
    return completionChanged;
}

// Where the held rows are, which are never a page's.
std::unordered_set<const domain::Task*> heldAddresses(
    const std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>& held) {
    std::unordered_set<const domain::Task*> addresses;
    for (const auto& [taskID, completing] : held) {
        addresses.insert(&completing.task);
    }
    return addresses;
}

std::vector<domain::Task> copiedTasks(const SharedTasks& tasks) {
    std::vector<domain::Task> copied;
    copied.reserve(tasks.size());
    for (const SharedTask& task : tasks) {
        copied.push_back(*task);
    }
    return copied;
}

}  // namespace

void TaskListStore::refreshClock() {
    displayTimeZone_->refresh();
    refreshTodayQuery();
    const domain::CompletedTaskVisibility visibility = completedTaskVisibility_.read();
    const auto cutoff = app_logic::TaskListCompletedLogic::cutoff(visibility, nowMilliseconds_());
    if (visibility_ == visibility && completedBoundary_ == cutoff) {
        return;
    }
    const bool narrows = visibility_ == visibility && cutoff && completedBoundary_ &&
                         !instantPrecedes(*cutoff, *completedBoundary_);
    visibility_ = visibility;
    completedBoundary_ = cutoff;
    if (narrows) {
        // Every minute on a long list: reading the list again would cost far more than this.
        narrowListPages();
        return;
    }
    // The shown results stay until the new queries report.
    for (const auto& [listID, page] : pageSubscriptions_) {
        page->cancel();
    }
    pageSubscriptions_.clear();
    if (const auto* state = ready()) {
        reconcileListPages(*state);
    }
}

void TaskListStore::narrowListPages() {
    bool changed = false;
    for (auto& [listID, state] : listPageStates_) {
        if (auto* rows = std::get_if<ReadyTasks>(&state.value)) {
            changed |= std::erase_if(rows->tasks, [this](const SharedTask& task) {
                           return hiddenByCutoff(*task, *completedBoundary_);
                       }) > 0;
        }
    }
    if (changed) {
        tellListPagesChanged();
    }
    std::unordered_set<domain::ListId> listIDs;
    for (const auto& [listID, page] : pageSubscriptions_) {
        listIDs.insert(listID);
    }
    const std::size_t sections = previousCompleted_.size();
    syncPreviousCompleted(listIDs);
    // Ordering a long list again each minute for the same rows would cost most of the minute.
    if (changed || previousCompleted_.size() != sections) {
        updateVisibleTasks();
    }
}

void TaskListStore::receiveListPageChanges(std::optional<local_db::VisibleListTaskChanges> changes,
                                           const domain::ListId& listID,
                                           const domain::WorkspaceId& workspaceID,
                                           const domain::UserId& userID) {
    if (pageWorkspaceID_ != workspaceID || pageUserID_ != userID) {
        return;
    }
    firstRowsPages_.erase(listID);
    if (!changes) {
        receiveListPageState(TaskListPageState{TaskListPageState::Error{}}, listID);
        return;
    }
    const auto shown = listPageStates_.find(listID);
    const auto* before =
        shown == listPageStates_.end() ? nullptr : std::get_if<ReadyTasks>(&shown->second.value);
    if (changes->full) {
        writtenListPages_.erase(listID);
        TaskListPageState read = readyTaskListPage(std::move(changes->tasks));
        if (before != nullptr) {
            keepUnchangedRows(std::get<ReadyTasks>(read.value).tasks, before->tasks);
        }
        receiveListPageState(std::move(read), listID);
        return;
    }
    // A placed task must follow a row of the column, or come first, in a column a read ordered.
    const std::optional<TaskPlace> place =
        before != nullptr && changes->place && !writtenListPages_.contains(listID)
            ? placeIn(before->tasks, *changes)
            : std::nullopt;
    if (before == nullptr || (changes->place && !place)) {
        // Changes without the rows they change: the column is read again in full.
        if (const auto page = pageSubscriptions_.find(listID); page != pageSubscriptions_.end()) {
            page->second->cancel();
            pageSubscriptions_.erase(page);
        }
        if (const auto* state = ready()) {
            reconcileListPages(*state);
        }
        return;
    }
    // The order read gives the column the stored order.
    if (!changes->keepsOrder && !place) {
        writtenListPages_.erase(listID);
    }
    if (place) {
        const bool completing = pendingCompletionChanges_.contains(changes->tasks.front().id);
        if (!reordering_ && reopeningAwaitingObservation_.empty() && !completing) {
            if (!place->shown) {
                insertListPageRowInPlace(place->at, std::move(changes->tasks.front()), listID);
                return;
            }
            if (*place->shown == place->at &&
                before->tasks[place->at]->status == changes->tasks.front().status) {
                applyListPageChangesInPlace({{place->at, &changes->tasks.front()}}, listID);
                return;
            }
        }
        receiveListPageState(
            TaskListPageState{ReadyTasks{local_db::appliedTo(before->tasks, std::move(*changes))}},
            listID);
        return;
    }
    // A drag holds the rows it showed, and a reopened row may come back moving: both go the
    // general way.
    if (!reordering_ && reopeningAwaitingObservation_.empty()) {
        // Looked for once: on a long list each look compares every row.
        const bool touchesShown = changes->keepsOrder && showsTouched(before->tasks, *changes);
        if (auto places = placesInPlace(before->tasks, *changes, touchesShown)) {
            applyListPageChangesInPlace(*places, listID);
            return;
        }
        // A completion asked for here that takes its row out may animate: the general way.
        const bool completing = std::ranges::any_of(changes->touched, [this](const auto& taskID) {
            return pendingCompletionChanges_.contains(domain::TaskId{taskID});
        });
        if (!completing && onlyRemoves(before->tasks, *changes, touchesShown)) {
            removeListPageRowsInPlace(changes->touched, listID);
            return;
        }
        if (const auto at = insertedAt(before->tasks, *changes); at && !completing) {
            insertListPageRowInPlace(*at, std::move(changes->tasks.front()), listID);
            return;
        }
    }
    receiveListPageState(
        TaskListPageState{ReadyTasks{local_db::appliedTo(before->tasks, std::move(*changes))}},
        listID);
}

void TaskListStore::applyListPageChangesInPlace(
    const std::vector<std::pair<std::size_t, domain::Task*>>& places,
    const domain::ListId& listID) {
    auto& tasks = std::get<ReadyTasks>(listPageStates_.at(listID).value).tasks;
    PageRowPutIn putIn{
        .listID = listID, .fromRevision = listPagesRevision_, .row = {}, .replaced = {}};
    std::size_t replaced = 0;
    for (const auto& [at, task] : places) {
        if (*tasks[at] != *task) {
            putIn.replaced =
                std::exchange(tasks[at], std::make_shared<const domain::Task>(std::move(*task)));
            putIn.row = tasks[at];
            ++replaced;
        }
    }
    bool changed = replaced > 0;
    bool hid = false;
    if (completedBoundary_) {
        hid = std::erase_if(tasks, [this](const SharedTask& task) {
                  return hiddenByCutoff(*task, *completedBoundary_);
              }) > 0;
        changed |= hid;
    }
    if (changed) {
        ++listPagesRevision_;
    }
    // Every row stays where it was: nothing to animate. One row read anew alone takes its place
    // among the shown rows.
    const PageRowsChange change{std::move(putIn)};
    finishListPageState({}, replaced == 1 && !hid ? &change : nullptr);
    // Told after the shown rows, which a screen renders with the page as it is now.
    if (changed) {
        Q_EMIT listPageStatesChanged();
    }
    settlePendingCompletions();
}

void TaskListStore::removeListPageRowsInPlace(const std::set<std::string>& removed,
                                              const domain::ListId& listID) {
    auto& tasks = std::get<ReadyTasks>(listPageStates_.at(listID).value).tasks;
    PageRowsTakenOut takenOut{.listID = listID, .fromRevision = listPagesRevision_, .rows = {}};
    std::erase_if(tasks, [&](const SharedTask& task) {
        const bool leaves = removed.contains(task->id.value) ||
                            (completedBoundary_ && hiddenByCutoff(*task, *completedBoundary_));
        if (leaves) {
            takenOut.rows.insert(task.get());
        }
        return leaves;
    });
    ++listPagesRevision_;
    const PageRowsChange change{std::move(takenOut)};
    finishListPageState({}, &change);
    // Told after the shown rows, which a screen renders with the page as it is now.
    Q_EMIT listPageStatesChanged();
    settlePendingCompletions();
}

void TaskListStore::insertListPageRowInPlace(std::size_t at, domain::Task task,
                                             const domain::ListId& listID) {
    auto& tasks = std::get<ReadyTasks>(listPageStates_.at(listID).value).tasks;
    PageRowPutIn putIn{.listID = listID,
                       .fromRevision = listPagesRevision_,
                       .row = std::make_shared<const domain::Task>(std::move(task)),
                       .replaced = {}};
    tasks.insert(tasks.begin() + static_cast<std::ptrdiff_t>(at), putIn.row);
    // The page's query was made with an earlier cut-off: the shown rows are made again.
    const bool hid = completedBoundary_ && std::erase_if(tasks, [this](const SharedTask& each) {
                                               return hiddenByCutoff(*each, *completedBoundary_);
                                           }) > 0;
    ++listPagesRevision_;
    const PageRowsChange change{std::move(putIn)};
    finishListPageState({}, hid ? nullptr : &change);
    // Told after the shown rows, which a screen renders with the page as it is now.
    Q_EMIT listPageStatesChanged();
    settlePendingCompletions();
}

std::unordered_set<domain::TaskId> TaskListStore::observedReopenedTasks(
    const SharedTasks& tasks) const {
    std::unordered_set<domain::TaskId> observed;
    if (reopeningAwaitingObservation_.empty()) {
        return observed;
    }
    for (const SharedTask& task : tasks) {
        if (task->status == domain::TaskStatus::open &&
            reopeningAwaitingObservation_.contains(task->id)) {
            observed.insert(task->id);
        }
    }
    return observed;
}

void TaskListStore::receiveListPageState(TaskListPageState state, const domain::ListId& listID) {
    auto* rows = std::get_if<ReadyTasks>(&state.value);
    if (rows != nullptr && completedBoundary_) {
        // The page's query was made with an earlier cut-off.
        std::erase_if(rows->tasks, [this](const SharedTask& task) {
            return hiddenByCutoff(*task, *completedBoundary_);
        });
    }
    if (reordering_ && reorderListID_ == listID && rows != nullptr) {
        reorderLatestTasks_ = copiedTasks(rows->tasks);
    }
    const std::unordered_set<domain::TaskId> observed =
        rows != nullptr ? observedReopenedTasks(rows->tasks) : std::unordered_set<domain::TaskId>{};
    bool animated = !observed.empty();
    if (!animated && rows != nullptr) {
        if (const auto previous = listPageStates_.find(listID); previous != listPageStates_.end()) {
            if (const auto* before = std::get_if<ReadyTasks>(&previous->second.value);
                before != nullptr && isCompletionOnlyChange(before->tasks, rows->tasks)) {
                animated = rowPlacements(before->tasks, listID, std::nullopt) !=
                           rowPlacements(rows->tasks, listID, std::nullopt);
            }
        }
    }
    if (animated) {
        animateRowChanges_([&] { applyListPageState(std::move(state), listID, observed); });
    } else {
        applyListPageState(std::move(state), listID, observed);
    }
    settlePendingCompletions();
}

void TaskListStore::applyListPageState(TaskListPageState state, const domain::ListId& listID,
                                       const std::unordered_set<domain::TaskId>& observedReopened) {
    // Moved in place: a copy of every column's tasks for each result costs more than the check.
    auto [entry, created] = listPageStates_.try_emplace(listID, TaskListPageState{});
    const bool changed = created || entry->second != state;
    if (changed) {
        entry->second = std::move(state);
        ++listPagesRevision_;
    }
    finishListPageState(observedReopened);
    // Told after the shown rows, which a screen renders with the page as it is now.
    if (changed) {
        Q_EMIT listPageStatesChanged();
    }
}

void TaskListStore::tellListPagesChanged() {
    ++listPagesRevision_;
    Q_EMIT listPageStatesChanged();
}

void TaskListStore::finishListPageState(const std::unordered_set<domain::TaskId>& observedReopened,
                                        const PageRowsChange* change) {
    if (!observedReopened.empty()) {
        auto reopening = reopeningListTaskIDs_;
        for (const domain::TaskId& taskID : observedReopened) {
            reopeningAwaitingObservation_.erase(taskID);
            reopening.erase(taskID);
        }
        write(reopeningListTaskIDs_, std::move(reopening),
              &TaskListStore::reopeningListTaskIDsChanged);
    }
    updateVisibleTasks(change);
}

void TaskListStore::receiveTodayState(const app_logic::AccountTaskQueryState& state,
                                      std::uint64_t generation) {
    if (generation != queryGeneration_) {
        return;
    }
    auto next = app_logic::TaskListTodayLogic::queryState(todayQueryState_, state);
    const bool todayShown =
        std::holds_alternative<app_logic::TaskListRoute::Today>(selection_) || columnsActive_;
    using TodayTasks = app_logic::AccountTaskQueryState::Ready;
    const auto* current = std::get_if<TodayTasks>(&todayQueryState_.value);
    const auto* incoming = std::get_if<TodayTasks>(&next.value);
    const bool animated =
        todayShown && current != nullptr && incoming != nullptr &&
        isCompletionOnlyChange(current->tasks, incoming->tasks) &&
        todayTaskIDs(current->tasks, std::nullopt) != todayTaskIDs(incoming->tasks, std::nullopt);
    if (animated) {
        animateRowChanges_([&] {
            write(todayQueryState_, std::move(next), &TaskListStore::todayQueryStateChanged);
        });
    } else {
        write(todayQueryState_, std::move(next), &TaskListStore::todayQueryStateChanged);
    }
    settlePendingCompletions();
}

std::vector<domain::TaskId> TaskListStore::todayTaskIDs(
    const std::vector<domain::Task>& tasks, const std::optional<domain::TaskId>& excluding) const {
    std::vector<domain::TaskId> taskIDs;
    for (const domain::Task& task : todayTasks(tasks, excluding)) {
        taskIDs.push_back(task.id);
    }
    return taskIDs;
}

bool TaskListStore::isCompletionOnlyChange(const std::vector<domain::Task>& from,
                                           const std::vector<domain::Task>& to) const {
    return !reordering_ && completionOnlyChange(from, to, pendingCompletionChanges_);
}

bool TaskListStore::isCompletionOnlyChange(const SharedTasks& from, const SharedTasks& to) const {
    return !reordering_ && completionOnlyChange(from, to, pendingCompletionChanges_);
}

std::vector<TaskListCompletionRowPlacement> TaskListStore::rowPlacements(
    const SharedTasks& tasks, const domain::ListId& listID,
    const std::optional<domain::TaskId>& completing) const {
    const auto retained = retainedCompletionTaskIDs(listID);
    std::vector<TaskListCompletionRowPlacement> placements;
    for (const domain::Task* row : visibleListRows(tasks, listID, completing)) {
        placements.push_back({.taskID = row->id,
                              .completed = row->status == domain::TaskStatus::completed &&
                                           (row->id == completing || !retained.contains(row->id))});
    }
    return placements;
}

SharedTasks TaskListStore::listTasks(const SharedTasks& tasks, const domain::ListId& listID) const {
    SharedTasks shown;
    replaceShownRows(shown, visibleListRows(tasks, listID, std::nullopt),
                     PageValues(tasks, heldAddresses(completingListTasks_)));
    return shown;
}

std::vector<domain::Task> TaskListStore::visibleListTasks(
    const SharedTasks& tasks, const domain::ListId& listID,
    const std::optional<domain::TaskId>& excluding) const {
    std::vector<domain::Task> result;
    const auto rows = visibleListRows(tasks, listID, excluding);
    result.reserve(rows.size());
    for (const domain::Task* row : rows) {
        result.push_back(*row);
    }
    return result;
}

// Rows are placed as pointers and copied once by the caller that keeps them: tasks are large,
// and every result of a column builds its rows more than once.
std::vector<const domain::Task*> TaskListStore::visibleListRows(
    const SharedTasks& tasks, const domain::ListId& listID,
    const std::optional<domain::TaskId>& excluding) const {
    std::vector<const TaskListCompletingTodayTask*> held;
    if (const auto* state = ready()) {
        for (const auto& [taskID, completing] : completingListTasks_) {
            if (taskID != excluding && completing.task.listId == listID &&
                completing.task.workspaceId == state->workspace.id) {
                held.push_back(&completing);
            }
        }
    }
    std::unordered_set<std::string_view> hidden;
    for (const TaskListCompletingTodayTask* completing : held) {
        hidden.insert(completing->task.id.value);
    }
    for (const domain::TaskId& taskID : reopeningListTaskIDs_) {
        hidden.insert(taskID.value);
    }
    std::vector<const domain::Task*> rows;
    rows.reserve(tasks.size() + held.size());
    for (const SharedTask& task : tasks) {
        if (hidden.empty() || !hidden.contains(task->id.value)) {
            rows.push_back(task.get());
        }
    }
    rows = app_logic::TaskListCompletedLogic::orderedPointers(rows);
    // A departing row is not put back: it stays out of the rows until it is released.
    std::erase_if(
        held, [](const TaskListCompletingTodayTask* completing) { return completing->departing; });
    placeHeldRows(rows, std::move(held));
    return rows;
}

std::unordered_set<domain::TaskId> TaskListStore::retainedCompletionTaskIDs(
    const domain::ListId& listID) const {
    std::unordered_set<domain::TaskId> retained;
    const auto* state = ready();
    if (state == nullptr) {
        return retained;
    }
    for (const auto& [taskID, completing] : completingListTasks_) {
        if (completing.task.listId == listID &&
            completing.task.workspaceId == state->workspace.id) {
            retained.insert(taskID);
        }
    }
    return retained;
}

void TaskListStore::updateVisibleTasks(const PageRowsChange* change) {
    const bool hidesImmediately = visibility_ == domain::CompletedTaskVisibility::immediately;
    for (const auto& [listID, section] : previousCompleted_) {
        std::unordered_set<domain::TaskId> retained;
        if (hidesImmediately) {
            for (const auto& [taskID, completing] : completingListTasks_) {
                if (completing.task.listId == listID &&
                    completing.task.status == domain::TaskStatus::completed) {
                    retained.insert(taskID);
                }
            }
        }
        if (retained != section->retainedTaskIDs()) {
            section->setRetainedTaskIDs(std::move(retained));
        }
    }
    const auto listID = selectedListID();
    const ReadyTasks* result = nullptr;
    if (listID) {
        if (const auto found = listPageStates_.find(*listID); found != listPageStates_.end()) {
            result = std::get_if<ReadyTasks>(&found->second.value);
        }
    }
    if (result == nullptr) {
        writeTasks({});
        return;
    }
    if (reordering_ && reorderListID_ == listID && pageWorkspaceID_ == reorderWorkspaceID_) {
        reorderLatestTasks_ = copiedTasks(result->tasks);
        return;
    }
    // Held and hidden rows come from elsewhere than the page: those rows are always made again.
    std::optional<ShownRowsSource> source;
    if (completingListTasks_.empty() && reopeningListTaskIDs_.empty()) {
        source = ShownRowsSource{.listID = *listID, .listPagesRevision = listPagesRevision_};
        if (source == shownRowsSource_) {
            return;
        }
    }
    // Without held or hidden rows the shown rows are the page's in an order made by stable sorts
    // alone: rows taken out of it leave the others' order as it was, a row put in takes the place
    // ordering gives it among them, and a change of another list's page leaves them as they are.
    std::optional<ShownRowsReplaced> replaced;
    const auto [changedList, fromRevision] =
        change == nullptr ? std::pair<const domain::ListId*, std::uint64_t>{nullptr, 0}
                          : std::visit(
                                [](const auto& each) {
                                    return std::pair{&each.listID, each.fromRevision};
                                },
                                *change);
    if (source && changedList != nullptr &&
        shownRowsSource_ == ShownRowsSource{.listID = *listID, .listPagesRevision = fromRevision}) {
        if (*changedList != *listID) {
            replaced = ShownRowsReplaced{};
        } else if (const auto* takenOut = std::get_if<PageRowsTakenOut>(change)) {
            replaced = takeOutShownRows(tasks_, takenOut->rows);
        } else {
            const auto& putIn = std::get<PageRowPutIn>(*change);
            replaced = putShownRow(tasks_, putIn.row, putIn.replaced);
        }
    }
    if (!replaced) {
        replaced = replaceShownRows(tasks_, visibleListRows(result->tasks, *listID, std::nullopt),
                                    PageValues(result->tasks, heldAddresses(completingListTasks_)));
        ++shownRowsMade_;
    }
    shownRowsSource_ = std::move(source);
    if (replaced->changed) {
        shownRowChange_ = std::move(replaced->only);
        Q_EMIT tasksChanged();
    }
}

std::vector<domain::Task> TaskListStore::tasks() const {
    std::vector<domain::Task> copied;
    copied.reserve(tasks_.size());
    for (const auto& task : tasks_) {
        copied.push_back(*task);
    }
    return copied;
}

void TaskListStore::writeTasks(const std::vector<domain::Task>& tasks) {
    shownRowsSource_.reset();
    std::vector<const domain::Task*> rows;
    rows.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        rows.push_back(&task);
    }
    const SharedTasks none;
    ShownRowsReplaced replaced = replaceShownRows(tasks_, rows, PageValues(none, {}));
    if (replaced.changed) {
        shownRowChange_ = std::move(replaced.only);
        Q_EMIT tasksChanged();
    }
}

}  // namespace quorla::app_composition
