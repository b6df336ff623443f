// What the composer's option row shows, derived from the owner's options and due suggestions at
// every update: the list, due and assignee chips, the due menu's entries and the assignee
// popover's height. Pure; the texts are the catalogs' in the given locale.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/TaskList/ComposerDue.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskList/TaskListComposerValues.h"

namespace quorla::ui::TaskListComposerOptionLogic {

inline constexpr double kCreatingOpacity = 0.52;
inline constexpr double kListTitleMaximumWidth = 92;
inline constexpr double kAssigneePopoverWidth = 320;
inline constexpr double kAssigneePopoverRowHeight = 44;
inline constexpr double kAssigneePopoverMaximumHeight = 800;

// The first list marked selected; none without one.
[[nodiscard]] std::optional<TaskListChoice> selectedList(const TaskListComposerMetadata& metadata);
// Only the first suggestion counts.
[[nodiscard]] const TaskListComposerSuggestion* firstSuggestion(
    const std::vector<TaskListComposerSuggestion>& suggestions);
// The owner's due label, else a selected first suggestion's label, else "Due".
[[nodiscard]] std::string dueChipTitle(const TaskListComposerMetadata& metadata,
                                       const std::vector<TaskListComposerSuggestion>& suggestions,
                                       l10n::AppLocale locale);
[[nodiscard]] bool hasDue(const TaskListComposerMetadata& metadata,
                          const std::vector<TaskListComposerSuggestion>& suggestions);
// In the owner's order.
[[nodiscard]] std::vector<TaskListComposerAssignee> selectedAssignees(
    const TaskListComposerMetadata& metadata);
[[nodiscard]] std::vector<std::string> selectedNames(const TaskListComposerMetadata& metadata);
// `selectedNames` joined by ", ".
[[nodiscard]] std::string joinedNames(const TaskListComposerMetadata& metadata);
// The only member is the signed-in user and the owner offers inviting.
[[nodiscard]] bool offersInviteMembers(const TaskListComposerMetadata& metadata);

// What a due menu entry does.
struct ApplySuggestion {
    bool operator==(const ApplySuggestion&) const = default;
};
struct SelectQuickDue {
    app_logic::ComposerQuickDueDay day;

    bool operator==(const SelectQuickDue&) const = default;
};
// Suspends the keyboard, then opens the due sheet.
struct ChooseDate {
    bool operator==(const ChooseDate&) const = default;
};
struct ClearDue {
    bool operator==(const ClearDue&) const = default;
};
using DueMenuAction = std::variant<ApplySuggestion, SelectQuickDue, ChooseDate, ClearDue>;

struct DueMenuEntry {
    std::string identifier;
    std::string text;
    // A symbol image's name.
    std::string symbol;
    // Read after the text; empty for none.
    std::string hint;
    DueMenuAction action;
    // Read instead of the text; none reads the text.
    std::optional<std::string> accessibilityLabel;

    bool operator==(const DueMenuEntry&) const = default;
};

// In order: the first suggestion while it is not applied, the quick choices, choosing a date,
// and clearing while there is a due.
[[nodiscard]] std::vector<DueMenuEntry> dueMenuEntries(
    const TaskListComposerMetadata& metadata,
    const std::vector<TaskListComposerSuggestion>& suggestions, l10n::AppLocale locale);

// The members, the invitation while offered and clearing while anyone is chosen.
[[nodiscard]] int assigneePopoverEntryCount(const TaskListComposerMetadata& metadata);
// 44 for each entry, 8 between two, 12 above and below, at most 800.
[[nodiscard]] double assigneePopoverHeight(int entryCount);

}  // namespace quorla::ui::TaskListComposerOptionLogic
