/*
 * Keeps the task list store in step with the signed-in account and a few settings while it is
 * being observed. A change signal queues a task through armReaction; runReaction drops it if
 * observation has since stopped or restarted, otherwise does the work and arms the same reaction
 * again. Account changes go to syncAccountState, which either updates workspaces, composer,
 * queries and comment counts for a ready account or tears that state down. Subscriptions are
 * paired with the user or workspace IDs they were opened for, and those IDs decide whether one is
 * kept or replaced.
 */
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "AppLogic/TaskList/TaskListSelectionLogic.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Calling this while already observing does nothing, so reactions are not armed twice. The account
// is synced once directly, because the reactions only report later changes.
void TaskListStore::start() {
    if (observing_) {
        return;
    }
    observing_ = true;
    // A new number separates this run from earlier ones. If a reaction was armed under 1, stop()
    // makes it 2 and the next start() 3, so the old task is dropped although observing_ is true
    // again.
    ++observationGeneration_;
    armReaction(Reaction::timeZone);
    if (observing_) {
        armReaction(Reaction::commentCounts);
    }
    if (observing_) {
        armReaction(Reaction::completedTaskSetting);
    }
    syncAccountState();
    // The sync emits change signals, and a listener may call stop() from one of them. Testing
    // again keeps a stopped store from arming the reaction.
    if (observing_) {
        armReaction(Reaction::account);
    }
}

void TaskListStore::stop() {
    cancelReopenAll();
    endBatchSelection();
    // Cleared before the subscriptions are torn down, so a listener that triggers a sync during
    // the signals below cannot reopen them: observeWorkspaces and syncCommentCounts both refuse to
    // start when this is false.
    observing_ = false;
    stopWorkspaces();
    stopListPages();
    stopCommentCounts();
    replace(completingTodayTasks_,
            std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>{},
            &TaskListStore::completingTodayTasksChanged);
    replace(completingListTasks_, std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>{},
            &TaskListStore::completingListTasksChanged);
    // Reaction tasks already queued carry the old number, and runReaction discards them even if
    // start() is called before they run.
    ++observationGeneration_;
    ++queryGeneration_;
    if (todaySubscription_) {
        todaySubscription_->unsubscribe();
        todaySubscription_.reset();
    }
}

// Connects one reaction to its source. The callback holds the generation current at arming time,
// not the one current when it fires, which is what lets runReaction recognise stale work.
void TaskListStore::armReaction(Reaction reaction) {
    // The work runs as a new task on a later turn of the loop, never inside the change that fired
    // it.
    auto onChange = [store = QPointer(this), reaction, generation = observationGeneration_] {
        // The store may be destroyed before the queued task runs; the QPointer is then null and
        // the task ends without touching it.
        runtime::spawn([store, reaction, generation]() -> QCoro::Task<void> {
            if (store) {
                store->runReaction(reaction, generation);
            }
            co_return;
        });
    };
    switch (reaction) {
        case Reaction::timeZone:
            runtime::observeNextChange(displayTimeZone_,
                                       &DisplayTimeZoneStore::refreshGenerationChanged, this,
                                       std::move(onChange));
            break;
        case Reaction::commentCounts:
            commentCountsEnabled_.subscribe(this, std::move(onChange));
            break;
        case Reaction::completedTaskSetting:
            completedTaskVisibility_.subscribe(this, std::move(onChange));
            break;
        case Reaction::account:
            runtime::observeNextChange(accountData_, &AccountDataStore::stateChanged, this,
                                       std::move(onChange));
            break;
    }
}

void TaskListStore::runReaction(Reaction reaction, std::uint64_t generation) {
    if (!observing_ || observationGeneration_ != generation) {
        return;
    }
    switch (reaction) {
        case Reaction::timeZone:
            refreshTodayQuery();
            break;
        case Reaction::commentCounts:
            // Without a ready account there is no workspace to count for. The account reaction
            // calls syncCommentCounts itself once the state becomes ready.
            if (const auto* state = ready()) {
                syncCommentCounts(*state);
            }
            break;
        case Reaction::completedTaskSetting:
            refreshClock();
            break;
        case Reaction::account:
            syncAccountState();
            break;
    }
    // The work above can lead to stop(), so the flag is read again. Without this step the store
    // would handle one change and then go deaf to that source.
    if (observing_) {
        armReaction(reaction);
    }
}

// Brings the store in line with the current local account state. A ready state is reconciled step
// by step and returns early; any other state falls through to the teardown below.
void TaskListStore::syncAccountState() {
    // A pending reopen belongs to one user, workspace and list. It is checked before anything else
    // changes, and is also cancelled when no account is ready.
    if (reopenAllScope_ && !isReopenAllScopeCurrent(*reopenAllScope_)) {
        cancelReopenAll();
    }
    const auto& local = accountData_->state().local.value;
    const auto* state = std::get_if<local_db::LocalReadyTaskListState>(&local);
    write(tasksArriving_, state != nullptr && state->tasksArriving,
          &TaskListStore::tellListPagesChanged);
    if (state != nullptr) {
        observeWorkspaces(*state);
        const auto& memberOf = state->user.workspaceIds;
        if (!requestedWorkspaceID_) {
            write(requestedWorkspaceID_, std::optional(state->workspace.id),
                  &TaskListStore::requestedWorkspaceIDChanged);
        } else if (std::ranges::find(memberOf, *requestedWorkspaceID_) == memberOf.end()) {
            write(requestedWorkspaceID_, std::optional(state->workspace.id),
                  &TaskListStore::requestedWorkspaceIDChanged);
            // A List route names a list in the workspace just lost, so it is swapped for the first
            // list. Other routes do not depend on a particular list and stay.
            if (std::holds_alternative<app_logic::TaskListRoute::List>(selection_)) {
                write(selection_, Selection{app_logic::TaskListRoute::FirstList{}},
                      &TaskListStore::selectionChanged);
            }
        }
        reconcileComposer(*state);
        // The teardown below empties visibility_, so the first ready sync after it goes through
        // refreshClock, as does a changed completed-task setting.
        if (!visibility_ || *visibility_ != completedTaskVisibility_.read()) {
            refreshClock();
        } else {
            refreshTodayQuery();
        }
        reconcileListPages(*state);
        syncComposerTab();
        syncCommentCounts(*state);
        return;
    }
    endBatchSelection();
    // While the state is merely loading, the known workspaces stay, so the list does not empty
    // during a reload. Any other state that is not ready clears them.
    if (!std::holds_alternative<local_db::LocalInitialTaskListState::Loading>(local)) {
        stopWorkspaces();
    }
    // Only the assignees and the schedule draft are dropped here; the rest of the draft is carried
    // over.
    auto draft = composerDraft_;
    draft.state = app_logic::TaskListComposerLogic::setAssignees(std::move(draft.state), {});
    draft.scheduleDraft.reset();
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
    // With these IDs empty, the next ready state counts as a change of account in
    // reconcileComposer, even for the same user and workspace.
    composerWorkspaceID_.reset();
    composerUserID_.reset();
    writeTasks({});
    stopListPages();
    stopCommentCounts();
    // Advanced before unsubscribing, so work begun under the earlier number can be told apart from
    // later work.
    ++queryGeneration_;
    if (todaySubscription_) {
        todaySubscription_->unsubscribe();
        todaySubscription_.reset();
    }
    queryWorkspaceID_.reset();
    queryBoundary_.reset();
    queryTimeZone_.reset();
    write(todayQueryState_,
          app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Loading{}},
          &TaskListStore::todayQueryStateChanged);
    visibility_.reset();
    completedBoundary_.reset();
}

// Makes the comment count subscription match the setting, user and workspace. It can be called on
// every sync, since a matching subscription is left running.
void TaskListStore::syncCommentCounts(const local_db::LocalReadyTaskListState& ready) {
    if (!observing_ || !commentCountsEnabled_.read()) {
        stopCommentCounts();
        return;
    }
    if (commentCountsWorkspaceID_ == ready.workspace.id && commentCountsUserID_ == ready.user.id) {
        return;
    }
    // Clears the old counts first, so those of the previous workspace or user do not remain while
    // the new query starts or if none is available.
    stopCommentCounts();
    auto query = observeTaskCommentCounts_();
    if (!query) {
        return;
    }
    // Recorded only once a query exists. If none was returned, the IDs stay empty and the next
    // sync tries again instead of returning early.
    commentCountsWorkspaceID_ = ready.workspace.id;
    commentCountsUserID_ = ready.user.id;
    commentCountsSubscription_ = TaskListCommentCountsSubscription::start(
        std::move(*query),
        [store = QPointer(this)](std::unordered_map<domain::TaskId, std::int64_t> counts) {
            if (store) {
                store->receiveCommentCounts(std::move(counts));
            }
        },
        {}, &clock_);
}

void TaskListStore::stopCommentCounts() {
    if (commentCountsSubscription_) {
        commentCountsSubscription_->cancel();
        commentCountsSubscription_.reset();
    }
    commentCountsWorkspaceID_.reset();
    commentCountsUserID_.reset();
    write(commentCounts_, std::unordered_map<domain::TaskId, std::int64_t>{},
          &TaskListStore::commentCountsChanged);
}

void TaskListStore::receiveCommentCounts(std::unordered_map<domain::TaskId, std::int64_t> counts) {
    write(commentCounts_, std::move(counts), &TaskListStore::commentCountsChanged);
}

// For the same user, a live subscription is reloaded rather than replaced, which keeps the
// workspaces on screen. A subscription that is no longer active, or a different user, leads to a
// full restart.
void TaskListStore::observeWorkspaces(const local_db::LocalReadyTaskListState& ready) {
    if (!observing_) {
        return;
    }
    if (workspacesUserID_ == ready.user.id && workspacesSubscription_) {
        if (workspacesSubscription_->active()) {
            workspacesSubscription_->reload();
            return;
        }
    }
    stopWorkspaces();
    // The screen has the current workspace at once; the query brings the others.
    write(workspaces_, std::vector<domain::Workspace>{ready.workspace},
          &TaskListStore::workspacesChanged);
    auto query = accountData_->controller()->observeWorkspaces();
    if (!query) {
        return;
    }
    // Set before the subscription starts, because receiveWorkspaces rejects results whose user
    // does not match this field.
    workspacesUserID_ = ready.user.id;
    workspacesSubscription_ = TaskListWorkspacesSubscription::start(
        std::move(*query), [store = QPointer(this),
                            userID = ready.user.id](std::vector<domain::Workspace> workspaces) {
            if (store) {
                store->receiveWorkspaces(std::move(workspaces), userID);
            }
        });
}

void TaskListStore::receiveWorkspaces(std::vector<domain::Workspace> workspaces,
                                      const domain::UserId& userID) {
    // Drops a late result for an earlier user. After stopWorkspaces the field is empty, which
    // compares unequal to any ID, so results arriving then are dropped too.
    if (workspacesUserID_ != userID) {
        return;
    }
    write(workspaces_, std::move(workspaces), &TaskListStore::workspacesChanged);
}

void TaskListStore::stopWorkspaces() {
    if (workspacesSubscription_) {
        workspacesSubscription_->cancel();
        workspacesSubscription_.reset();
    }
    workspacesUserID_.reset();
    write(workspaces_, std::vector<domain::Workspace>{}, &TaskListStore::workspacesChanged);
}

// Fits the composer draft to the ready account. Within the same workspace and user, assignees who
// are still members survive: with A and B assigned and members A and C, only A remains. After a
// switch the assignees, schedule draft, destination and batch selection are reset.
void TaskListStore::reconcileComposer(const local_db::LocalReadyTaskListState& ready) {
    const bool keep =
        composerWorkspaceID_ == ready.workspace.id && composerUserID_ == ready.user.id;
    auto draft = composerDraft_;
    std::vector<domain::UserId> assignees;
    if (keep) {
        const auto& members = ready.workspace.memberships;
        for (const auto& assignee : draft.state.assigneeUserIds) {
            if (std::ranges::any_of(members, [&assignee](const domain::Membership& membership) {
                    return membership.userId == assignee;
                })) {
                assignees.push_back(assignee);
            }
        }
    } else {
        endBatchSelection();
        draft.scheduleDraft.reset();
        write(composerDestination_,
              app_logic::TaskListComposerListState{.tab = app_logic::TaskListRoute::FirstList{},
                                                   .selectedListID = std::nullopt},
              &TaskListStore::composerDestinationChanged);
        visibleColumnListIDs_.clear();
    }
    composerWorkspaceID_ = ready.workspace.id;
    composerUserID_ = ready.user.id;
    draft.state = app_logic::TaskListComposerLogic::setAssignees(std::move(draft.state), assignees);
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// Tells whether a reopen may go on: same user, same workspace, and a list that still exists there.
bool TaskListStore::isReopenAllScopeCurrent(const TaskListReopenAllScope& scope) const {
    const auto* state = ready();
    if (state == nullptr || state->user.id != scope.userID ||
        state->workspace.id != scope.workspaceID) {
        return false;
    }
    // Once reopening is under way, leaving the list no longer counts against it. Before that, the
    // list must be the selected one or a visible column.
    const bool onScreen = reopeningAll_ || selectedListID(*state) == scope.listID ||
                          (columnsActive_ && visibleColumnListIDs_.contains(scope.listID));
    return onScreen && std::ranges::any_of(state->lists, [&scope](const domain::List& list) {
               return list.id == scope.listID;
           });
}

void TaskListStore::endBatchSelection() {
    // The selection and its subscriptions are left in place while assignees are being saved, so
    // callers cannot assume the selection is empty afterwards.
    if (savingBatchAssignees_) {
        return;
    }
    for (const auto& [taskID, subscription] : batchTaskSubscriptions_) {
        subscription->cancel();
    }
    batchTaskSubscriptions_.clear();
    write(batchSelectedTasks_, std::unordered_map<domain::TaskId, domain::Task>{},
          &TaskListStore::batchSelectedTasksChanged);
    write(batchSelection_, app_logic::TaskListSelectionLogic::end(),
          &TaskListStore::batchSelectionChanged);
}

void TaskListStore::cancelReopenAll() {
    // The number goes up even when no reopen is pending, so a reopen that remembers an earlier
    // value can notice it was cancelled. It changes before the confirmation and scope are cleared,
    // so listeners to those signals already see the new value.
    write(reopenAllGeneration_, reopenAllGeneration_ + 1,
          &TaskListStore::reopenAllGenerationChanged);
    write(reopenAllConfirmation_, std::nullopt, &TaskListStore::reopenAllConfirmationChanged);
    write(reopenAllScope_, std::nullopt, &TaskListStore::reopenAllScopeChanged);
}

}  // namespace quorla::app_composition
