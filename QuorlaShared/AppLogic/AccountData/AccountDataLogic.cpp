/*
 * Pure functions that take the account state by reference and return new values, keeping nothing
 * between calls. transition folds one event into the next state, and resolve derives the screen
 * state from it by way of the localStatus text. replacingListOrderKey edits a copy of a ready
 * state, so the caller's state stays intact.
 */
#include "AppLogic/AccountData/AccountDataLogic.h"

#include "Domain/List/OrderKey.h"

#include <algorithm>
#include <array>

namespace quorla::app_logic::AccountDataLogic {

AccountDataState transition(const AccountDataState& state, const Event& event) {
    AccountDataState next = state;
    if (const auto* local = std::get_if<local_db::LocalInitialTaskListState>(&event)) {
        next.local = *local;
    } else if (const auto* failure = std::get_if<std::optional<AccountDataSyncFailure>>(&event)) {
        next.syncFailure = *failure;
    } else {
        // Disconnected is the only alternative left, and a default state holds noAccount and no
        // failure.
        next = AccountDataState{};
    }
    return next;
}

AccountDataScreenState resolve(bool authenticated, std::string_view localStatus,
                               std::optional<AccountDataSyncFailure> syncFailure) {
    if (localStatus == "READY") {
        return {AccountDataScreenState::Ready{}};
    }
    if (localStatus == "NO_WORKSPACES") {
        return {AccountDataScreenState::NoWorkspaces{}};
    }
    // A signed-in user falls through here: with an offline failure the result is Error with
    // offline, without a failure it is Loading.
    if (localStatus == "NO_ACCOUNT" && !authenticated) {
        return {AccountDataScreenState::NoAccount{}};
    }
    if (syncFailure) {
        return {AccountDataScreenState::Error{*syncFailure}};
    }
    return {AccountDataScreenState::Loading{}};
}

AccountDataScreenState resolve(bool authenticated, const AccountDataState& state) {
    return resolve(authenticated, localStatus(state.local), state.syncFailure);
}

std::string_view localStatus(const local_db::LocalInitialTaskListState& local) {
    // In the order of the variant's alternatives: loading, noAccount, noWorkspaces, ready.
    static constexpr std::array<std::string_view, 4> kStatuses = {"LOADING", "NO_ACCOUNT",
                                                                  "NO_WORKSPACES", "READY"};
    // The index picks the text, so index 3 gives "READY"; a new alternative needs its entry in the
    // same position.
    return kStatuses[local.value.index()];
}

std::optional<AccountDataSyncFailure> syncFailure(std::string_view reason) {
    if (reason == kStopped) {
        return std::nullopt;
    }
    return reason == kOffline ? AccountDataSyncFailure::offline : AccountDataSyncFailure::failed;
}

AccountDataState replacingListOrderKey(const domain::List& moved, const AccountDataState& state) {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value);
    if (ready == nullptr || moved.workspaceId != ready->workspace.id) {
        return state;
    }
    const auto isMoved = [&](const domain::List& list) { return list.id == moved.id; };
    if (std::ranges::none_of(ready->lists, isMoved)) {
        return state;
    }
    local_db::LocalReadyTaskListState next = *ready;
    for (auto& list : next.lists) {
        if (isMoved(list)) {
            list.orderKey = moved.orderKey;
        }
    }
    // Runs after the key is replaced: with keys a, b and c, moving the first to bb gives the order
    // b, bb, c.
    std::ranges::stable_sort(next.lists, domain::precedesInSiblingOrder<domain::List>);
    // selectedList is a separate copy of the list, so without this it would keep the old key.
    if (isMoved(next.selectedList)) {
        next.selectedList.orderKey = moved.orderKey;
    }
    return {.local = local_db::LocalInitialTaskListState::ready(std::move(next)),
            .syncFailure = state.syncFailure};
}

std::optional<domain::UserId> accountRegistrationBannerUserID(
    const std::optional<AuthenticationUser>& user, const AccountDataState& state) {
    if (!user || !user->isAnonymous) {
        return std::nullopt;
    }
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value);
    // Ready data may belong to a different user than the one signed in, so the ids must agree.
    if (ready == nullptr || ready->user.id.value != user->uid) {
        return std::nullopt;
    }
    return ready->user.id;
}

}  // namespace quorla::app_logic::AccountDataLogic
