// The outbox repositories behind their awaitable interfaces: each operation runs the synchronous
// repository on the background executor.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/LocalRepository/LocalOutboxRepositoryAPI.h"
#include "AppLogic/LocalRepository/OffloadedRepository.h"

namespace quorla::app_logic {

// Runs the task and list outbox repositories, from reading positions and preparing a batch to
// retrying and settling it, as jobs on a worker thread. Parameters are taken by value and moved
// into the job, which works on its own copy of the repository and hands the result back to the
// awaiting caller. Where the repository overloads an operation, a cast picks the overload. The
// order of prepare, retry and settle is left to the caller, as the adapters keep no record of
// earlier calls.
class OffloadedLocalTaskOutboxRepository final
    : public OffloadedRepository<LocalTaskOutboxRepositoryAPI,
                                 local_db::LocalTaskOutboxRepository> {
public:
    using OffloadedRepository::OffloadedRepository;
    using Repository = local_db::LocalTaskOutboxRepository;

    QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::vector<local_db::LocalOutboxPosition>>>>
    readPendingMutationPositions() override {
        return offloadCall<&Repository::readPendingMutationPositions>();
    }
    // The measure is moved into the job and used there, so whatever it refers to must stay valid
    // until the awaited call ends and be usable from a worker thread.
    QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::optional<local_db::PreparedTaskMutationBatch>>>>
    prepareNextBatch(local_db::TaskPushRequestMeasure measure) override {
        return offloadCall<&Repository::prepareNextBatch>(std::move(measure));
    }
    QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>>> retryInFlight()
        override {
        // `&Repository::retryInFlight` names two overloads, and an `auto` template parameter
        // cannot choose between them. The cast does, and it must match the result type, the
        // parameters and the `const` exactly.
        return offloadCall<
            static_cast<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>> (
                Repository::*)() const>(&Repository::retryInFlight)>();
    }
    // An empty list still goes to the overload that takes identifiers; it does not turn into the
    // call without arguments.
    QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>>> retryInFlight(
        std::vector<sync::LocalOperationId> ids) override {
        // The repository's overload borrows the vector by const reference. That holds because the
        // job owns the vector for as long as the operation runs.
        return offloadCall<static_cast<
            local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>> (Repository::*)(
                const std::vector<sync::LocalOperationId>&) const>(&Repository::retryInFlight)>(
            std::move(ids));
    }
    // The rejection time comes from the caller and is passed on unchanged; no clock is read on the
    // worker, so a delay before the job starts does not shift it.
    QCoro::Task<local_db::LocalOutboxResult<void>> settleBatch(
        std::vector<sync::OutboxResolution> resolutions, double rejectedAtMilliseconds) override {
        return offloadCall<&Repository::settleBatch>(std::move(resolutions),
                                                     rejectedAtMilliseconds);
    }

    // The widget's operations, outside the interface.
    QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<void>>>
    retryExpiredWidgetInFlight(double nowMilliseconds) {
        // As this is no override, a caller needs the concrete adapter type to reach it.
        return offloadCall<&Repository::retryExpiredWidgetInFlight>(nowMilliseconds);
    }
    // Resolution, lease and time go into one job and reach the repository together, in this order.
    QCoro::Task<local_db::LocalOutboxResult<void>> settleWidgetMutation(
        sync::OutboxResolution resolution, local_db::WidgetTaskMutationLease lease,
        double rejectedAtMilliseconds) {
        return offloadCall<&Repository::settleWidgetMutation>(
            std::move(resolution), std::move(lease), rejectedAtMilliseconds);
    }
};

// Mirrors the task adapter for lists, but its retry and settle operations answer with a plain
// `LocalOutboxResult<void>`.
class OffloadedLocalListOutboxRepository final
    : public OffloadedRepository<LocalListOutboxRepositoryAPI,
                                 local_db::LocalListOutboxRepository> {
public:
    using OffloadedRepository::OffloadedRepository;
    using Repository = local_db::LocalListOutboxRepository;

    QCoro::Task<local_db::LocalOutboxResult<local_db::LocalOutboxOutcome<
        std::optional<sync::OutboxBatchValue<sync::InFlightListOutboxEntry>>>>>
    prepareNextBatch(local_db::ListPushRequestMeasure measure) override {
        return offloadCall<&Repository::prepareNextBatch>(std::move(measure));
    }
    QCoro::Task<local_db::LocalOutboxResult<
        local_db::LocalOutboxOutcome<std::vector<local_db::LocalOutboxPosition>>>>
    readPendingMutationPositions() override {
        return offloadCall<&Repository::readPendingMutationPositions>();
    }
    QCoro::Task<local_db::LocalOutboxResult<void>> retryInFlight() override {
        // The cast names `LocalOutboxResult<void>` without the `LocalOutboxOutcome` layer of the
        // task repository, so the task adapter's cast would not fit here.
        return offloadCall<static_cast<local_db::LocalOutboxResult<void> (Repository::*)() const>(
            &Repository::retryInFlight)>();
    }
    QCoro::Task<local_db::LocalOutboxResult<void>> retryInFlight(
        std::vector<sync::LocalOperationId> ids) override {
        // Selects the overload with identifiers; the vector moved in below outlives the borrowed
        // reference.
        return offloadCall<static_cast<local_db::LocalOutboxResult<void> (Repository::*)(
            const std::vector<sync::LocalOperationId>&) const>(&Repository::retryInFlight)>(
            std::move(ids));
    }
    QCoro::Task<local_db::LocalOutboxResult<void>> settleBatch(
        std::vector<sync::ListOutboxResolution> resolutions,
        double rejectedAtMilliseconds) override {
        return offloadCall<&Repository::settleBatch>(std::move(resolutions),
                                                     rejectedAtMilliseconds);
    }
};

}  // namespace quorla::app_logic
