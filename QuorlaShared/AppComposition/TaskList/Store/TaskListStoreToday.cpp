#include <algorithm>
#include <cmath>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskList/Store/TaskListHeldRows.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/TaskList/TaskQuickDueLogic.h"

namespace quorla::app_composition {
namespace {

// The bound as whole seconds; none unless it is a whole number that an int64 holds. Checked
// before converting: a cast of anything else is undefined.
std::optional<std::int64_t> wholeSeconds(const std::optional<double>& bound) {
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double kInt64Bound = 9223372036854775808.0;
    if (!bound || !std::isfinite(*bound) || std::trunc(*bound) != *bound || *bound >= kInt64Bound ||
        *bound < -kInt64Bound) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*bound);
}

}  // namespace

void TaskListStore::refreshTodayQuery() {
    const auto* state = ready();
    if (state == nullptr) {
        return;
    }
    const double now = nowMilliseconds_();
    const std::string zone = displayTimeZone_->identifierText();
    const auto bound = wholeSeconds(app_logic::TaskQuickDueLogic::todayBoundarySeconds(now, zone));
    if (!bound) {
        return;
    }
    if (queryWorkspaceID_ == state->workspace.id && queryBoundary_ == bound &&
        queryTimeZone_ == zone && todaySubscription_) {
        return;
    }
    const bool sameWorkspace = queryWorkspaceID_ == state->workspace.id;
    if (todaySubscription_) {
        todaySubscription_->unsubscribe();
    }
    const std::uint64_t generation = ++queryGeneration_;
    queryWorkspaceID_ = state->workspace.id;
    queryBoundary_ = bound;
    queryTimeZone_ = zone;
    if (!sameWorkspace) {
        // Another workspace's rows are not shown meanwhile; the same workspace's stay until the
        // new query reports.
        write(todayQueryState_,
              app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Loading{}},
              &TaskListStore::todayQueryStateChanged);
    }
    todaySubscription_ = accountData_->controller()->observeDueTasks(
        *bound, [store = QPointer(this), generation](const app_logic::AccountTaskQueryState& next) {
            if (store) {
                store->receiveTodayState(next, generation);
            }
        });
}

std::vector<domain::Task> TaskListStore::todayTasks() const {
    const auto* query =
        std::get_if<app_logic::AccountTaskQueryState::Ready>(&todayQueryState_.value);
    return query == nullptr ? std::vector<domain::Task>{} : todayTasks(query->tasks, std::nullopt);
}

std::vector<domain::Task> TaskListStore::todayTasks(
    const std::vector<domain::Task>& tasks, const std::optional<domain::TaskId>& excluding) const {
    // Rows are placed as pointers and copied once at the end: tasks are large, and the screen
    // reads these rows on every redraw.
    std::vector<const domain::Task*> rows;
    rows.reserve(tasks.size() + completingTodayTasks_.size());
    for (const std::size_t index : app_logic::TaskListTodayLogic::order(
             tasks, nowMilliseconds_(), displayTimeZone_->identifierText())) {
        const domain::Task& task = tasks[index];
        if (task.id != excluding && !completingTodayTasks_.contains(task.id)) {
            rows.push_back(&task);
        }
    }
    // Held rows of another workspace are left out.
    const auto* state = ready();
    std::vector<const TaskListCompletingTodayTask*> held;
    for (const auto& [taskID, completing] : completingTodayTasks_) {
        if (taskID != excluding && state != nullptr &&
            completing.task.workspaceId == state->workspace.id) {
            held.push_back(&completing);
        }
    }
    placeHeldRows(rows, std::move(held));
    std::vector<domain::Task> result;
    result.reserve(rows.size());
    for (const domain::Task* row : rows) {
        result.push_back(*row);
    }
    return result;
}

std::int64_t TaskListStore::todayCount() const {
    const auto* query =
        std::get_if<app_logic::AccountTaskQueryState::Ready>(&todayQueryState_.value);
    if (query == nullptr) {
        return 0;
    }
    return std::ssize(app_logic::TaskListTodayLogic::order(query->tasks, nowMilliseconds_(),
                                                           displayTimeZone_->identifierText()));
}

}  // namespace quorla::app_composition
