// The controller's workspace and list selection: changing it, remembering the workspace per user,
// waiting for a workspace to arrive locally, and reading the local state again.
#include <algorithm>
#include <utility>
#include <variant>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"

namespace quorla::app_logic {

// Changes the selected workspace and list and reloads the local state to match. A real change
// stores the new id, raises selectionGeneration_, observes again and then awaits a reload; the
// number must be raised first because the reload is given it. Selecting the current value again
// does nothing. selectWorkspaceWhenReady takes the same path once the workspace can be read
// locally.
QCoro::Task<void> AccountDataController::selectList(std::optional<domain::ListId> listID) {
    const auto self = shared_from_this();
    if (listID == selectedListID_) {
        co_return;
    }
    selectedListID_ = std::move(listID);
    ++selectionGeneration_;
    observeLocalState(generation_);
    co_await reloadLocalState(generation_, selectionGeneration_);
}

QCoro::Task<void> AccountDataController::selectWorkspace(
    std::optional<domain::WorkspaceId> workspaceID) {
    const auto self = shared_from_this();
    if (workspaceID == selectedWorkspaceID_) {
        co_return;
    }
    selectedWorkspaceID_ = workspaceID;
    // The selected list belongs to the workspace being left; keeping it would pair the new
    // workspace with a foreign list.
    selectedListID_.reset();
    if (workspaceID) {
        if (const auto user = selectionOwner()) {
            workspaceSelection_->setLastWorkspaceID(*workspaceID, *user);
        }
    }
    ++selectionGeneration_;
    observeLocalState(generation_);
    co_await reloadLocalState(generation_, selectionGeneration_);
}

// Prefers the open account, then the one being opened, then the signed-in user, so a workspace
// chosen during opening is remembered for the right user. An id that createUserId rejects counts
// as no owner.
std::optional<domain::UserId> AccountDataController::selectionOwner() const {
    if (account_) {
        return account_->userID;
    }
    if (openingAccount_) {
        return openingAccount_->userID;
    }
    const auto current = currentUserID_();
    if (!current) {
        return std::nullopt;
    }
    auto user = domain::Identifiers::createUserId(*current);
    return user ? std::optional(std::move(*user)) : std::nullopt;
}

QCoro::Task<bool> AccountDataController::selectWorkspaceWhenReady(
    domain::WorkspaceId workspaceID, runtime::CancellationToken token) {
    const auto self = shared_from_this();
    if (!account_) {
        co_return false;
    }
    const std::uint64_t generation = generation_;
    const domain::UserId user = account_->userID;
    const auto query =
        account_->session.store->observeTaskListContext(user, std::nullopt, workspaceID);
    const std::uint64_t key = ++workspaceSelectionSequence_;
    // Changes that arrive during a read collapse into one signal, which is enough because each
    // pass reads the whole state again.
    auto [changes, continuation] =
        runtime::AsyncStream<std::monostate>::create(runtime::StreamBuffering::newestOnly);
    workspaceSelectionObservers_.emplace(key, continuation);
    auto subscription = query.subscribe(
        [continuation] { runtime::runOnMainThread([continuation] { continuation.yield({}); }); });
    // Sent by hand after subscribing, so a workspace that is already present is found without
    // waiting for a change.
    continuation.yield({});

    const auto stillCurrent = [&] {
        return !token.isCancelled() && generation_ == generation && signedInAs(user);
    };
    bool selected = false;
    while (true) {
        const auto signal = co_await changes.next();
        if (!signal || !stillCurrent()) {
            break;
        }
        auto reading = read(query);
        const auto state = co_await std::move(reading);
        if (!stillCurrent() || !state) {
            break;
        }
        const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
        if (ready != nullptr && ready->user.id == user && ready->workspace.id == workspaceID &&
            std::ranges::find(ready->user.workspaceIds, workspaceID) !=
                ready->user.workspaceIds.end()) {
            co_await selectWorkspace(workspaceID);
            // The selection awaits a reload, during which the user may change or the token be
            // cancelled, so success is judged afterwards.
            selected = stillCurrent();
            break;
        }
    }
    // Each break of the loop leads here, so the observer is removed whether or not the workspace
    // was selected.
    subscription.unsubscribe();
    continuation.finish();
    workspaceSelectionObservers_.erase(key);
    co_return selected;
}

QCoro::Task<bool> AccountDataController::refreshLocalState() {
    const auto self = shared_from_this();
    co_return co_await reloadLocalState(generation_, selectionGeneration_);
}

}  // namespace quorla::app_logic
