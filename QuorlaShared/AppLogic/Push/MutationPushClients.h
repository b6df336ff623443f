// What a push backend sends a batch through.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/PushWorkerError.h"
#include "Runtime/CallContext.h"
#include "SyncContract/List/ListMutationResult.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace quorla::app_logic {

// Sends in-flight task entries and gives one result per result the server sent, in the server's
// order, without comparing them with the entries. Throws the call's error, or
// PushWorkerError::invalidResponse for an answer that does not decode; a cancelled context ends
// the call with runtime::CancellationError.
class TaskMutationPushClient {
public:
    virtual ~TaskMutationPushClient() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<sync::TaskMutationResult>> push(
        std::vector<sync::InFlightTaskOutboxEntry> entries, runtime::CallContext context) = 0;
};

// The same for in-flight list entries.
class ListMutationPushClient {
public:
    virtual ~ListMutationPushClient() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<sync::ListMutationResult>> push(
        std::vector<sync::InFlightListOutboxEntry> entries, runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
