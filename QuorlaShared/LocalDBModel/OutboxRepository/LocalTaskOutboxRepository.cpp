/*
 * Moves task outbox rows between queued, in flight and gone. A push folds and cuts the queued rows
 * and marks them in flight, and from there a row either returns to the queue through a retry or
 * leaves the table when its answer is settled. The application and widget variants share two
 * helpers, one that requeues by delivery and lease and one that settles rows under an expected
 * delivery. Each operation does its reads and writes in one driver transaction, which rolls back
 * only when the body raises. A returned error still commits, so the checks that return one have to
 * come before the first write.
 */
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/OutboxRepository/OutboxRepositorySupport.h"
#include "SyncContract/Task/TaskOutboxBatch.h"

namespace quorla::local_db {

namespace {

using TaskTransaction = LocalTaskOutboxTransaction;
namespace support = outbox_repository;

using TaskRowsRead = support::DecodedRows<DecodedTaskOutboxRow>;

// Passing no expected state accepts queued and in-flight rows alike, as the position listing
// needs.
TaskRowsRead decodeTaskRowsSkipping(const std::vector<LocalTaskOutboxRow>& rows,
                                    std::optional<sync::OutboxStatus> expected) {
    return support::decodeRowsSkipping(rows, expected,
                                       OutboxRowDecoder::decodePendingTaskOutboxRow);
}

// Queues again the in-flight rows whose lease has expired at `now`, and with `widgetOnly` false
// those the application holds.
LocalOutboxResult<LocalOutboxOutcome<void>> requeueTaskRowsAt(LocalTaskOutboxDriver& driver,
                                                              double now, bool widgetOnly) {
    // Refused before a transaction opens, so an invalid time neither reads nor changes a row.
    if (!support::isValidOutboxTime(now)) {
        return std::unexpected(LocalOutboxError{SettlementMismatch{}});
    }
    const auto requeue = [&] {
        return inTaskOutboxTransaction(driver, [&](TaskTransaction& transaction) {
            std::vector<LocalTaskOutboxRow> inFlight;
            for (LocalTaskOutboxRow& row : transaction.readAllRows()) {
                // The stored state text is compared before decoding, so an unreadable queued row
                // is not reported by a retry that has no business with it.
                if (row.state.text() == domain::toRawValue(sync::OutboxStatus::inFlight)) {
                    inFlight.push_back(std::move(row));
                }
            }
            TaskRowsRead read = decodeTaskRowsSkipping(inFlight, sync::OutboxStatus::inFlight);
            std::vector<sync::LocalOperationId> expired;
            for (const DecodedTaskOutboxRow& row : read.rows) {
                const auto* widget = std::get_if<WidgetDelivery>(&row.delivery.value);
                // A widget row is judged by its lease alone: with an expiry of 5000 it stays in
                // flight at 4999 and goes back at 5000. A row without a widget delivery has no
                // lease and goes back unless `widgetOnly` is set.
                if (widget != nullptr ? now >= widget->lease.expiresAtMilliseconds : !widgetOnly) {
                    expired.push_back(row.entry.mutation.localOperationId);
                }
            }
            // The driver requeues a named row whatever its state, so the selection above is what
            // keeps live leases out of this call.
            if (!expired.empty()) {
                transaction.requeueInFlight(expired);
            }
            return LocalOutboxResult<LocalOutboxOutcome<void>>{
                LocalOutboxOutcome<void>{std::move(read.corruptRows)}};
        });
    };
    // The requeue decodes each row again and can raise on it; `true` lets that corrupt row be
    // answered as `corrupt` instead of a failed write.
    return support::answerRaisedFailures<LocalOutboxOutcome<void>>(requeue, true);
}

// A settled effect noted in the check pass, recorded after the rows are gone.
struct TaskSettledEffect {
    // Points into the decoded rows of the running settlement, so that vector must not grow or be
    // moved while effects are held.
    const DecodedTaskOutboxRow* row = nullptr;
    // Set for moves and empty for deletions. The placement loop dereferences it without a check.
    std::optional<sync::TaskPlacement> placement;
};

// Effects noted for sequences 9 and 4 are recorded as 4, then 9, so when one task was moved twice
// the later move is written last.
void sortTaskEffectsBySequence(std::vector<TaskSettledEffect>& effects) {
    std::ranges::stable_sort(effects, {},
                             [](const TaskSettledEffect& effect) { return effect.row->sequence; });
}

// Settles the entries held with `expected` delivery that the resolutions answer.
LocalOutboxResult<void> settleTaskRowsIn(TaskTransaction& transaction,
                                         const std::vector<sync::OutboxResolution>& resolutions,
                                         double rejectedAtMilliseconds,
                                         const TaskOutboxDelivery& expected) {
    std::vector<DecodedTaskOutboxRow> rows;
    for (const LocalTaskOutboxRow& row :
         transaction.readInFlightRows(support::answeredOperations(resolutions))) {
        // Unlike the retries, settlement does not skip an unreadable row: the whole call fails,
        // and nothing has been written yet.
        auto decoded = OutboxRowDecoder::decodePendingTaskOutboxRow(row);
        if (!decoded) {
            return std::unexpected(LocalOutboxError{decoded.error()});
        }
        if (decoded->entry.state != sync::OutboxStatus::inFlight) {
            return std::unexpected(LocalOutboxError{LocalOutboxCorruptError{decoded->sequence}});
        }
        // Rows held under another delivery are dropped without an error, so their resolutions find
        // no match and have no effect. For a widget the comparison includes the lease, so a row
        // leased again with a different expiry is not settled by the old one.
        if (decoded->delivery == expected) {
            rows.push_back(std::move(*decoded));
        }
    }
    const auto matched = support::matchResolutions(resolutions, rows);
    std::vector<TaskSettledEffect> deletions;
    std::vector<TaskSettledEffect> placements;
    // This first pass only checks and collects. One mismatched effect ends the call here, while
    // the rejections of the same batch are still unwritten.
    for (const auto& [resolution, row] : matched) {
        const auto* acknowledged = std::get_if<sync::OutboxAcknowledged>(&resolution->value);
        if (acknowledged == nullptr) {
            continue;
        }
        const sync::TaskMutationCommand& command = row->entry.mutation.command;
        if (!acknowledged->effect.matches(command)) {
            return std::unexpected(LocalOutboxError{SettlementMismatch{}});
        }
        // A deletion acknowledged with an unknown effect still loses its outbox row below, but no
        // confirmed deletion is recorded for it.
        if (std::holds_alternative<sync::DeleteTaskCommand>(command.value) &&
            !std::holds_alternative<sync::UnknownEffect>(acknowledged->effect.value)) {
            deletions.push_back({row, std::nullopt});
        }
        if (const auto* moved = std::get_if<sync::TaskMovedEffect>(&acknowledged->effect.value)) {
            placements.push_back({row, sync::TaskPlacement{moved->listId, moved->orderKey,
                                                           moved->placementRevision}});
        }
    }
    std::vector<sync::LocalOperationId> settled;
    // Writing starts here, so from this point a failure has to be raised, not returned, to undo
    // the earlier writes.
    for (const auto& [resolution, row] : matched) {
        const sync::TaskMutation& mutation = row->entry.mutation;
        if (const auto* rejected =
                std::get_if<sync::OutboxPermanentlyRejected>(&resolution->value)) {
            transaction.insertRejection({.localOperationId = rejected->localOperationId.value,
                                         .reason = rejected->reason,
                                         .rejectedAtMilliseconds = rejectedAtMilliseconds,
                                         .taskId = mutation.taskId.value,
                                         .workspaceId = mutation.workspaceId.value});
        }
        settled.push_back(mutation.localOperationId);
    }
    // Reached when the resolutions concern only entries that are gone, queued again or held
    // elsewhere; that counts as success.
    if (settled.empty()) {
        return {};
    }
    // Raises unless each identifier removes exactly one row, which also rolls back the rejections
    // inserted above.
    transaction.deleteInFlightRows(settled);
    sortTaskEffectsBySequence(deletions);
    // Deletions go before placements because the driver ignores a placement for a task whose
    // deletion is confirmed. A move settled in the same batch therefore cannot bring the deleted
    // task's placement back.
    for (const TaskSettledEffect& deletion : deletions) {
        const sync::TaskMutation& mutation = deletion.row->entry.mutation;
        transaction.settleDeletedTask(mutation.workspaceId, mutation.taskId,
                                      deletion.row->sequence);
    }
    sortTaskEffectsBySequence(placements);
    for (const TaskSettledEffect& placement : placements) {
        const sync::TaskMutation& mutation = placement.row->entry.mutation;
        (void)transaction.settleTaskPlacement(mutation.workspaceId, mutation.taskId,
                                              *placement.placement, placement.row->sequence);
    }
    return {};
}

LocalOutboxResult<void> settleTaskResolutions(
    LocalTaskOutboxDriver& driver, const std::vector<sync::OutboxResolution>& resolutions,
    double rejectedAtMilliseconds, const TaskOutboxDelivery& expected) {
    // Two answers for one operation could contradict each other, so the call is refused before any
    // row is read.
    if (!support::isValidOutboxTime(rejectedAtMilliseconds) ||
        !support::answerDistinctOperations(resolutions)) {
        return std::unexpected(LocalOutboxError{SettlementMismatch{}});
    }
    const auto settle = [&] {
        return inTaskOutboxTransaction(driver, [&](TaskTransaction& transaction) {
            return settleTaskRowsIn(transaction, resolutions, rejectedAtMilliseconds, expected);
        });
    };
    // With `false` a corrupt row raised by the driver becomes a failed write, while one returned
    // by the settlement itself stays `corrupt`.
    return support::answerRaisedFailures<void>(settle, false);
}

}  // namespace

LocalOutboxResult<LocalOutboxOutcome<std::vector<LocalOutboxPosition>>>
LocalTaskOutboxRepository::readPendingMutationPositions() const {
    using Outcome = LocalOutboxOutcome<std::vector<LocalOutboxPosition>>;
    const auto read = [&] {
        return inTaskOutboxTransaction(*driver, [](TaskTransaction& transaction) {
            TaskRowsRead read = decodeTaskRowsSkipping(transaction.readAllRows(), std::nullopt);
            Outcome outcome{.value = {}, .corruptRows = std::move(read.corruptRows)};
            for (const DecodedTaskOutboxRow& row : read.rows) {
                outcome.value.push_back({row.entry.mutation.localOperationId,
                                         row.entry.mutation.workspaceId, row.sequence});
            }
            return LocalOutboxResult<Outcome>{std::move(outcome)};
        });
    };
    return outbox_repository::answerRaisedFailures<Outcome>(read, false);
}

LocalOutboxResult<LocalOutboxOutcome<std::optional<PreparedTaskMutationBatch>>>
LocalTaskOutboxRepository::prepareNextBatch(const TaskPushRequestMeasure& measure) const {
    using Outcome = LocalOutboxOutcome<std::optional<PreparedTaskMutationBatch>>;
    const auto prepare = [&] {
        return inTaskOutboxTransaction(*driver, [&](TaskTransaction& transaction) {
            TaskRowsRead read =
                decodeTaskRowsSkipping(transaction.readQueuedRows(), sync::OutboxStatus::queued);
            Outcome outcome{.value = std::nullopt, .corruptRows = std::move(read.corruptRows)};
            // Unreadable rows are still reported when there is nothing to push.
            if (read.rows.empty()) {
                return LocalOutboxResult<Outcome>{std::move(outcome)};
            }
            std::vector<sync::QueuedTaskOutboxEntry> queued;
            for (DecodedTaskOutboxRow& row : read.rows) {
                // Moves the mutation out, so `read.rows` must not be used for entries after this
                // loop.
                queued.push_back({std::move(row.entry.mutation)});
            }
            sync::CompactedQueuedTaskMutations compacted =
                sync::OutboxLogic::compactQueuedTaskMutations(std::move(queued));
            // Keeps the last size measured, which the failure answer needs if the cut is refused.
            std::int64_t lastMeasured = 0;
            auto cut = sync::BatchLogic::takeOutboxBatch(
                compacted.entries,
                outbox_repository::RememberingMeasure<sync::QueuedTaskOutboxEntry>{measure,
                                                                                   lastMeasured});
            // Returns ahead of the deletion and the marking, so a refused cut leaves even the
            // superseded rows queued.
            if (!cut) {
                return LocalOutboxResult<Outcome>{
                    std::unexpect, outbox_repository::batchFailure(
                                       cut.error(), lastMeasured,
                                       compacted.entries.front().mutation.localOperationId)};
            }
            // Covers the whole folded queue, not just this push: if 60 entries remain after
            // folding, at most 50 are sent and the rest stay queued, yet all superseded rows go
            // now.
            transaction.deleteQueuedRows(compacted.supersededLocalOperationIds);
            std::vector<sync::LocalOperationId> ids;
            std::vector<sync::InFlightTaskOutboxEntry> inFlight;
            for (sync::QueuedTaskOutboxEntry& entry : cut->entries) {
                // The identifier is copied before the next statement moves the entry away.
                ids.push_back(entry.mutation.localOperationId);
                inFlight.push_back(sync::OutboxLogic::markOutboxEntryInFlight(std::move(entry)));
            }
            // Shares the transaction with the deletion above, so if marking raises, the superseded
            // rows come back too.
            transaction.markInFlight(ids);
            outcome.value.emplace(cut->encodedByteLength, std::move(inFlight),
                                  std::move(compacted.supersededLocalOperationIds));
            return LocalOutboxResult<Outcome>{std::move(outcome)};
        });
    };
    return outbox_repository::answerRaisedFailures<Outcome>(prepare, false);
}

// The clock is read once, so all leases in the call are compared with the same moment.
LocalOutboxResult<LocalOutboxOutcome<void>> LocalTaskOutboxRepository::retryInFlight() const {
    return requeueTaskRowsAt(*driver, nowMilliseconds(), false);
}

LocalOutboxResult<LocalOutboxOutcome<void>> LocalTaskOutboxRepository::retryInFlight(
    const std::vector<sync::LocalOperationId>& ids) const {
    const auto requeue = [&] {
        return inTaskOutboxTransaction(*driver, [&](TaskTransaction& transaction) {
            // Identifiers that are queued or unknown drop out at this read; passing an unknown one
            // on to the requeue would raise and fail the whole call.
            TaskRowsRead read = decodeTaskRowsSkipping(transaction.readInFlightRows(ids),
                                                       sync::OutboxStatus::inFlight);
            std::vector<sync::LocalOperationId> held;
            for (const DecodedTaskOutboxRow& row : read.rows) {
                // Widget entries stay in flight even when named, since their return depends on the
                // lease expiring.
                if (std::holds_alternative<AppDelivery>(row.delivery.value)) {
                    held.push_back(row.entry.mutation.localOperationId);
                }
            }
            if (!held.empty()) {
                transaction.requeueInFlight(held);
            }
            return LocalOutboxResult<LocalOutboxOutcome<void>>{
                LocalOutboxOutcome<void>{std::move(read.corruptRows)}};
        });
    };
    return outbox_repository::answerRaisedFailures<LocalOutboxOutcome<void>>(requeue, true);
}

LocalOutboxResult<void> LocalTaskOutboxRepository::settleBatch(
    const std::vector<sync::OutboxResolution>& resolutions, double rejectedAtMilliseconds) const {
    return settleTaskResolutions(*driver, resolutions, rejectedAtMilliseconds,
                                 TaskOutboxDelivery{AppDelivery{}});
}

LocalOutboxResult<LocalOutboxOutcome<void>> LocalTaskOutboxRepository::retryExpiredWidgetInFlight(
    double nowMilliseconds) const {
    // The parameter hides the clock member of the same name, so the caller's time decides here.
    return requeueTaskRowsAt(*driver, nowMilliseconds, true);
}

LocalOutboxResult<void> LocalTaskOutboxRepository::settleWidgetMutation(
    const sync::OutboxResolution& resolution, const WidgetTaskMutationLease& lease,
    double rejectedAtMilliseconds) const {
    // Checked before the lease is used as the expected delivery. If the row has since been queued
    // again, the settlement finds nothing in flight and succeeds without writing.
    if (!lease.isValid()) {
        return std::unexpected(LocalOutboxError{SettlementMismatch{}});
    }
    return settleTaskResolutions(*driver, {resolution}, rejectedAtMilliseconds,
                                 TaskOutboxDelivery{WidgetDelivery{lease}});
}

}  // namespace quorla::local_db
