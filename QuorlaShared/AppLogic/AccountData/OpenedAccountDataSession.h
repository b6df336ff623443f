// The account data controller's handle on one open account: its actions, its local store and the
// operations that synchronise, push, pause and close it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/Push/MutationPushWorking.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

// Operations are values that may be copied and called from any task on the main thread. Only
// `synchronize` fails: it throws the pass's `InitialAccountSyncError`.
struct OpenedAccountDataSession {
    // Without actions the controller answers actions as if no account were open.
    std::optional<AccountActionBundle> actions;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store;
    // The opener's hook, run once right after the session became the controller's account.
    std::function<void()> activate;
    // One synchronisation pass; the flag asks for a full one. The token is the calling task's:
    // an opener may end its own measurement of the pass when it fires.
    std::function<QCoro::Task<void>(bool, runtime::CancellationToken)> synchronize;
    std::function<QCoro::Task<void>()> stopSync;
    std::function<QCoro::Task<void>()> startPush;
    // Pushes what is pending now; returns when both workers have.
    std::function<QCoro::Task<void>()> flushPush;
    std::function<QCoro::Task<void>()> stopPush;
    // The opener's teardown: releases what it built for the account and closes its database.
    std::function<QCoro::Task<void>()> close;

    // Awaits stopPush, stopSync and close, in that order.
    [[nodiscard]] QCoro::Task<void> dispose() const;
};

// What a session is built over.
struct AccountDataSessionComponents {
    domain::UserId userId;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store;
    std::shared_ptr<InitialAccountSync> sync;
    std::shared_ptr<MutationPushWorking> taskPush;
    std::shared_ptr<MutationPushWorking> listPush;
    AccountActionBundle actions;
    std::function<QCoro::Task<void>()> close;
    std::function<void()> activate;
};

// `synchronize` runs `fullSync` or `start` for the user and returns when that pass has ended;
// `startPush` and `stopPush` go list worker, then task worker; `flushPush` starts both flushes at
// once and awaits the list's, then the task's. The operations share the sync actor and the
// workers, which stay alive while any copy of an operation does.
[[nodiscard]] OpenedAccountDataSession makeAccountDataSession(
    AccountDataSessionComponents components);

}  // namespace quorla::app_logic
