/*
 * Moves list outbox rows through a push: queued rows are cut into a batch and marked in flight,
 * then either settled with their answers or put back in the queue. Each operation does its reads
 * and writes in a single driver transaction, and its result is handed out only after the commit. A
 * failure that is thrown rolls the transaction back, but one returned as a value does not, because
 * the driver sees the body end normally. Error values must therefore be returned before the first
 * write.
 */
#include "LocalDBModel/OutboxRepository/LocalListOutboxRepository.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/OutboxRepository/OutboxRepositorySupport.h"
#include "SyncContract/List/ListBatchLogic.h"

namespace quorla::local_db {

namespace {

using ListTransaction = LocalListOutboxTransaction;

using ListRowsRead = outbox_repository::DecodedRows<DecodedListOutboxRow>;

// `expected` is the state the caller's query should have produced; it is empty when the query
// mixes queued and in-flight rows. Corrupt rows are collected beside the good ones, so one bad row
// does not block the rest.
ListRowsRead decodeListRowsSkipping(const std::vector<LocalListOutboxRow>& rows,
                                    std::optional<sync::OutboxStatus> expected) {
    return outbox_repository::decodeRowsSkipping(rows, expected,
                                                 OutboxRowDecoder::decodePendingListOutboxRow);
}

// An applied effect noted in the check pass, recorded after the rows are gone.
template <class Effect>
struct ListSettledEffect {
    // Both pointers are borrowed: the row from the decoded rows of the settlement, the effect from
    // the caller's resolutions. Neither container may change while an effect is held.
    const DecodedListOutboxRow* row = nullptr;
    const Effect* effect = nullptr;
};

// Orders effects by row sequence, not by the order of the answers: rows answered as 7, 4 are
// recorded as 4, 7, so the newest mutation is recorded last. Equal sequences keep their relative
// order.
template <class Effect>
void sortListEffectsBySequence(std::vector<ListSettledEffect<Effect>>& effects) {
    std::ranges::stable_sort(
        effects, {}, [](const ListSettledEffect<Effect>& effect) { return effect.row->sequence; });
}

// Works in two passes. The first decodes and checks everything and may return an error; the second
// only writes, and its failures are thrown, so they undo the rejections and deletions already
// made. Adding an error return after the first write would commit a half-settled batch.
LocalOutboxResult<void> settleListRowsIn(ListTransaction& transaction,
                                         const std::vector<sync::ListOutboxResolution>& resolutions,
                                         double rejectedAtMilliseconds) {
    std::vector<DecodedListOutboxRow> rows;
    // Operations whose row is no longer in flight are missing from this read and so are not
    // settled. Unlike the batch and position reads, a corrupt row here ends the settlement: if the
    // second of three rows is corrupt, none of the three is settled and the error comes from the
    // second.
    for (const LocalListOutboxRow& row :
         transaction.readInFlightRows(outbox_repository::answeredOperations(resolutions))) {
        auto decoded = OutboxRowDecoder::decodePendingListOutboxRow(row);
        if (!decoded) {
            return std::unexpected(LocalOutboxError{decoded.error()});
        }
        if (decoded->entry.state != sync::OutboxStatus::inFlight) {
            return std::unexpected(LocalOutboxError{LocalOutboxCorruptError{decoded->sequence}});
        }
        rows.push_back(std::move(*decoded));
    }
    // `rows` must be complete by now, since the pairs point into it and a later `push_back` could
    // move its elements.
    const auto matched = outbox_repository::matchResolutions(resolutions, rows);
    std::vector<ListSettledEffect<sync::TasksDeletedEffect>> deletions;
    std::vector<ListSettledEffect<sync::TasksMovedEffect>> moves;
    std::vector<ListSettledEffect<sync::ListMovedEffect>> placements;
    for (const auto& [resolution, row] : matched) {
        const auto* acknowledged =
            std::get_if<sync::ListOutboxResolution::Acknowledged>(&resolution->value);
        if (acknowledged == nullptr) {
            continue;
        }
        const sync::MutationAppliedEffect& effect = acknowledged->effect;
        // An acknowledgement has to fit the command that was sent. One mismatch refuses the whole
        // batch, while nothing has been written yet.
        if (!effect.matches(row->entry.mutation.command)) {
            return std::unexpected(LocalOutboxError{SettlementMismatch{}});
        }
        // An effect that is none of these three has nothing further to record; its row is still
        // deleted below.
        if (const auto* deleted = std::get_if<sync::TasksDeletedEffect>(&effect.value)) {
            deletions.push_back({row, deleted});
        } else if (const auto* moved = std::get_if<sync::TasksMovedEffect>(&effect.value)) {
            moves.push_back({row, moved});
        } else if (const auto* placed = std::get_if<sync::ListMovedEffect>(&effect.value)) {
            placements.push_back({row, placed});
        }
    }
    std::vector<sync::LocalOperationId> settled;
    for (const auto& [resolution, row] : matched) {
        const sync::ListMutation& mutation = row->entry.mutation;
        if (const auto* rejected =
                std::get_if<sync::ListOutboxResolution::PermanentlyRejected>(&resolution->value)) {
            transaction.insertRejection({.listId = mutation.listId.value,
                                         .localOperationId = rejected->localOperationId.value,
                                         .reason = rejected->reason,
                                         .rejectedAtMilliseconds = rejectedAtMilliseconds,
                                         .workspaceId = mutation.workspaceId.value});
        }
        // Reached by acknowledged and rejected rows alike, as both leave the outbox.
        settled.push_back(mutation.localOperationId);
    }
    if (settled.empty()) {
        return {};
    }
    // Raises unless each identifier removes exactly one row, which also rolls back the rejections
    // inserted above.
    transaction.deleteInFlightRows(settled);
    for (const auto& [row, effect] : deletions) {
        const sync::ListMutation& mutation = row->entry.mutation;
        transaction.settleDeletedList(mutation.workspaceId, mutation.listId, row->sequence);
        for (const domain::TaskId& taskId : effect->taskIds) {
            transaction.settleDeletedTask(mutation.workspaceId, taskId, row->sequence);
        }
    }
    sortListEffectsBySequence(moves);
    // A tasks-moved effect also means that the mutation's own list is gone. Its tasks are placed
    // in the last loop, after every list deletion and list placement of the batch.
    for (const auto& [row, effect] : moves) {
        transaction.settleDeletedList(row->entry.mutation.workspaceId, row->entry.mutation.listId,
                                      row->sequence);
    }
    sortListEffectsBySequence(placements);
    for (const auto& [row, effect] : placements) {
        transaction.settleListPlacement(row->entry.mutation.workspaceId, row->entry.mutation.listId,
                                        {effect->orderKey, effect->placementRevision},
                                        row->sequence);
    }
    // `moves` is still in sequence order, so when two moves place the same task, the later
    // mutation is recorded last. The returned flag is not needed here, because the driver itself
    // signals live queries after the commit.
    for (const auto& [row, effect] : moves) {
        for (const sync::AcknowledgedTaskPlacement& placement : effect->placements) {
            (void)transaction.settleTaskPlacement(row->entry.mutation.workspaceId, placement.taskId,
                                                  placement.placement(), row->sequence);
        }
    }
    return {};
}

}  // namespace

// Reading the queued rows and marking the chosen ones share one transaction, and transactions are
// serialised, so two callers cannot take the same row. An empty value means that no readable row
// was queued; corrupt rows may still be listed beside it.
LocalOutboxResult<
    LocalOutboxOutcome<std::optional<sync::OutboxBatchValue<sync::InFlightListOutboxEntry>>>>
LocalListOutboxRepository::prepareNextBatch(const ListPushRequestMeasure& measure) const {
    using Outcome =
        LocalOutboxOutcome<std::optional<sync::OutboxBatchValue<sync::InFlightListOutboxEntry>>>;
    const auto prepare = [&] {
        return inListOutboxTransaction(*driver, [&](ListTransaction& transaction) {
            ListRowsRead read =
                decodeListRowsSkipping(transaction.readQueuedRows(), sync::OutboxStatus::queued);
            Outcome outcome{.value = std::nullopt, .corruptRows = std::move(read.corruptRows)};
            if (read.rows.empty()) {
                return LocalOutboxResult<Outcome>{std::move(outcome)};
            }
            std::vector<sync::QueuedListOutboxEntry> queued;
            for (DecodedListOutboxRow& row : read.rows) {
                queued.push_back({std::move(row.entry.mutation)});
            }
            std::int64_t lastMeasured = 0;
            auto cut = sync::ListBatchLogic::takeListOutboxBatch(
                queued, outbox_repository::RememberingMeasure<sync::QueuedListOutboxEntry>{
                            measure, lastMeasured});
            // No row has been marked yet, so returning the error commits no change and the queue
            // stays as it was. `queued` holds at least one entry here, which makes `front()`
            // valid. The error replaces the outcome, so the corrupt rows found above are not
            // reported with it.
            if (!cut) {
                return LocalOutboxResult<Outcome>{
                    std::unexpect,
                    outbox_repository::batchFailure(cut.error(), lastMeasured,
                                                    queued.front().mutation.localOperationId)};
            }
            std::vector<sync::LocalOperationId> ids;
            sync::OutboxBatchValue<sync::InFlightListOutboxEntry> batch{
                .encodedByteLength = cut->encodedByteLength, .entries = {}};
            for (sync::QueuedListOutboxEntry& entry : cut->entries) {
                ids.push_back(entry.mutation.localOperationId);
                batch.entries.push_back(
                    sync::ListOutboxLogic::markListOutboxEntryInFlight(std::move(entry)));
            }
            // An update that does not change exactly one row raises, so a batch is never returned
            // with some of its rows still queued.
            transaction.markInFlight(ids);
            outcome.value = std::move(batch);
            return LocalOutboxResult<Outcome>{std::move(outcome)};
        });
    };
    return outbox_repository::answerRaisedFailures<Outcome>(prepare, false);
}

LocalOutboxResult<LocalOutboxOutcome<std::vector<LocalOutboxPosition>>>
LocalListOutboxRepository::readPendingMutationPositions() const {
    using Outcome = LocalOutboxOutcome<std::vector<LocalOutboxPosition>>;
    const auto read = [&] {
        return inListOutboxTransaction(*driver, [](ListTransaction& transaction) {
            // Queued and in-flight rows both count as pending, hence no expected state.
            ListRowsRead read = decodeListRowsSkipping(transaction.readAllRows(), std::nullopt);
            Outcome outcome{.value = {}, .corruptRows = std::move(read.corruptRows)};
            for (const DecodedListOutboxRow& row : read.rows) {
                outcome.value.push_back({row.entry.mutation.localOperationId,
                                         row.entry.mutation.workspaceId, row.sequence});
            }
            return LocalOutboxResult<Outcome>{std::move(outcome)};
        });
    };
    return outbox_repository::answerRaisedFailures<Outcome>(read, false);
}

// Rows are requeued without being decoded, so a corrupt row does not stop the others. The empty
// result is returned explicitly because `inListOutboxTransaction` stores the body's value in an
// optional, which cannot hold `void`.
LocalOutboxResult<void> LocalListOutboxRepository::retryInFlight() const {
    const auto requeue = [&] {
        return inListOutboxTransaction(*driver, [](ListTransaction& transaction) {
            transaction.requeueAllInFlight();
            return LocalOutboxResult<void>{};
        });
    };
    return outbox_repository::answerRaisedFailures<void>(requeue, false);
}

// Identifiers whose row is not in flight change nothing, so repeating a call is harmless.
LocalOutboxResult<void> LocalListOutboxRepository::retryInFlight(
    const std::vector<sync::LocalOperationId>& ids) const {
    const auto requeue = [&] {
        return inListOutboxTransaction(*driver, [&](ListTransaction& transaction) {
            transaction.requeueInFlight(ids);
            return LocalOutboxResult<void>{};
        });
    };
    return outbox_repository::answerRaisedFailures<void>(requeue, false);
}

LocalOutboxResult<void> LocalListOutboxRepository::settleBatch(
    const std::vector<sync::ListOutboxResolution>& resolutions,
    double rejectedAtMilliseconds) const {
    // Tested before a transaction is opened, so refused input never reaches the storage.
    // Operations must be distinct because a second delete of the same row would remove none and
    // raise.
    if (!outbox_repository::isValidOutboxTime(rejectedAtMilliseconds) ||
        !outbox_repository::answerDistinctOperations(resolutions)) {
        return std::unexpected(LocalOutboxError{SettlementMismatch{}});
    }
    const auto settle = [&] {
        return inListOutboxTransaction(*driver, [&](ListTransaction& transaction) {
            return settleListRowsIn(transaction, resolutions, rejectedAtMilliseconds);
        });
    };
    return outbox_repository::answerRaisedFailures<void>(settle, false);
}

}  // namespace quorla::local_db
