// What the task list's host hands the new-task composer: its options and their callbacks, the
// members it may assign and the due suggestions drawn from the typed text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "AppLogic/TaskList/ComposerDue.h"
#include "Domain/Core/Identifiers.h"
#include "UI/TaskList/TaskListAvatarData.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::ui {

// One member offered in the composer's assignee picker.
struct TaskListComposerAssignee {
    domain::UserId userID;
    std::string name;
    TaskListAvatarData avatar;
    bool selected = false;

    [[nodiscard]] const std::string& id() const { return userID.value; }

    bool operator==(const TaskListComposerAssignee&) const = default;
};

// The composer's options, filled from the task list store; the composer only calls the
// callbacks. Equal when every field but the callbacks is.
struct TaskListComposerMetadata {
    bool isExpanded = false;
    std::vector<TaskListChoice> lists;
    std::function<void(const std::string& listID)> onSelectList;
    // None when the new task has no due.
    std::optional<std::string> dueLabel;
    std::optional<std::string> dueAccessibilityLabel;
    std::vector<app_logic::ComposerQuickDueOption> dueOptions;
    // None: the calendar sheet has no editor.
    std::optional<app_logic::TaskScheduleFormFields> scheduleFields;
    // "HH:mm", most recent first.
    std::vector<std::string> timeHistory;
    std::optional<app_logic::TaskScheduleDay> today;
    std::vector<TaskListComposerAssignee> assignees;
    std::optional<domain::UserId> currentUserID;
    std::function<void(app_logic::ComposerQuickDueDay)> onSelectDue;
    std::function<void(const app_logic::TaskScheduleDay&)> onSelectDay;
    std::function<void(const app_logic::TaskScheduleFormFields&)> onSelectSchedule;
    std::function<void()> onClearDue;
    std::function<void(const std::string& userID)> onToggleAssignee;
    std::function<void()> onClearAssignees;
    // None when inviting is not offered.
    std::optional<std::function<void()>> onInviteMembers;

    bool operator==(const TaskListComposerMetadata& other) const {
        return isExpanded == other.isExpanded && lists == other.lists &&
               dueLabel == other.dueLabel && dueAccessibilityLabel == other.dueAccessibilityLabel &&
               dueOptions == other.dueOptions && scheduleFields == other.scheduleFields &&
               timeHistory == other.timeHistory && today == other.today &&
               assignees == other.assignees && currentUserID == other.currentUserID &&
               onInviteMembers.has_value() == other.onInviteMembers.has_value();
    }
};

// A due suggestion drawn from the typed text; the composer reads only the first. Equal when
// every field but `onTap` is.
struct TaskListComposerSuggestion {
    std::string id;
    // As the due menu and the due chip show it.
    std::string label;
    std::string accessibilityLabel;
    // Already the new task's due.
    bool selected = false;
    std::function<void()> onTap;

    bool operator==(const TaskListComposerSuggestion& other) const {
        return id == other.id && label == other.label &&
               accessibilityLabel == other.accessibilityLabel && selected == other.selected;
    }
};

}  // namespace quorla::ui
