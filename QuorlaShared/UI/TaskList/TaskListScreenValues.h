// The plain values the task list's host builds for the screen: workspace and list choices, the
// Today page's sections, a list's page with its older completed tasks, and a row menu's entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "UI/Components/AppStateVariant.h"
#include "UI/TaskList/TaskListRow.h"
#include "UI/TaskList/TaskListRows.h"

namespace quorla::ui {

// One workspace of the workspace menu or one list tab.
struct TaskListChoice {
    // The workspace's or list's identifier.
    std::string id;
    std::string label;
    bool selected = false;

    bool operator==(const TaskListChoice&) const = default;
};

// One section of the Today page.
struct TaskListSectionData {
    std::string id;
    std::string heading;
    std::vector<TaskListRow> tasks;

    bool operator==(const TaskListSectionData&) const = default;
};

// A list's older completed tasks, behind the button at the end of its page. Equal when every
// field but the callbacks is (callbacks have no equality).
struct TaskListPreviousCompletedData {
    std::int64_t count = 0;
    bool expanded = false;
    // Their rows, once loaded.
    std::vector<TaskListRow> tasks;
    bool loading = false;
    bool failed = false;
    std::function<void()> onToggle;
    // A row of an older completed task came onto or left the screen.
    std::function<void(const std::string& taskID, bool visible)> onTaskVisibilityChange;
    std::function<void()> onRetry;

    bool operator==(const TaskListPreviousCompletedData& other) const {
        return count == other.count && expanded == other.expanded && tasks == other.tasks &&
               loading == other.loading && failed == other.failed;
    }
};

// Everything one list's page shows.
struct TaskListPageData {
    TaskListRows tasks;
    // When given, the whole page shows that state.
    std::optional<AppStateVariant> state;
    std::optional<TaskListPreviousCompletedData> previousCompleted;
    // Kept among the rows while their completion or reopening animates.
    std::unordered_set<domain::TaskId> retainedCompletionTaskIDs;
    // The host's own; the screen does not read it.
    bool rowMotionActive = false;

    bool operator==(const TaskListPageData&) const = default;
};

// The one row of a list's page that alone changed since the host's last inputs: taken out, made
// anew in its place, or put in. A page that finds nothing else changed shows it in place.
struct TaskListRowChange {
    enum class Kind { removed, changed, inserted };

    Kind kind = Kind::removed;
    domain::ListId listID;
    // Its place among the page's rows before the change; an inserted row's among those after it.
    std::size_t index = 0;

    bool operator==(const TaskListRowChange&) const = default;
};

// One entry of a row menu, or a submenu when it has children. Equal when every field but
// `perform` is.
struct TaskListMenuAction {
    // Also tells the entry's kind.
    std::string id;
    std::string label;
    bool destructive = false;
    std::vector<TaskListMenuAction> children;
    std::function<void()> perform;

    [[nodiscard]] bool isSubmenu() const { return !children.empty(); }

    bool operator==(const TaskListMenuAction& other) const {
        return id == other.id && label == other.label && destructive == other.destructive &&
               children == other.children;
    }
};

}  // namespace quorla::ui
