// What the task detail screen draws, built from the store's current state on every call.
#include <cstdint>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/TaskDetail/TaskDetailCreatorLogic.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::app_composition {

// Builds a new snapshot of the task detail from the held task, its comments and the ready account
// state, and changes nothing in the store. Without a task or a ready state there is no snapshot.
// Comment authors, assignees and the creator are all named through one local helper, so a person
// reads the same in each place. Subtasks are filtered and then ordered before they are added.
std::optional<app_logic::TaskDetailViewData> TaskDetailStore::viewData(
    const MemberName& memberName) const {
    const auto* readyState = ready();
    if (!task_ || readyState == nullptr) {
        return std::nullopt;
    }
    const domain::Task& task = *task_;
    const domain::UserId& signedInUser = readyState->user.id;
    const domain::Workspace& workspace = readyState->workspace;
    // Turns an optional user into the arguments of memberName: the id, the profile name, whether
    // it is the signed-in user, and whether the membership is absent. A signed-in user "u1"
    // without a membership gives ("u1", none, true, true); no user at all gives two empty values
    // and two false flags.
    const auto label = [&](const std::optional<domain::UserId>& userID) {
        if (!userID) {
            return memberName(std::nullopt, std::nullopt, false, false);
        }
        const domain::Membership* membership = domain::findMembership(workspace, *userID);
        return memberName(userID->value,
                          membership != nullptr ? membership->profile.displayName : std::nullopt,
                          *userID == signedInUser, membership == nullptr);
    };

    app_logic::TaskDetailViewData data{
        .id = task.id.value,
        .title = task.title.value,
        .completed = task.status == domain::TaskStatus::completed,
        .pinned = task.pinnedAt.has_value(),
        .message = task.note ? task.note->value : std::string(),
    };

    // Subtasks listed in departingSubtaskIDs_ are still part of the task but are not drawn. They
    // are dropped before ordering, so displayOrdered works on the visible ones alone.
    std::vector<domain::Subtask> shown;
    for (const domain::Subtask& subtask : task.subtasks) {
        if (!departingSubtaskIDs_.contains(subtask.id)) {
            shown.push_back(subtask);
        }
    }
    for (const domain::Subtask& subtask :
         app_logic::SubtaskActionLogic::displayOrdered(std::move(shown))) {
        data.subtasks.push_back(
            {.id = subtask.id.value, .text = subtask.text.value, .completed = subtask.completed});
    }

    // Absent comments leave the list empty, so the snapshot does not tell them apart from a
    // present list without entries.
    if (comments_) {
        for (const domain::Comment& comment : comments_->comments) {
            data.comments.push_back({
                .id = comment.id.value,
                .authorLabel = label(comment.authorUserId),
                .isOwn = comment.authorUserId == signedInUser,
                .text = comment.text.value,
                .createdAt = comment.createdAt,
            });
        }
    }

    for (const domain::TaskAttachment& attachment : task.attachments) {
        // The domain keeps byte sizes whole and far inside the exact range of a double.
        data.attachments.push_back({.id = attachment.id.value,
                                    .fileName = attachment.fileName.value,
                                    .mimeType = attachment.mimeType.value,
                                    .byteSize = static_cast<std::int64_t>(attachment.byteSize)});
    }

    for (const domain::Membership& membership : workspace.memberships) {
        data.assigneeCandidates.push_back({.id = membership.userId.value,
                                           .displayName = label(membership.userId),
                                           .isCurrentMember = true});
    }
    // Assignees who are no members of the workspace are appended as candidates too, so a current
    // assignment stays visible in the choice. Members a and b with assignees b and c give the
    // candidates a, b and c, with c marked as not current, and the labels of b and c.
    for (const domain::UserId& assignee : task.assigneeUserIds) {
        if (domain::findMembership(workspace, assignee) == nullptr) {
            data.assigneeCandidates.push_back(
                {.id = assignee.value, .displayName = label(assignee), .isCurrentMember = false});
        }
        data.assigneeLabels.push_back(label(assignee));
    }

    // Whether the creator is shown depends on the task's id alone; otherwise createdByLabel keeps
    // its default.
    if (app_logic::TaskDetailCreatorLogic::showsCreator(task.id)) {
        data.createdByLabel = label(task.createdByUserId);
    }
    return data;
}

}  // namespace quorla::app_composition
