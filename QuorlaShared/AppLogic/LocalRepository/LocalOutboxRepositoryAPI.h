// The awaitable faces of the task and list outboxes, as the push workers and the session opening
// use them.
#pragma once

#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "LocalDBModel/OutboxRepository/LocalListOutboxRepository.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"

namespace quorla::app_logic {

// The task outbox. Each requirement answers a result and never throws; a measure is called on a
// background thread while the operation runs and is not kept.
class LocalTaskOutboxRepositoryAPI {
public:
    virtual ~LocalTaskOutboxRepositoryAPI() = default;

    virtual QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::vector<local_db::LocalOutboxPosition>>>>
    readPendingMutationPositions() = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::optional<local_db::PreparedTaskMutationBatch>>>>
    prepareNextBatch(local_db::TaskPushRequestMeasure measure) = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>>>
    retryInFlight() = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>>>
    retryInFlight(std::vector<sync::LocalOperationId> ids) = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<void>> settleBatch(
        std::vector<sync::OutboxResolution> resolutions, double rejectedAtMilliseconds) = 0;
};

// The list outbox, with the same rules.
class LocalListOutboxRepositoryAPI {
public:
    virtual ~LocalListOutboxRepositoryAPI() = default;

    virtual QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<
        std::optional<sync::OutboxBatchValue<sync::InFlightListOutboxEntry>>>>>
    prepareNextBatch(local_db::ListPushRequestMeasure measure) = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::vector<local_db::LocalOutboxPosition>>>>
    readPendingMutationPositions() = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<void>> retryInFlight() = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<void>> retryInFlight(
        std::vector<sync::LocalOperationId> ids) = 0;
    virtual QCoro::Task<local_db::LocalOutboxResult<void>> settleBatch(
        std::vector<sync::ListOutboxResolution> resolutions, double rejectedAtMilliseconds) = 0;
};

}  // namespace quorla::app_logic
