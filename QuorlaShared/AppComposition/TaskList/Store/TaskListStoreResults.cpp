#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskList/Store/TaskListHeldRows.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"

namespace quorla::app_composition {
namespace {

using ReadyTasks = app_logic::AccountTaskQueryState::Ready;

// The tasks of a result from `first` on by identifier; the tasks stay where they are.
std::unordered_map<std::string_view, const domain::Task*> tasksByID(
    const std::vector<domain::Task>& tasks, std::size_t first) {
    std::unordered_map<std::string_view, const domain::Task*> byID;
    byID.reserve(tasks.size() - first);
    for (std::size_t index = first; index < tasks.size(); ++index) {
        byID.emplace(tasks[index].id.value, &tasks[index]);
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

bool showsTouched(const std::vector<domain::Task>& shown,
                  const local_db::VisibleListTaskChanges& changes) {
    return std::ranges::any_of(shown, [&changes](const domain::Task& task) {
        return changes.touched.contains(task.id.value);
    });
}

// Where each task read lands in `shown` when the changes leave every row where it was: the same
// ids in the same order, and each touched row read again with the status it had (a completion
// moves rows and may animate). None otherwise.
std::optional<std::vector<std::pair<std::size_t, domain::Task*>>> placesInPlace(
    const std::vector<domain::Task>& shown, local_db::VisibleListTaskChanges& changes) {
    if (changes.keepsOrder) {
        // No touched task is visible: the rows stay where they were unless one of them is shown.
        return showsTouched(shown, changes)
                   ? std::nullopt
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
        if (shown[at].id.value != id) {
            return std::nullopt;
        }
        if (const auto found = read.find(id); found != read.end()) {
            if (found->second->status != shown[at].status) {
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

// What bringing the shown rows up to date changed: `only` when that was one row that went or was
// read anew in its place.
struct ShownRowsReplaced {
    bool changed = false;
    std::optional<TaskListShownRowChange> only;
};

// Brings `shown` to `rows`. A row that reads as before keeps its shared value, which the screen
// then keeps too. Compared before copying: most results leave the rows where they were and change
// a few of them, and a row that went, came or moved leaves the others in their order, so the rows
// are matched in step (a row that moved far is copied).
ShownRowsReplaced replaceShownRows(std::vector<std::shared_ptr<const domain::Task>>& shown,
                                   const std::vector<const domain::Task*>& rows) {
    using Kind = TaskListShownRowChange::Kind;
    const bool inPlace =
        rows.size() == shown.size() &&
        std::ranges::equal(rows, shown, [](const domain::Task* row, const auto& task) {
            return row->id == task->id;
        });
    if (inPlace) {
        ShownRowsReplaced replaced;
        std::size_t changedRows = 0;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            if (*rows[at] != *shown[at]) {
                shown[at] = std::make_shared<const domain::Task>(*rows[at]);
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
    // One row gone and every other kept as it was: that row is the whole change.
    const bool oneFewer = rows.size() + 1 == shown.size();
    bool othersKept = oneFewer;
    std::optional<std::size_t> gone;
    std::vector<std::shared_ptr<const domain::Task>> next;
    next.reserve(rows.size());
    std::size_t at = 0;
    for (const domain::Task* row : rows) {
        // One row gone before this one.
        if (at + 1 < shown.size() && shown[at]->id != row->id && shown[at + 1]->id == row->id) {
            othersKept = othersKept && !gone;
            gone = at;
            ++at;
        }
        if (at < shown.size() && shown[at]->id == row->id) {
            if (*shown[at] == *row) {
                next.push_back(std::move(shown[at]));
            } else {
                next.push_back(std::make_shared<const domain::Task>(*row));
                othersKept = false;
            }
            ++at;
        } else {
            next.push_back(std::make_shared<const domain::Task>(*row));
            othersKept = false;
        }
    }
    ShownRowsReplaced replaced{.changed = true};
    if (othersKept) {
        // Without a gap among the rows matched, the last row went.
        const std::size_t index = gone.value_or(rows.size());
        replaced.only = TaskListShownRowChange{
            .kind = Kind::removed, .index = index, .taskID = shown[index]->id};
    }
    shown = std::move(next);
    return replaced;
}

// Whether the changes only take rows out of `shown`: no row read, and the order is the shown one
// without the touched rows.
bool onlyRemoves(const std::vector<domain::Task>& shown,
                 const local_db::VisibleListTaskChanges& changes) {
    if (changes.keepsOrder) {
        return showsTouched(shown, changes);
    }
    if (!changes.tasks.empty() || changes.order.size() >= shown.size()) {
        return false;
    }
    std::size_t next = 0;
    for (const domain::Task& task : shown) {
        if (changes.touched.contains(task.id.value)) {
            continue;
        }
        if (next == changes.order.size() || changes.order[next] != task.id.value) {
            return false;
        }
        ++next;
    }
    return next == changes.order.size();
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
            changed |= std::erase_if(rows->tasks, [this](const domain::Task& task) {
                           return hiddenByCutoff(task, *completedBoundary_);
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
        receiveListPageState(
            app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Error{}}, listID);
        return;
    }
    if (changes->full) {
        receiveListPageState(
            app_logic::AccountTaskQueryState{ReadyTasks{std::move(changes->tasks)}}, listID);
        return;
    }
    const auto shown = listPageStates_.find(listID);
    const auto* before =
        shown == listPageStates_.end() ? nullptr : std::get_if<ReadyTasks>(&shown->second.value);
    if (before == nullptr) {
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
    // A drag holds the rows it showed, and a reopened row may come back moving: both go the
    // general way.
    if (!reordering_ && reopeningAwaitingObservation_.empty()) {
        if (auto places = placesInPlace(before->tasks, *changes)) {
            applyListPageChangesInPlace(*places, listID);
            return;
        }
        // A completion asked for here that takes its row out may animate: the general way.
        const bool completing = std::ranges::any_of(changes->touched, [this](const auto& taskID) {
            return pendingCompletionChanges_.contains(domain::TaskId{taskID});
        });
        if (!completing && onlyRemoves(before->tasks, *changes)) {
            removeListPageRowsInPlace(changes->touched, listID);
            return;
        }
    }
    receiveListPageState(app_logic::AccountTaskQueryState{ReadyTasks{
                             local_db::appliedTo(before->tasks, std::move(*changes))}},
                         listID);
}

void TaskListStore::applyListPageChangesInPlace(
    const std::vector<std::pair<std::size_t, domain::Task*>>& places,
    const domain::ListId& listID) {
    auto& tasks = std::get<ReadyTasks>(listPageStates_.at(listID).value).tasks;
    bool changed = false;
    for (const auto& [at, task] : places) {
        if (tasks[at] != *task) {
            tasks[at] = std::move(*task);
            changed = true;
        }
    }
    if (completedBoundary_) {
        changed |= std::erase_if(tasks, [this](const domain::Task& task) {
                       return hiddenByCutoff(task, *completedBoundary_);
                   }) > 0;
    }
    if (changed) {
        ++listPagesRevision_;
    }
    // Every row stays where it was: nothing to animate.
    finishListPageState({});
    // Told after the shown rows, which a screen renders with the page as it is now.
    if (changed) {
        Q_EMIT listPageStatesChanged();
    }
    settlePendingCompletions();
}

void TaskListStore::removeListPageRowsInPlace(const std::set<std::string>& removed,
                                              const domain::ListId& listID) {
    auto& tasks = std::get<ReadyTasks>(listPageStates_.at(listID).value).tasks;
    std::erase_if(tasks,
                  [&removed](const domain::Task& task) { return removed.contains(task.id.value); });
    if (completedBoundary_) {
        std::erase_if(tasks, [this](const domain::Task& task) {
            return hiddenByCutoff(task, *completedBoundary_);
        });
    }
    ++listPagesRevision_;
    finishListPageState({});
    // Told after the shown rows, which a screen renders with the page as it is now.
    Q_EMIT listPageStatesChanged();
    settlePendingCompletions();
}

std::unordered_set<domain::TaskId> TaskListStore::observedReopenedTasks(
    const std::vector<domain::Task>& tasks) const {
    std::unordered_set<domain::TaskId> observed;
    if (reopeningAwaitingObservation_.empty()) {
        return observed;
    }
    for (const domain::Task& task : tasks) {
        if (task.status == domain::TaskStatus::open &&
            reopeningAwaitingObservation_.contains(task.id)) {
            observed.insert(task.id);
        }
    }
    return observed;
}

void TaskListStore::receiveListPageState(app_logic::AccountTaskQueryState state,
                                         const domain::ListId& listID) {
    auto* rows = std::get_if<ReadyTasks>(&state.value);
    if (rows != nullptr && completedBoundary_) {
        // The page's query was made with an earlier cut-off.
        std::erase_if(rows->tasks, [this](const domain::Task& task) {
            return hiddenByCutoff(task, *completedBoundary_);
        });
    }
    if (reordering_ && reorderListID_ == listID && rows != nullptr) {
        reorderLatestTasks_ = rows->tasks;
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

void TaskListStore::applyListPageState(app_logic::AccountTaskQueryState state,
                                       const domain::ListId& listID,
                                       const std::unordered_set<domain::TaskId>& observedReopened) {
    // Moved in place: a copy of every column's tasks for each result costs more than the check.
    auto [entry, created] = listPageStates_.try_emplace(listID, app_logic::AccountTaskQueryState{});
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

void TaskListStore::finishListPageState(
    const std::unordered_set<domain::TaskId>& observedReopened) {
    if (!observedReopened.empty()) {
        auto reopening = reopeningListTaskIDs_;
        for (const domain::TaskId& taskID : observedReopened) {
            reopeningAwaitingObservation_.erase(taskID);
            reopening.erase(taskID);
        }
        write(reopeningListTaskIDs_, std::move(reopening),
              &TaskListStore::reopeningListTaskIDsChanged);
    }
    updateVisibleTasks();
}

void TaskListStore::receiveTodayState(const app_logic::AccountTaskQueryState& state,
                                      std::uint64_t generation) {
    if (generation != queryGeneration_) {
        return;
    }
    auto next = app_logic::TaskListTodayLogic::queryState(todayQueryState_, state);
    const bool todayShown =
        std::holds_alternative<app_logic::TaskListRoute::Today>(selection_) || columnsActive_;
    const auto* current = std::get_if<ReadyTasks>(&todayQueryState_.value);
    const auto* incoming = std::get_if<ReadyTasks>(&next.value);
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
    if (reordering_) {
        return false;
    }
    // Results mostly keep their order: the rows that stand at the same place are compared
    // directly, and only the rest are matched by identifier.
    bool completionChanged = false;
    std::size_t common = 0;
    for (; common < from.size() && common < to.size() && from[common].id == to[common].id;
         ++common) {
        if (!sameListAndWorkspace(from[common], to[common]) ||
            from[common].orderKey != to[common].orderKey) {
            return false;
        }
        completionChanged = completionChanged || from[common].status != to[common].status;
    }
    const auto before = tasksByID(from, common);
    const auto after = tasksByID(to, common);
    const auto pending = [this](std::string_view taskID) -> const TaskListCompletionChange* {
        const auto found = pendingCompletionChanges_.find(domain::TaskId{std::string(taskID)});
        return found == pendingCompletionChanges_.end() ? nullptr : &found->second;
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

std::vector<TaskListCompletionRowPlacement> TaskListStore::rowPlacements(
    const std::vector<domain::Task>& tasks, const domain::ListId& listID,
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

std::vector<domain::Task> TaskListStore::listTasks(const std::vector<domain::Task>& tasks,
                                                   const domain::ListId& listID) const {
    return visibleListTasks(tasks, listID, std::nullopt);
}

std::vector<domain::Task> TaskListStore::visibleListTasks(
    const std::vector<domain::Task>& tasks, const domain::ListId& listID,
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
    const std::vector<domain::Task>& tasks, const domain::ListId& listID,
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
    for (const domain::Task& task : tasks) {
        if (hidden.empty() || !hidden.contains(task.id.value)) {
            rows.push_back(&task);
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

void TaskListStore::updateVisibleTasks() {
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
        reorderLatestTasks_ = result->tasks;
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
    ShownRowsReplaced replaced =
        replaceShownRows(tasks_, visibleListRows(result->tasks, *listID, std::nullopt));
    shownRowsSource_ = std::move(source);
    if (replaced.changed) {
        shownRowChange_ = std::move(replaced.only);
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
    ShownRowsReplaced replaced = replaceShownRows(tasks_, rows);
    if (replaced.changed) {
        shownRowChange_ = std::move(replaced.only);
        Q_EMIT tasksChanged();
    }
}

}  // namespace quorla::app_composition
