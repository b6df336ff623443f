/*
 * Decides by one short-circuit chain whose order matters: the count is checked before `front()`,
 * which is undefined on an empty list, and the user ID before it is dereferenced.
 */
#include "UI/TaskDetail/TaskDetailAssigneeEditorLogic.h"

namespace quorla::ui::TaskDetailAssigneeEditorLogic {

bool showsInviteRow(const std::vector<app_logic::TaskDetailAssigneeCandidate>& candidates,
                    const std::optional<std::string>& currentUserID, bool hasInvite) {
    return hasInvite && candidates.size() == 1 && currentUserID.has_value() &&
           candidates.front().id == *currentUserID;
}

}  // namespace quorla::ui::TaskDetailAssigneeEditorLogic
