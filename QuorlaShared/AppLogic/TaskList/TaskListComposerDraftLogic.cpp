// The draft part of TaskListComposerLogic: the submit check, title validation, assignees and the
// state after a creation.
#include "AppLogic/TaskList/TaskListComposerLogic.h"

#include <algorithm>
#include <unordered_set>

#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Text/NameText.h"

namespace quorla::app_logic::TaskListComposerLogic {
namespace {

// Keeps the first occurrence of each id in its place, since insert reports true only for an id not
// seen before: b, a, b becomes b, a.
std::vector<domain::UserId> withoutRepeats(const std::vector<domain::UserId>& userIds) {
    std::unordered_set<domain::UserId> seen;
    std::vector<domain::UserId> unique;
    for (const domain::UserId& userId : userIds) {
        if (seen.insert(userId).second) {
            unique.push_back(userId);
        }
    }
    return unique;
}

}  // namespace

// Text made of nothing but whitespace counts as empty too.
bool isEmptyForSubmit(std::string_view text) {
    return domain::trimWhitespace(text).empty();
}

std::expected<std::string, domain::DomainError> validateTitle(std::string_view title) {
    // The same limits as the task detail's title: 1 to 200 scalars.
    if (const auto issue = TaskDetailAutosaveLogic::titleIssue(title)) {
        return std::unexpected(domain::DomainError{*issue == TaskDetailTitleIssue::required
                                                       ? domain::kTaskTitleRequired
                                                       : domain::kTaskTitleTooLong});
    }
    // The title is returned exactly as it was passed in; nothing is trimmed here.
    return std::string(title);
}

ComposerDueState setAssignees(ComposerDueState state,
                              const std::vector<domain::UserId>& assigneeUserIds) {
    state.assigneeUserIds = withoutRepeats(assigneeUserIds);
    return state;
}

ComposerDueState toggleAssignee(ComposerDueState state, const domain::UserId& userId) {
    if (std::ranges::find(state.assigneeUserIds, userId) != state.assigneeUserIds.end()) {
        // Removes every copy of the id, so a state that held it twice still ends up without it.
        std::erase(state.assigneeUserIds, userId);
    } else {
        state.assigneeUserIds.push_back(userId);
    }
    // Also drops repeats of other ids that the incoming state may have carried; a newly added
    // assignee stays last.
    state.assigneeUserIds = withoutRepeats(state.assigneeUserIds);
    return state;
}

// Only the focus survives. Text, applied suggestion, selected due and assignees are not named in
// the initializer and so fall back to their defaults, ready for the next task.
ComposerDueState didCreate(const ComposerDueState& state) {
    return ComposerDueState{.isFocused = state.isFocused};
}

}  // namespace quorla::app_logic::TaskListComposerLogic
