/*
 * Decides what a task list page shows and what its rows do, as free functions over the screen's
 * inputs with no state of their own. pageContent picks either a state view or a flat list of
 * elements, built from a list's rows or from Today's sections. The scroll functions look rows up
 * in the same inputs without building elements. The row and retry actions choose which of the
 * host's callbacks to call, and an unset callback makes the action do nothing.
 */
#include "UI/TaskList/TaskListPageLogic.h"

#include <algorithm>
#include <variant>

#include "UI/TaskList/MacTaskListElement.h"
#include "UI/TaskList/TaskListScreenTabLogic.h"

namespace quorla::ui::TaskListPageLogic {

namespace {

using Kind = PageElement::Kind;

// Null both for a tab without a list and for a list that has no page in the inputs yet. The
// pointer leads into the inputs and lasts only as long as they do.
const TaskListPageData* listPage(const TaskListTab& tab, const TaskListScreenInputs& inputs) {
    if (!tab.listID) {
        return nullptr;
    }
    const auto found = inputs.listPages.find(*tab.listID);
    return found != inputs.listPages.end() ? &found->second : nullptr;
}

TaskListTab currentTab(const TaskListScreenInputs& inputs) {
    return TaskListScreenTabLogic::currentTab(inputs.todaySelected, inputs.lists);
}

PageElement taskElement(Kind kind, const TaskListRow& row, std::optional<std::size_t> index,
                        TaskListRowAppearance appearance) {
    return {.kind = kind, .row = row, .index = index, .appearance = appearance};
}

std::vector<PageElement> listElements(const TaskListPageData& page) {
    const std::vector<TaskListRow>& rows = page.tasks.rows();
    // Rows from this index on form the completed part; it equals the row count when there is none.
    const std::size_t start = completedStart(rows, page.retainedCompletionTaskIDs);
    const std::vector<MacTaskListElement> made =
        MacTaskListElement::elements(rows, start, page.previousCompleted);
    // Sized once: the page keeps these for as long as it shows, and a long list's growth by
    // doubling left up to half of them unused.
    std::vector<PageElement> elements;
    const auto& previous = page.previousCompleted;
    // The previous completed row itself is already counted in made. An expanded one adds its tasks
    // and at most two more rows, loading and retry: 6 elements and 3 older tasks reserve 11.
    elements.reserve(made.size() +
                     (previous && previous->expanded ? previous->tasks.size() + 2 : 0));
    for (const MacTaskListElement& element : made) {
        if (const auto* task = std::get_if<MacTaskListElement::Task>(&element.value)) {
            // The index is the row's position among the page's own tasks. Older completed rows are
            // not among those, so they get none.
            elements.push_back(taskElement(Kind::task, rows[task->index], task->index,
                                           TaskListRowAppearance::standard));
        } else if (std::holds_alternative<MacTaskListElement::CompletedHeader>(element.value)) {
            elements.push_back({.kind = Kind::completedHeading});
        } else {
            const TaskListPreviousCompletedData& older =
                std::get<MacTaskListElement::PreviousCompleted>(element.value).data;
            elements.push_back({.kind = Kind::previousCompleted});
            // Collapsed, the section adds just its own row, even if its tasks are already loaded.
            if (!older.expanded) {
                continue;
            }
            for (const TaskListRow& row : older.tasks) {
                elements.push_back(taskElement(Kind::previousCompletedTask, row, std::nullopt,
                                               TaskListRowAppearance::previousCompleted));
            }
            if (older.loading) {
                elements.push_back({.kind = Kind::previousCompletedLoading});
            }
            if (older.failed) {
                elements.push_back({.kind = Kind::previousCompletedRetry});
            }
        }
    }
    return elements;
}

std::vector<PageElement> todayElements(const std::vector<TaskListSectionData>& sections,
                                       bool inColumn) {
    std::vector<PageElement> elements;
    for (const TaskListSectionData& section : sections) {
        // In a column the "today" section goes without its heading. Its section element is still
        // added, with an empty heading, so the grouping of the rows stays the same.
        const bool headed = !section.heading.empty() && !(inColumn && section.id == "today");
        elements.push_back({.kind = Kind::section,
                            .sectionID = section.id,
                            .heading = headed ? section.heading : std::string()});
        for (const TaskListRow& row : section.tasks) {
            elements.push_back(
                taskElement(Kind::task, row, std::nullopt, TaskListRowAppearance::standard));
        }
    }
    return elements;
}

// The first of a list's rows, or of every Today row, that `found` holds for, in page order: each
// update of the screen asks, and a long list's rows are not gathered for it.
template <class Found>
const TaskListRow* findPageRow(const TaskListTab& tab, const TaskListScreenInputs& inputs,
                               Found found) {
    // Stops at the first match and gives null when there is none. Previous completed tasks are not
    // searched, so callers that need them must add them.
    if (tab.isToday()) {
        for (const TaskListSectionData& section : inputs.sections) {
            for (const TaskListRow& row : section.tasks) {
                if (found(row)) {
                    return &row;
                }
            }
        }
    } else if (const TaskListPageData* page = listPage(tab, inputs)) {
        for (const TaskListRow& row : page->tasks) {
            if (found(row)) {
                return &row;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Walks back from the end over completed rows and stops at the first that is open or retained. For
// open, done, open, done, done it gives 3: the done row at index 1 stays where it is. If the last
// row is retained, it gives 5 and no row counts as completed. Testing start first keeps an empty
// list from being read.
std::size_t completedStart(const std::vector<TaskListRow>& rows,
                           const std::unordered_set<domain::TaskId>& retained) {
    std::size_t start = rows.size();
    while (start > 0 && rows[start - 1].completed && !retained.contains(rows[start - 1].taskID)) {
        --start;
    }
    return start;
}

// Returns text keys, not texts. The last value is true for the offline and error views and false
// for loading and empty.
StateView stateView(AppStateVariant variant, bool today) {
    switch (variant) {
        case AppStateVariant::loading:
            return {variant, "bootstrap.title", "bootstrap.message", false};
        case AppStateVariant::empty:
            return today
                       ? StateView{variant, "taskList.todayEmptyTitle",
                                   "taskList.todayEmptyMessage", false}
                       : StateView{variant, "taskList.emptyTitle", "taskList.emptyMessage", false};
        case AppStateVariant::offline:
            return {variant, "bootstrap.offline.title", "bootstrap.offline.message", true};
        case AppStateVariant::error:
        // Shares the error texts, but the result keeps its own variant, so the view can still tell
        // the two apart.
        case AppStateVariant::updateRequired:
            return {variant, "bootstrap.error.title", "bootstrap.error.message", true};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that a
    // compiler can warn when a new variant is not handled.
    return {variant, "bootstrap.error.title", "bootstrap.error.message", true};
}

PageContent pageContent(const TaskListTab& tab, bool inColumn, const TaskListScreenInputs& inputs) {
    const bool today = tab.isToday();
    const auto shownState = [&](AppStateVariant variant) {
        return PageContent{.state = stateView(variant, today), .today = today};
    };
    // The screen's state covers the current tab alone; other tabs shown beside it as columns go on
    // to their own content.
    if (inputs.state && currentTab(inputs) == tab) {
        return shownState(*inputs.state);
    }
    if (today) {
        if (inputs.todayState) {
            return shownState(*inputs.todayState);
        }
        if (inputs.sections.empty()) {
            return shownState(AppStateVariant::empty);
        }
        return {.today = true, .elements = todayElements(inputs.sections, inColumn)};
    }
    const TaskListPageData* page = listPage(tab, inputs);
    // A list without a page counts as loading, not as empty, so the empty message does not appear
    // before its data has arrived.
    if (page == nullptr) {
        return shownState(AppStateVariant::loading);
    }
    if (page->state) {
        return shownState(*page->state);
    }
    // Older completed tasks keep a page from being empty: with no rows and a count of 4 it goes on
    // to the elements, whether or not those tasks are loaded.
    if (page->tasks.empty() && (!page->previousCompleted || page->previousCompleted->count == 0)) {
        return shownState(AppStateVariant::empty);
    }
    return {.elements = listElements(*page)};
}

std::vector<domain::TaskId> pageTaskIDs(const TaskListTab& tab,
                                        const TaskListScreenInputs& inputs) {
    std::vector<domain::TaskId> taskIDs;
    // The lambda returns false for each row, so the search never stops early and visits the whole
    // page in order.
    findPageRow(tab, inputs, [&taskIDs](const TaskListRow& row) {
        taskIDs.push_back(row.taskID);
        return false;
    });
    const TaskListPageData* page = listPage(tab, inputs);
    // Collapsed older tasks are not on the page and are left out. Expanded ones come last, as they
    // do not belong to the rows searched above.
    if (page != nullptr && page->previousCompleted && page->previousCompleted->expanded) {
        for (const TaskListRow& row : page->previousCompleted->tasks) {
            taskIDs.push_back(row.taskID);
        }
    }
    return taskIDs;
}

std::optional<domain::TaskId> scrollTarget(const TaskListTab& tab, const TaskListTab& shownTab,
                                           const TaskListScreenInputs& inputs) {
    if (!inputs.scrollToTaskID) {
        return std::nullopt;
    }
    // A request that names a column is for that tab alone. One without a column needs the tab to
    // be both the current and the shown one, so that neighbouring pages do not scroll too.
    if (inputs.scrollToTaskColumn ? *inputs.scrollToTaskColumn != tab
                                  : tab != currentTab(inputs) || tab != shownTab) {
        return std::nullopt;
    }
    // A task whose row is not on the page yet gives none; asking again with later inputs finds it
    // once the row is there.
    const bool onPage = findPageRow(tab, inputs, [&](const TaskListRow& row) {
                            return row.taskID == *inputs.scrollToTaskID;
                        }) != nullptr;
    return onPage ? inputs.scrollToTaskID : std::nullopt;
}

std::optional<domain::TaskId> savedFirstVisibleTask(
    const TaskListTab& tab, const TaskListTab& shownTab, const TaskListScreenInputs& inputs,
    const std::optional<domain::TaskId>& scrolledTaskID, double listTopFade) {
    const std::optional<domain::TaskId> target = scrollTarget(tab, shownTab, inputs);
    // A scroll request not yet carried out takes precedence over the remembered position. Once
    // scrolledTaskID equals the target, the remembered task counts again.
    if (target && target != scrolledTaskID) {
        return std::nullopt;
    }
    const auto remembered = inputs.firstVisibleTaskIDs.find(tab);
    if (remembered == inputs.firstVisibleTaskIDs.end()) {
        return std::nullopt;
    }
    // With a top fade, a remembered task that is the page's first row gives none. Without a fade
    // it is returned like any other.
    if (listTopFade > 0) {
        const TaskListRow* first =
            findPageRow(tab, inputs, [](const TaskListRow&) { return true; });
        if (first != nullptr && first->taskID == remembered->second) {
            return std::nullopt;
        }
    }
    // Not checked against the page's rows, so the task may have left the page since it was
    // remembered.
    return remembered->second;
}

// Three answers: none while no batch selection is running, otherwise whether the task is selected.
// Callers must test for a value before reading the bool, since false still means that selecting is
// on.
std::optional<bool> rowSelected(const TaskListScreenInputs& inputs, const std::string& taskID) {
    if (!inputs.batchSelection || !inputs.batchSelection->state.isSelecting) {
        return std::nullopt;
    }
    return inputs.batchSelection->state.selectedTaskIDs.contains(domain::TaskId{taskID});
}

void openRow(const TaskListScreenInputs& inputs, const std::string& taskID) {
    // A value here implies that batchSelection is set, which is what allows reading it below.
    // While selecting, a row without a toggle callback does nothing and does not open.
    if (rowSelected(inputs, taskID).has_value()) {
        if (inputs.batchSelection->onToggle) {
            inputs.batchSelection->onToggle(taskID);
        }
    } else if (inputs.onOpenTask) {
        inputs.onOpenTask(taskID);
    }
}

void toggleRowCompletion(const TaskListScreenInputs& inputs, const TaskListTab& tab,
                         const std::string& taskID) {
    // The outer test asks whether the host handles columns, the inner one whether the callback can
    // be called. An empty column callback therefore ends the action and does not fall back to the
    // screen's own, which would not learn the tab.
    if (inputs.onColumnToggleCompletion) {
        if (*inputs.onColumnToggleCompletion) {
            (*inputs.onColumnToggleCompletion)(tab, taskID);
        }
    } else if (inputs.onToggleCompletion) {
        inputs.onToggleCompletion(taskID);
    }
}

// Chooses as toggleRowCompletion does; only the column callback is told which tab to retry.
void retry(const TaskListScreenInputs& inputs, const TaskListTab& tab) {
    if (inputs.onColumnRetry) {
        if (*inputs.onColumnRetry) {
            (*inputs.onColumnRetry)(tab);
        }
    } else if (inputs.onRetry) {
        inputs.onRetry();
    }
}

// Asks the host to navigate to support, with the task list error as the source and a problem as
// the kind of request.
void contactSupport(const TaskListScreenInputs& inputs) {
    if (inputs.onNavigate) {
        inputs.onNavigate(app_logic::Route{
            app_logic::SupportRoute{.source = app_logic::RouteSupportSource::taskListError,
                                    .kind = app_logic::SupportRequestKind::problem}});
    }
}

}  // namespace quorla::ui::TaskListPageLogic
