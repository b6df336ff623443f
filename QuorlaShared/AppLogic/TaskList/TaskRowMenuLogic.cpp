/*
 * Builds the menu for each stage and turns the key of a chosen item back into a selection. build
 * and resolveSelection are a pair: a key written for a stage must be understood under that same
 * stage, so the two have to change together. canApply then tests a selection against the task, and
 * toggleAssignee works out the resulting assignees. Nothing here carries out a change; the
 * functions only return values.
 */
#include "AppLogic/TaskList/TaskRowMenuLogic.h"

#include <algorithm>
#include <map>

namespace quorla::app_logic::TaskRowMenuLogic {
namespace {

// The menus write these prefixes directly before an id and resolveSelection cuts them off by
// length, so "assignee:u1" gives back "u1" and an id may itself contain a colon.
constexpr std::string_view kAssigneeKeyPrefix = "assignee:";
constexpr std::string_view kListKeyPrefix = "list:";

using Selection = TaskRowMenuSelection;

std::string translated(const TranslateFunction& translate, std::string_view key) {
    return translate(key, {});
}

TaskRowMenuItem item(std::string key, std::string label, bool destructive = false) {
    return {.destructive = destructive, .key = std::move(key), .label = std::move(label)};
}

TaskRowMenu rootMenu(const TaskRowMenuTask& task, const TaskRowMenuContext& context) {
    const auto& translate = context.translate;
    TaskRowMenu menu{.items = {}, .title = task.title};
    // A recurring task gets no quick due items. canApply holds the same rule for selections, so
    // both must change together.
    if (!task.recurrence) {
        menu.items.push_back(item("due-today", translated(translate, "taskList.menu.dueToday")));
        menu.items.push_back(
            item("due-tomorrow", translated(translate, "taskList.menu.dueTomorrow")));
        if (!std::holds_alternative<domain::NoDue>(task.due)) {
            menu.items.push_back(
                item("clear-due", translated(translate, "taskList.menu.clearDue")));
        }
    }
    menu.items.push_back(item("assignees", translated(translate, "taskList.menu.assignees")));
    // The item is left out when the task's own list is the only one, because moveToListMenu
    // applies the same filter and would come out empty.
    const bool hasDestination =
        std::any_of(context.lists.begin(), context.lists.end(),
                    [&](const TaskRowMenuList& list) { return list.id != task.listId; });
    if (hasDestination) {
        menu.items.push_back(
            item("move-to-list", translated(translate, "taskList.menu.moveToList")));
    }
    menu.items.push_back(item("delete", translated(translate, "taskList.menu.delete"), true));
    return menu;
}

TaskRowMenu assigneesMenu(const TaskRowMenuTask& task, const TaskRowMenuContext& context) {
    const auto& translate = context.translate;
    TaskRowMenu menu{.items = {}, .title = translated(translate, "taskList.menu.assignees")};
    for (const auto& candidate : task.assigneeCandidates) {
        const std::string name =
            assigneeLabel(candidate.displayName, candidate.isCurrentUser, translate);
        // The key is the same for adding and removing; only the label differs. The direction is
        // decided later by toggleAssignee from the candidate's selected flag.
        menu.items.push_back(item(std::string(kAssigneeKeyPrefix) + candidate.id.value,
                                  translate(candidate.selected ? "taskList.menu.assigneeRemove"
                                                               : "taskList.menu.assigneeAdd",
                                            {{"name", name}})));
    }
    // The invitation appears only when the current user is the sole candidate. Its key lacks the
    // assignee prefix, so it cannot be mistaken for a user id.
    if (task.assigneeCandidates.size() == 1 && task.assigneeCandidates.front().isCurrentUser) {
        menu.items.push_back(item("invite-members",
                                  translated(translate, "workspaceSharing.createInvitationLabel")));
    }
    return menu;
}

TaskRowMenu moveToListMenu(const TaskRowMenuTask& task, const TaskRowMenuContext& context) {
    TaskRowMenu menu{.items = {},
                     .title = translated(context.translate, "taskList.menu.moveToListTitle")};
    for (const auto& list : context.lists) {
        if (list.id != task.listId) {
            menu.items.push_back(item(std::string(kListKeyPrefix) + list.id, list.name));
        }
    }
    return menu;
}

}  // namespace

std::string assigneeLabel(const std::optional<std::string>& displayName, bool isCurrentUser,
                          const TranslateFunction& translate) {
    // A display name that is present wins even for the current user, and an empty one is returned
    // as it is. The translated labels stand in only when there is none.
    if (displayName) {
        return *displayName;
    }
    return translated(translate, isCurrentUser ? "taskDetail.assigneeSelfLabel"
                                               : "taskDetail.assigneeUnnamedLabel");
}

TaskRowMenu build(TaskRowMenuStage stage, const TaskRowMenuTask& task,
                  const TaskRowMenuContext& context) {
    switch (stage) {
        case TaskRowMenuStage::root:
            return rootMenu(task, context);
        case TaskRowMenuStage::assignees:
            return assigneesMenu(task, context);
        case TaskRowMenuStage::moveToList:
            return moveToListMenu(task, context);
    }
    // A stage outside the enumeration shows the root menu, whereas resolveSelection returns none
    // for it.
    return rootMenu(task, context);
}

std::optional<TaskRowMenuSelection> resolveSelection(TaskRowMenuStage stage, std::string_view key) {
    switch (stage) {
        case TaskRowMenuStage::root: {
            // Built once on the first call. The keys are views of string literals, which live as
            // long as the program. They must match the keys in rootMenu. An entry resolves whether
            // or not the menu offered it: "clear-due" is found even for a task without a due.
            static const std::map<std::string_view, Selection, std::less<>> kRootSelections{
                {"due-today", {Selection::DueToday{}}},
                {"due-tomorrow", {Selection::DueTomorrow{}}},
                {"clear-due", {Selection::ClearDue{}}},
                {"assignees", {Selection::OpenAssignees{}}},
                {"move-to-list", {Selection::OpenMoveToList{}}},
                {"delete", {Selection::Delete{}}},
            };
            const auto found = kRootSelections.find(key);
            return found == kRootSelections.end() ? std::nullopt
                                                  : std::optional<Selection>(found->second);
        }
        case TaskRowMenuStage::assignees:
            if (key == "invite-members") {
                return Selection{Selection::InviteMembers{}};
            }
            // Only the prefix is checked. Whether the id belongs to a candidate comes out in
            // toggleAssignee, which returns none for an unknown one.
            if (key.starts_with(kAssigneeKeyPrefix)) {
                return Selection{
                    Selection::ToggleAssignee{std::string(key.substr(kAssigneeKeyPrefix.size()))}};
            }
            return std::nullopt;
        case TaskRowMenuStage::moveToList:
            if (key.starts_with(kListKeyPrefix)) {
                return Selection{
                    Selection::MoveToList{std::string(key.substr(kListKeyPrefix.size()))}};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The three due changes are refused for a recurring task; every other selection passes without a
// look at the task.
bool canApply(const TaskRowMenuSelection& selection, const TaskRowMenuTask& task) {
    const bool changesDue = std::holds_alternative<Selection::DueToday>(selection.value) ||
                            std::holds_alternative<Selection::DueTomorrow>(selection.value) ||
                            std::holds_alternative<Selection::ClearDue>(selection.value);
    return !changesDue || !task.recurrence;
}

// Returns the complete new list, not the difference. None means the user is no candidate, while an
// empty list means the last assignee was removed. With A and C selected out of A, B, C, toggling A
// gives C, and toggling B gives A, C, B, since a new assignee goes to the end.
std::optional<std::vector<domain::UserId>> toggleAssignee(
    const std::vector<TaskRowAssigneeCandidate>& candidates, std::string_view userId) {
    const auto found = std::find_if(
        candidates.begin(), candidates.end(),
        [&](const TaskRowAssigneeCandidate& candidate) { return candidate.id.value == userId; });
    if (found == candidates.end()) {
        return std::nullopt;
    }
    std::vector<domain::UserId> assignees;
    for (const auto& candidate : candidates) {
        if (candidate.selected) {
            assignees.push_back(candidate.id);
        }
    }
    if (found->selected) {
        std::erase(assignees, found->id);
    } else {
        assignees.push_back(found->id);
    }
    return assignees;
}

}  // namespace quorla::app_logic::TaskRowMenuLogic
