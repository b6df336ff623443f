// The task list's identifier catalogue: the task pages' columns and completed-task controls, the
// batch selection bar and the composer, with the builders of task, list and workspace-choice rows
// that the search results and the list manager use as well.
#pragma once

#include <string>
#include <string_view>

namespace quorla::ui::TaskListIdentifiers {

// Task pages, batch selection bar and composer.
inline constexpr std::string_view columns = "app-shell-task-list-tasks-columns";
inline constexpr std::string_view completedHeading = "app-shell-task-list-tasks-completed-heading";
inline constexpr std::string_view reopenAll = "app-shell-task-list-tasks-completed-reopen-all";
inline constexpr std::string_view reopenAllConfirm =
    "app-shell-task-list-tasks-completed-reopen-all-confirm";
inline constexpr std::string_view reopenAllCancel =
    "app-shell-task-list-tasks-completed-reopen-all-cancel";
inline constexpr std::string_view previousCompleted =
    "app-shell-task-list-tasks-list-previous-completed";
inline constexpr std::string_view previousCompletedLoading =
    "app-shell-task-list-tasks-list-previous-completed-loading";
inline constexpr std::string_view deleteConfirm = "app-shell-task-list-tasks-delete-confirm";
inline constexpr std::string_view selectionCount = "app-shell-task-list-screen-selection-count";
inline constexpr std::string_view selectionAssignees =
    "app-shell-task-list-screen-selection-assignees";
inline constexpr std::string_view selectionExit = "app-shell-task-list-screen-selection-exit";
inline constexpr std::string_view composerList = "app-shell-task-list-create-title-list";
inline constexpr std::string_view composerDue = "app-shell-task-list-create-title-due";
inline constexpr std::string_view composerChooseDate =
    "app-shell-task-list-create-title-due-choose-date";
inline constexpr std::string_view composerCalendar =
    "app-shell-task-list-create-title-due-calendar";
inline constexpr std::string_view composerCalendarDone =
    "app-shell-task-list-create-title-due-calendar-done";
inline constexpr std::string_view composerTime = "app-shell-task-list-create-title-due-time";
inline constexpr std::string_view composerClearDue = "app-shell-task-list-create-title-due-clear";
inline constexpr std::string_view composerAssignees = "app-shell-task-list-create-title-assignees";
inline constexpr std::string_view composerAssigneeAvatar =
    "app-shell-task-list-create-title-assignees-avatar";
inline constexpr std::string_view composerClearAssignees =
    "app-shell-task-list-create-title-assignees-clear";
inline constexpr std::string_view composerInviteMembers =
    "app-shell-task-list-create-title-assignees-invite-members";

// These encode their argument (the suffix behind it never).
[[nodiscard]] std::string taskRow(std::string_view taskID);
[[nodiscard]] std::string listRow(std::string_view listID);
[[nodiscard]] std::string workspaceChoice(std::string_view workspaceID);
[[nodiscard]] std::string swipeable(std::string_view taskID);
// The row's delete action ("delete" itself is a keyword).
[[nodiscard]] std::string deleteAction(std::string_view taskID);
[[nodiscard]] std::string composerListChoice(std::string_view listID);
[[nodiscard]] std::string composerAssignee(std::string_view userID);

// These append their argument as it is.
[[nodiscard]] std::string section(std::string_view sectionID);
[[nodiscard]] std::string menuItem(std::string_view actionID);
[[nodiscard]] std::string composerError(std::string_view base);
[[nodiscard]] std::string composerDueOption(std::string_view optionID);

}  // namespace quorla::ui::TaskListIdentifiers
