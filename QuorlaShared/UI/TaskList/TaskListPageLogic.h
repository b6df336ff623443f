// What a page of the task list derives from the screen's inputs: whether it shows a state or its
// content, its elements in display order, the task it starts at and the task it is asked to bring
// into view, and what its rows and actions call. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "UI/Components/AppStateVariant.h"
#include "UI/TaskList/TaskListRow.h"
#include "UI/TaskList/TaskListScreenInputs.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui::TaskListPageLogic {

// Where the completed rows begin: the trailing run of completed rows, stopping at the first open
// row or retained row from the end, so a task whose completion still animates keeps its place
// (and every row above it keeps its own). The number of rows when none are completed.
[[nodiscard]] std::size_t completedStart(const std::vector<TaskListRow>& rows,
                                         const std::unordered_set<domain::TaskId>& retained);

// A whole-area state: its catalogue texts and whether it offers "Try again" and "Contact
// support".
struct StateView {
    AppStateVariant variant = AppStateVariant::loading;
    std::string_view titleKey{};
    std::string_view messageKey{};
    bool hasActions = false;

    bool operator==(const StateView&) const = default;
};

// Today's empty state has texts of its own.
[[nodiscard]] StateView stateView(AppStateVariant variant, bool today);

// One element of a page's flat sequence.
struct PageElement {
    enum class Kind {
        task,
        completedHeading,
        previousCompleted,
        previousCompletedTask,
        previousCompletedLoading,
        previousCompletedRetry,
        // A Today section's start; `heading` is empty where none is shown.
        section,
    };

    Kind kind = Kind::task;
    // For the two kinds of task row.
    std::optional<TaskListRow> row{};
    // The row's position among the list's tasks; none for Today and older completed rows.
    std::optional<std::size_t> index{};
    TaskListRowAppearance appearance = TaskListRowAppearance::standard;
    // For a section: its identifier and the heading shown.
    std::string sectionID{};
    std::string heading{};

    bool operator==(const PageElement&) const = default;
};

struct PageContent {
    // When given, the page shows only this.
    std::optional<StateView> state{};
    bool today = false;
    std::vector<PageElement> elements{};
};

// What the page of `tab` shows. The input-selected tab's page gives way to the screen's state;
// a list without a page entry loads; a list without rows or older completed tasks, and a Today
// without sections, is empty. `inColumn` leaves out the heading of the section "today".
[[nodiscard]] PageContent pageContent(const TaskListTab& tab, bool inColumn,
                                      const TaskListScreenInputs& inputs);

// The tasks the page's scroll position may be remembered at: a list's rows and, while shown, its
// older completed rows; every Today row.
[[nodiscard]] std::vector<domain::TaskId> pageTaskIDs(const TaskListTab& tab,
                                                      const TaskListScreenInputs& inputs);

// The task the page is asked to scroll to: the requested one when its column is this page, or,
// with no column named, when this page is both the current and the shown one; and only when it is
// among the page's rows (a list's older completed rows do not count).
[[nodiscard]] std::optional<domain::TaskId> scrollTarget(const TaskListTab& tab,
                                                         const TaskListTab& shownTab,
                                                         const TaskListScreenInputs& inputs);

// The task the page starts at: none while a scroll request is pending (a target not served yet),
// else the one remembered for the tab, unless the top fade is shown and it is the page's first
// row.
[[nodiscard]] std::optional<domain::TaskId> savedFirstVisibleTask(
    const TaskListTab& tab, const TaskListTab& shownTab, const TaskListScreenInputs& inputs,
    const std::optional<domain::TaskId>& scrolledTaskID, double listTopFade);

// What a row and a state view call. Each does nothing when the host gave no callback.
// Undefined (none) unless rows are being selected; then whether this one is.
[[nodiscard]] std::optional<bool> rowSelected(const TaskListScreenInputs& inputs,
                                              const std::string& taskID);
// While selecting it toggles the row's selection, else it opens the task.
void openRow(const TaskListScreenInputs& inputs, const std::string& taskID);
// The column's callback with the page's tab when given, else the screen's.
void toggleRowCompletion(const TaskListScreenInputs& inputs, const TaskListTab& tab,
                         const std::string& taskID);
void retry(const TaskListScreenInputs& inputs, const TaskListTab& tab);
// Support for a problem, from the task list's error.
void contactSupport(const TaskListScreenInputs& inputs);

}  // namespace quorla::ui::TaskListPageLogic
