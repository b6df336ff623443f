// What the pages show: every list page the store holds rows for (the shown list, and each column
// while columns are on) with its older completed tasks, and Today's sections. Built once per
// change of what they read, each task that shows as before keeping its row; a change of the
// composer alone keeps them, and a new minute alone keeps their rows (and Today's sections that
// hold the same tasks) with their data made again.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include <QPointer>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListPreviousCompletedStore.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"

namespace quorla::app {
namespace {

using app_composition::TaskListPageState;
using app_composition::TaskListPreviousCompletedStore;

// These two overloads let `rowsOf` read a task the same way from a list of values and from a list
// of shared pointers. A shared pointer must not be null.
const domain::Task& taskValue(const domain::Task& task) {
    return task;
}

const domain::Task& taskValue(const std::shared_ptr<const domain::Task>& task) {
    return *task;
}

// A page that carries only its state and no rows, for a list that is loading or has failed.
ui::TaskListPageData statePage(ui::AppStateVariant variant) {
    ui::TaskListPageData page;
    page.state = variant;
    return page;
}

}  // namespace

// Copies the identifier and the two flags out first, because `shown` is then moved into the
// builder. The row can thus tell them without running the builder.
ui::TaskListRow RootTaskListHost::makeRow(std::shared_ptr<const domain::Task> shown,
                                          const std::optional<std::string>& context) const {
    const bool completed = shown->status == domain::TaskStatus::completed;
    const bool pinned = shown->pinnedAt.has_value();
    const domain::TaskId taskID = shown->id;
    // Made when a view asks, from the task as rendered: the store may change its own before the
    // next rendering replaces this row.
    auto build = [host = QPointer<const RootTaskListHost>(this),
                  shown = std::move(shown)](const std::optional<std::string>& rowContext) {
        // A row may still be held after the host is gone. It then gives only what the task itself
        // tells, since the full view data needs the host.
        if (host == nullptr) {
            ui::TaskListRowViewData bare;
            bare.taskID = shown->id;
            bare.completed = shown->status == domain::TaskStatus::completed;
            bare.pinned = shown->pinnedAt.has_value();
            return bare;
        }
        return host->rowData(*shown, rowContext);
    };
    // Only a section's first row has a context: the others, a long list's every row, keep none
    // in their builders.
    ui::TaskListRow::Builder builder;
    if (context) {
        builder = [build = std::move(build), context] { return build(context); };
    } else {
        builder = [build = std::move(build)] { return build(std::nullopt); };
    }
    return ui::TaskListRow(taskID, completed, pinned, std::move(builder), rowRevision_);
}

// Asks the row cache for one row per task, in the order of `tasks`. `makeRow` runs only for a task
// the cache has no matching row for.
template <class Tasks>
std::vector<ui::TaskListRow> RootTaskListHost::rowsOf(
    const Tasks& tasks, const std::optional<std::string>& accessibilityContext) {
    const auto& commentCounts = stores_.taskList->commentCounts();
    std::vector<ui::TaskListRow> made;
    made.reserve(tasks.size());
    for (const auto& task : tasks) {
        const domain::Task& value = taskValue(task);
        // The first row of a section says its heading first.
        std::optional<std::string> context = made.empty() ? accessibilityContext : std::nullopt;
        // A task missing from the map keeps no count, which the cache tells apart from a count of
        // 0: when a first count of 0 arrives, the row is made again.
        std::optional<std::int64_t> comments;
        if (const auto count = commentCounts.find(value.id); count != commentCounts.end()) {
            comments = count->second;
        }
        // The lambda may capture `context` by reference because the cache calls it before `row`
        // returns and does not keep it.
        made.push_back(
            rowCache_.row(task, context, comments, [&](std::shared_ptr<const domain::Task> shown) {
                return makeRow(std::move(shown), context);
            }));
    }
    return made;
}

std::vector<ui::TaskListRow> RootTaskListHost::rows(
    const std::vector<domain::Task>& tasks,
    const std::optional<std::string>& accessibilityContext) {
    return rowsOf(tasks, accessibilityContext);
}

// Hands the shared pointers on to the cache, so an unchanged task is recognised by its pointer and
// a new row shares the store's value.
std::vector<ui::TaskListRow> RootTaskListHost::rows(
    const std::vector<std::shared_ptr<const domain::Task>>& tasks,
    const std::optional<std::string>& accessibilityContext) {
    return rowsOf(tasks, accessibilityContext);
}

// Gathers what affects every row at once; any difference from the last rendering makes the cache
// drop all rows. `completionBusy` only says whether some task is being updated, so the start and
// the end of an update renew the rows, while a direct switch from one task to another does not.
RootTaskListRowCache::Surroundings RootTaskListHost::rowSurroundings() const {
    const app_composition::TaskListStore& store = *stores_.taskList;
    const local_db::LocalReadyTaskListState* ready = store.ready();
    return {.memberships =
                ready != nullptr ? ready->workspace.memberships : std::vector<domain::Membership>{},
            .currentUserID = ready != nullptr ? std::optional(ready->user.id) : std::nullopt,
            .deviceTimeZone = store.deviceTimeZone(),
            .locale = locale_,
            .completionBusy = store.updatingTaskID().has_value()};
}

// Renders again whenever one of this store's values changes. It is called on each rendering, so
// the set of followed stores is needed: without it every rendering would add another round of
// connections, and one change would render many times.
void RootTaskListHost::followPreviousCompleted(TaskListPreviousCompletedStore& previous) {
    if (followedPrevious_.contains(&previous)) {
        return;
    }
    followedPrevious_.insert(&previous);
    // The address is forgotten with its store, or a later store made at the same address would be
    // taken for one already followed.
    connect(&previous, &QObject::destroyed, this,
            [this, held = &previous] { followedPrevious_.erase(held); });
    for (const auto signal : {&TaskListPreviousCompletedStore::totalCountChanged,
                              &TaskListPreviousCompletedStore::loadedTasksChanged,
                              &TaskListPreviousCompletedStore::retainedTaskIDsChanged,
                              &TaskListPreviousCompletedStore::expandedChanged,
                              &TaskListPreviousCompletedStore::loadingChanged,
                              &TaskListPreviousCompletedStore::failedChanged}) {
        connect(&previous, signal, this, &RootTaskListHost::render);
    }
}

// Builds the page of a list whose tasks are ready, from rows the caller has already made, and adds
// the older completed tasks when the store has them for this list.
ui::TaskListPageData RootTaskListHost::listPage(const domain::ListId& listID,
                                                std::vector<ui::TaskListRow> taskRows) {
    const app_composition::TaskListStore& store = *stores_.taskList;
    ui::TaskListPageData page;
    page.tasks = std::move(taskRows);
    // The store's completing tasks are not limited to one list, so those of other lists are passed
    // over.
    for (const auto& [taskID, completing] : store.completingListTasks()) {
        if (completing.task.listId == listID) {
            page.retainedCompletionTaskIDs.insert(taskID);
        }
    }
    page.rowMotionActive = store.rowMotionActive();
    if (TaskListPreviousCompletedStore* previous = store.previousCompleted(listID)) {
        followPreviousCompleted(*previous);
        // The page's callbacks can be called long after this rendering, so they hold the store
        // weakly and do nothing once it is gone.
        const QPointer<TaskListPreviousCompletedStore> held(previous);
        page.previousCompleted = ui::TaskListPreviousCompletedData{
            .count = previous->count(),
            .expanded = previous->expanded(),
            .tasks = rows(previous->tasks(), std::nullopt),
            .loading = previous->loading(),
            .failed = previous->failed(),
            .onToggle =
                [held] {
                    if (held) {
                        held->toggle();
                    }
                },
            .onTaskVisibilityChange =
                [held](const std::string& taskID, bool visible) {
                    if (held) {
                        held->setTaskVisible(taskID, visible);
                    }
                },
            .onRetry =
                [held] {
                    if (held) {
                        held->retry();
                    }
                },
        };
    }
    return page;
}

// Makes all pages and sections anew between the cache's `begin` and `end`. Every row that shows
// must be asked for in between, because `end` lets go of the others.
void RootTaskListHost::renderPages(RootTaskListRowCache::Surroundings surroundings) {
    const app_composition::TaskListStore& store = *stores_.taskList;
    rowCache_.begin(std::move(surroundings));
    listPages_.clear();
    // Recorded with the pages to tell which selection and which revision they were made from.
    pagesListID_ = store.selectedListID();
    pagesRevision_ = store.listPagesRevision();
    for (const auto& [listID, received] : store.listPageStates()) {
        const TaskListPageState& state = store.shownPageState(received);
        if (std::holds_alternative<TaskListPageState::Loading>(state.value)) {
            listPages_.emplace(listID, statePage(ui::AppStateVariant::loading));
        } else if (std::holds_alternative<TaskListPageState::Error>(state.value)) {
            listPages_.emplace(listID, statePage(ui::AppStateVariant::error));
        } else if (store.selectedListID() != listID) {
            // Loading and error are ruled out above, so the state is ready here. A ready selected
            // list is left to the block below, which takes its rows from another source.
            const auto& ready = std::get<TaskListPageState::Ready>(state.value);
            listPages_.emplace(
                listID, listPage(listID, rows(store.listTasks(ready.tasks, listID), std::nullopt)));
        }
    }
    // The shown list's rows are the store's own, with the rows it holds while they move.
    if (const std::optional<domain::ListId> selected = store.selectedListID()) {
        // The selected list may have no page state yet, and then gets no page. If it is loading or
        // has failed, the page made in the loop stands.
        const auto found = store.listPageStates().find(*selected);
        if (found != store.listPageStates().end() &&
            std::holds_alternative<TaskListPageState::Ready>(
                store.shownPageState(found->second).value)) {
            listPages_.insert_or_assign(
                *selected, listPage(*selected, rows(store.sharedTasks(), std::nullopt)));
        }
    }
    // Sections are not carried over here: copying them would skip the cache, and `end` would then
    // drop their rows as not asked for.
    renderSections(false);
    rowCache_.end();
}

// Splits Today's tasks by the time in `nowMilliseconds_` and makes a section for each group that
// has tasks. `keepRows` is for a change of time alone: sections are then compared by task
// identifiers, so a task whose content changed would keep its old row.
void RootTaskListHost::renderSections(bool keepRows) {
    const app_logic::TranslateFunction text = translate();
    app_logic::TodayTaskSections split =
        app_logic::TaskListTodayLogic::split(stores_.taskList->todayTasks(), nowMilliseconds_);
    std::vector<ui::TaskListSectionData> sections;
    const auto addSection = [&](const char* id, std::string heading,
                                const std::vector<domain::Task>& tasks) {
        if (tasks.empty()) {
            return;
        }
        if (keepRows) {
            // Identifiers must match in number and order. If overdue held a and b and still does,
            // its section is copied with its rows; if c moves over from today, overdue becomes a,
            // b, c and both sections are made again.
            const auto kept = std::ranges::find_if(sections_, [&](const auto& section) {
                return section.id == id &&
                       std::ranges::equal(section.tasks, tasks, {}, &ui::TaskListRow::taskID,
                                          &domain::Task::id);
            });
            if (kept != sections_.end()) {
                sections.push_back(*kept);
                return;
            }
        }
        // The pinned section has no heading, so its first row gets no context either.
        std::optional<std::string> context =
            heading.empty() ? std::nullopt : std::optional(heading);
        sections.push_back(
            {.id = id, .heading = std::move(heading), .tasks = rows(tasks, context)});
    };
    // The order of these calls is the order of the sections.
    addSection("pinned", {}, split.pinned);
    addSection("overdue", text("taskList.overdueHeading", {}), split.overdue);
    addSection("today", text("taskList.todayHeading", {}), split.today);
    // Replaced only now, because `addSection` searches the previous sections while the new ones
    // are collected.
    sections_ = std::move(sections);
}

}  // namespace quorla::app
