// The start-up probe that trusts the local account data of the current user, loaded first, and
// otherwise asks the server and then opens the account itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Bootstrap/BootstrapProbing.h"

namespace quorla::app_composition {

class AccountDataStore;

// Ready at once when the account data shows the current user ready or without workspaces,
// whatever its sync failure. Otherwise it waits for the current user's local account to load
// (opening it when nothing does, never waiting for the server) and is ready when that shows the
// user: a signed-in user with a database never needs the network. An opened account shown loading
// is known too (its database holds the user, as an account without workspaces is shown until its
// first pass), offline or not, unless a read or pass failed. Only otherwise, and without a current
// user, runs the authoritative probe; a ready answer is then
// connected (waiting for the initial sync), with the current user read before and after: a
// missing or other user is an authentication rejection, a failed connection is mapped by its
// initial-sync code. Never throws. Main thread only; the account data store is the application's
// and outlives the probe, which may go while a probe runs.
class LocalFirstBootstrapProbe final : public app_logic::BootstrapProbing {
public:
    using CurrentUserID = std::function<std::optional<std::string>()>;

    LocalFirstBootstrapProbe(const AccountDataStore* accountData, CurrentUserID currentUserID,
                             std::shared_ptr<app_logic::BootstrapProbing> authoritative);

    [[nodiscard]] QCoro::Task<app_logic::BootstrapResult> probe(
        rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context) override;

private:
    const AccountDataStore* accountData_;
    CurrentUserID currentUserID_;
    std::shared_ptr<app_logic::BootstrapProbing> authoritative_;
};

}  // namespace quorla::app_composition
