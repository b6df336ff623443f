// What the account data controller hands the session opener so that the session's workers can
// report trouble back.
#pragma once

#include <functional>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/Push/PushWorkerError.h"

namespace quorla::app_logic {

// Each callback may be called from any task; the controller binds them to one opening.
struct AccountDataSessionCallbacks {
    // The account's initial synchronisation failed.
    std::function<QCoro::Task<void>(InitialAccountSyncError)> syncFailed;
    // A push worker of the account failed.
    std::function<QCoro::Task<void>(PushWorkerError)> pushFailed;
    // The server rejected a pushed mutation for good.
    std::function<QCoro::Task<void>()> permanentlyRejected;
    // The server refused a pushed list deletion for the limit on the tasks it may remove or move.
    std::function<QCoro::Task<void>()> listDeletionLimitExceeded;
};

}  // namespace quorla::app_logic
