/*
 * Derives what the option row shows from the metadata, the suggestions and the locale, and keeps
 * no state of its own, so equal inputs give equal results. The due chip, the due menu and its
 * clearing entry share one rule: a due label from the metadata counts first, then the first
 * suggestion once it is selected. Menu entries carry their action as a value that the model
 * carries out later; no callback is called here. The popover's height follows from its entry
 * count, which has to match the rows the view draws.
 */
#include "UI/TaskList/TaskListComposerOptionLogic.h"

#include <algorithm>
#include <iterator>

#include "DesignTokens/DesignTokens.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui::TaskListComposerOptionLogic {
namespace {

namespace Composer = l10n::AppShell::TaskList::Composer;
using app_logic::ComposerQuickDueDay;

struct QuickDueLook {
    std::string text;
    // Points at a string literal, so it stays valid after the look is gone.
    const char* symbol;
};

QuickDueLook quickDueLook(ComposerQuickDueDay day, l10n::AppLocale locale) {
    switch (day) {
        case ComposerQuickDueDay::today:
            return {Composer::today(locale), "sun.max"};
        case ComposerQuickDueDay::tomorrow:
            return {Composer::tomorrow(locale), "sunrise"};
        case ComposerQuickDueDay::nextMonday:
            return {Composer::nextMonday(locale), "calendar.badge.clock"};
    }
    // Reached only by a value outside the three cases above. Leaving out a `default` lets the
    // compiler warn when a new day has no look yet.
    return {Composer::today(locale), "sun.max"};
}

}  // namespace

std::optional<TaskListChoice> selectedList(const TaskListComposerMetadata& metadata) {
    // The first selected list wins if several are marked. The result is a copy, so it does not
    // depend on the metadata living on.
    const auto found = std::ranges::find_if(metadata.lists, &TaskListChoice::selected);
    return found != metadata.lists.end() ? std::optional(*found) : std::nullopt;
}

const TaskListComposerSuggestion* firstSuggestion(
    const std::vector<TaskListComposerSuggestion>& suggestions) {
    // The pointer reaches into the caller's vector and is good only until that vector changes or
    // goes away.
    return suggestions.empty() ? nullptr : &suggestions.front();
}

std::string dueChipTitle(const TaskListComposerMetadata& metadata,
                         const std::vector<TaskListComposerSuggestion>& suggestions,
                         l10n::AppLocale locale) {
    // A due label set by the owner beats an applied suggestion: with "Fri" here and a selected
    // suggestion "Tomorrow", the chip reads "Fri".
    if (metadata.dueLabel) {
        return *metadata.dueLabel;
    }
    if (const TaskListComposerSuggestion* first = firstSuggestion(suggestions);
        first != nullptr && first->selected) {
        return first->label;
    }
    return Composer::dueLabel(locale);
}

bool hasDue(const TaskListComposerMetadata& metadata,
            const std::vector<TaskListComposerSuggestion>& suggestions) {
    const TaskListComposerSuggestion* first = firstSuggestion(suggestions);
    // True in exactly the cases where `dueChipTitle` does not fall back to the plain due label;
    // change the two together.
    return metadata.dueLabel.has_value() || (first != nullptr && first->selected);
}

std::vector<TaskListComposerAssignee> selectedAssignees(const TaskListComposerMetadata& metadata) {
    std::vector<TaskListComposerAssignee> selected;
    std::ranges::copy_if(metadata.assignees, std::back_inserter(selected),
                         &TaskListComposerAssignee::selected);
    return selected;
}

std::vector<std::string> selectedNames(const TaskListComposerMetadata& metadata) {
    std::vector<std::string> names;
    for (const TaskListComposerAssignee& assignee : metadata.assignees) {
        if (assignee.selected) {
            names.push_back(assignee.name);
        }
    }
    return names;
}

std::string joinedNames(const TaskListComposerMetadata& metadata) {
    std::string joined;
    for (const std::string& name : selectedNames(metadata)) {
        // The separator depends on the text so far, not on the position: "Ana" and "Bo" give "Ana,
        // Bo", while an empty first name adds no leading comma.
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += name;
    }
    return joined;
}

bool offersInviteMembers(const TaskListComposerMetadata& metadata) {
    // Inviting is offered only when the current user is the sole member. The size test comes first
    // because `front()` needs an element, and the id is tested before it is read.
    return metadata.assignees.size() == 1 && metadata.currentUserID.has_value() &&
           metadata.assignees.front().userID == *metadata.currentUserID &&
           metadata.onInviteMembers.has_value();
}

std::vector<DueMenuEntry> dueMenuEntries(const TaskListComposerMetadata& metadata,
                                         const std::vector<TaskListComposerSuggestion>& suggestions,
                                         l10n::AppLocale locale) {
    std::vector<DueMenuEntry> entries;
    // A suggestion is offered only until it is applied. Without quick days or a due label, the
    // menu is suggestion and choose date before the tap, then choose date and clear after it.
    if (const TaskListComposerSuggestion* first = firstSuggestion(suggestions);
        first != nullptr && !first->selected) {
        entries.push_back({.identifier = std::string(AppShellIdentifiers::taskListQuickDue),
                           .text = first->label,
                           .symbol = "sparkles",
                           .hint = {},
                           .action = ApplySuggestion{},
                           .accessibilityLabel = first->accessibilityLabel});
    }
    for (const app_logic::ComposerQuickDueOption& option : metadata.dueOptions) {
        QuickDueLook look = quickDueLook(option.day, locale);
        entries.push_back(
            {.identifier = TaskListIdentifiers::composerDueOption(domain::toRawValue(option.day)),
             .text = std::move(look.text),
             .symbol = look.symbol,
             .hint = option.accessibilityWhen,
             .action = SelectQuickDue{option.day},
             .accessibilityLabel = std::nullopt});
    }
    // Added without a condition, so the menu is never empty.
    entries.push_back({.identifier = std::string(TaskListIdentifiers::composerChooseDate),
                       .text = Composer::chooseDate(locale),
                       .symbol = "calendar",
                       .hint = {},
                       .action = ChooseDate{},
                       .accessibilityLabel = std::nullopt});
    if (hasDue(metadata, suggestions)) {
        entries.push_back({.identifier = std::string(TaskListIdentifiers::composerClearDue),
                           .text = l10n::AppShell::TaskDetail::clearDueLabel(locale),
                           .symbol = "xmark",
                           .hint = {},
                           .action = ClearDue{},
                           .accessibilityLabel = std::nullopt});
    }
    return entries;
}

int assigneePopoverEntryCount(const TaskListComposerMetadata& metadata) {
    const bool clears =
        std::ranges::any_of(metadata.assignees, &TaskListComposerAssignee::selected);
    // A sole member who is the current user, is selected and can invite gives 1 + 1 + 1 = 3
    // entries.
    return static_cast<int>(metadata.assignees.size()) + (offersInviteMembers(metadata) ? 1 : 0) +
           (clears ? 1 : 0);
}

double assigneePopoverHeight(int entryCount) {
    namespace Spacing = design_tokens::Spacing;
    // Three entries take three rows, two small gaps between them and a medium margin at both ends.
    // The `max` keeps zero entries from counting as minus one gap, which leaves just the margins.
    const double height = entryCount * kAssigneePopoverRowHeight +
                          std::max(entryCount - 1, 0) * Spacing::small + 2 * Spacing::medium;
    return std::min(height, kAssigneePopoverMaximumHeight);
}

}  // namespace quorla::ui::TaskListComposerOptionLogic
