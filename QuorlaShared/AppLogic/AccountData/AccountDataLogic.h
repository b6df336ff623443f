// Pure rules over the published account state: folding events into it, deriving the screen
// state, mapping a sync failure's reason and re-placing a moved list.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/AccountData/AccountDataState.h"
#include "Domain/List/List.h"

namespace quorla::app_logic::AccountDataLogic {

// A session closed: the state becomes `noAccount` without a failure.
struct Disconnected {
    bool operator==(const Disconnected&) const = default;
};

// A new local state; a sync failure (none ends it); a disconnection.
using Event = std::variant<local_db::LocalInitialTaskListState,
                           std::optional<AccountDataSyncFailure>, Disconnected>;

// The next state; a local event keeps the failure, a failure event keeps the local state.
[[nodiscard]] AccountDataState transition(const AccountDataState& state, const Event& event);

// "READY" and "NO_WORKSPACES" win over any failure; "NO_ACCOUNT" shows only when signed out; then
// a failure shows as `error`; everything else, unknown statuses included, is `loading`.
[[nodiscard]] AccountDataScreenState resolve(bool authenticated, std::string_view localStatus,
                                             std::optional<AccountDataSyncFailure> syncFailure);
// The same over the state's local status ("NO_WORKSPACES", "READY", "NO_ACCOUNT", "LOADING").
[[nodiscard]] AccountDataScreenState resolve(bool authenticated, const AccountDataState& state);

// The status string of a local state, as the screen state names it.
[[nodiscard]] std::string_view localStatus(const local_db::LocalInitialTaskListState& local);

// "STOPPED" is no failure, "OFFLINE" is `offline`, every other reason (unknown or empty) `failed`.
[[nodiscard]] std::optional<AccountDataSyncFailure> syncFailure(std::string_view reason);

// Gives the moved list's new order key to its entries in a ready state of its workspace and
// re-sorts the lists (order key, then id, by UTF-16 code units); any other state, workspace or an
// unknown list leaves the state unchanged. Names and the sync failure are kept.
[[nodiscard]] AccountDataState replacingListOrderKey(const domain::List& moved,
                                                     const AccountDataState& state);

// The user the registration banner is keyed by: an anonymous signed-in user whose own local data
// is ready; none otherwise.
[[nodiscard]] std::optional<domain::UserId> accountRegistrationBannerUserID(
    const std::optional<AuthenticationUser>& user, const AccountDataState& state);

}  // namespace quorla::app_logic::AccountDataLogic
