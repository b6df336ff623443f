// The sheets the task list host presents over its screen: the batch assignee sheet, and the
// invitation a sheet asks for, which opens only once that sheet is gone.
#include <utility>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/Root/TaskList/RootTaskListStoreTask.h"
#include "UI/TaskList/TaskListCopy.h"

namespace quorla::app {

// Gives one entry per membership, in the workspace's order, and none without a ready state.
// `updateBatchAssigneeModel` compares this list as a whole, so a changed name, order or avatar
// counts as a change there.
std::vector<ui::BatchAssigneeSelectionMember> RootTaskListHost::assigneeMembers() const {
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    if (ready == nullptr) {
        return {};
    }
    const app_logic::TranslateFunction copy = ui::taskListTranslate(locale_);
    std::vector<ui::BatchAssigneeSelectionMember> members;
    for (const domain::Membership& membership : ready->workspace.memberships) {
        members.push_back(
            {.id = membership.userId,
             .displayName = app_logic::TaskRowMenuLogic::assigneeLabel(
                 membership.profile.displayName, membership.userId == ready->user.id, copy),
             .avatar = avatar(membership)});
    }
    return members;
}

ui::BatchAssigneeSelectionScreenModel::Arguments RootTaskListHost::batchAssigneeArguments() {
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    return {
        .tasks = batchAssigneeTasks_.value_or(std::vector<app_logic::BatchAssigneeSelectionTask>{}),
        .members = assigneeMembers(),
        .currentUserID = ready != nullptr ? std::optional(ready->user.id) : std::nullopt,
        .onInviteMembers =
            [self = QPointer(this)] {
                // The sheet is still up here, so the wish is only noted;
                // `batchAssigneeSheetDismissed` acts on it through `runRequestedInvitation`.
                if (self) {
                    self->setInvitationRequested(true);
                }
            },
        .onClose =
            [store = QPointer(stores_.taskList)](
                std::vector<app_logic::BatchAssigneeSelectionResult> results) {
                // The results move into the operation because it starts only in a later loop turn,
                // when this callback has returned.
                startOnStore(store,
                             [results = std::move(results)](app_composition::TaskListStore& held) {
                                 return held.applyBatchAssignees(results);
                             });
            },
    };
}

QObject* RootTaskListHost::makeBatchAssigneeModel(QObject* owner) {
    if (!batchAssigneeTasks_) {
        return nullptr;
    }
    auto* model = new ui::BatchAssigneeSelectionScreenModel(owner);
    ui::BatchAssigneeSelectionScreenModel::Arguments arguments = batchAssigneeArguments();
    // Copied before the arguments are moved away below; this is what the next update compares
    // with.
    batchModelMembers_ = arguments.members;
    model->setArguments(std::move(arguments));
    batchModel_ = model;
    return model;
}

void RootTaskListHost::updateBatchAssigneeModel() {
    if (!batchModel_) {
        return;
    }
    ui::BatchAssigneeSelectionScreenModel::Arguments arguments = batchAssigneeArguments();
    // The members alone decide whether the open model gets new arguments; with equal members it is
    // left untouched.
    if (arguments.members == batchModelMembers_) {
        return;
    }
    batchModelMembers_ = arguments.members;
    batchModel_->setArguments(std::move(arguments));
}

// Only closing has an effect: `true` does nothing, since the sheet's presence follows from
// `batchAssigneeTasks_` being set.
void RootTaskListHost::setBatchAssigneesPresented(bool presented) {
    if (!presented && batchAssigneeTasks_) {
        setBatchAssigneeTasks(std::nullopt);
    }
}

// The model is let go first, so that a later `updateBatchAssigneeModel` finds none. The invitation
// comes last, with the sheet's state already cleared.
void RootTaskListHost::batchAssigneeSheetDismissed() {
    batchModel_.clear();
    if (batchAssigneeTasks_) {
        setBatchAssigneeTasks(std::nullopt);
    }
    runRequestedInvitation();
}

void RootTaskListHost::runRequestedInvitation() {
    if (!invitationRequested_) {
        return;
    }
    // Lowered before the call, so one request opens one invitation even if the callback leads back
    // here.
    setInvitationRequested(false);
    if (inputs_.onInviteMembers) {
        inputs_.onInviteMembers();
    }
}

}  // namespace quorla::app
