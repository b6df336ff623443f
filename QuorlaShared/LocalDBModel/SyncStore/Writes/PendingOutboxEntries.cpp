/*
 * Turns stored outbox rows into pending mutations in the order they are to be laid over a
 * document. Two templates do the work for tasks and lists alike: one decodes and sorts, the other
 * strips the rows down to their entries. Task reads pass through the page's shared reads, list
 * reads go straight to the transaction.
 */
#include <algorithm>

#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db::InitialSyncWrites {
namespace {

template <class Decoded, class Row, class Decode>
std::vector<Decoded> decodedInSequenceOrder(const std::vector<Row>& rows, Decode decode) {
    std::vector<Decoded> decoded;
    decoded.reserve(rows.size());
    for (const Row& row : rows) {
        // The decoder gives an empty result for a row it cannot decode, so the answer can be
        // shorter than the input.
        if (auto entry = decode(row)) {
            decoded.push_back(std::move(*entry));
        }
    }
    // Sorting must be stable so that rows with equal sequences keep the order they were read in:
    // 3, 1, 3 becomes 1, 3, 3 with the first-read 3 still ahead.
    std::ranges::stable_sort(decoded, {}, &Decoded::sequence);
    return decoded;
}

template <class Decoded>
auto entriesOf(const std::vector<Decoded>& rows) {
    // The element type comes from the row's own entry field, and entries are copied, so the
    // caller's rows stay intact.
    std::vector<decltype(Decoded::entry)> entries;
    entries.reserve(rows.size());
    for (const Decoded& row : rows) {
        entries.push_back(row.entry);
    }
    return entries;
}

}  // namespace

std::vector<DecodedTaskOutboxRow> readDecodedTaskRows(PageReads& reads,
                                                      const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) {
    return decodedInSequenceOrder<DecodedTaskOutboxRow>(
        reads.taskOutboxRows(workspaceId, taskId), &OutboxRowDecoder::decodePendingTaskOutboxRow);
}

// Queries on every call; PageReads::listOutboxRows calls this once per workspace and keeps the
// result.
std::vector<DecodedListOutboxRow> readDecodedListRows(LocalInitialSyncTransaction& transaction,
                                                      const domain::WorkspaceId& workspaceId) {
    return decodedInSequenceOrder<DecodedListOutboxRow>(
        transaction.readListOutboxRows(workspaceId), &OutboxRowDecoder::decodePendingListOutboxRow);
}

std::vector<sync::PendingOutboxEntry<sync::TaskMutation>> readPendingTaskEntries(
    PageReads& reads, const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return entriesOf(readDecodedTaskRows(reads, workspaceId, taskId));
}

std::vector<sync::PendingOutboxEntry<sync::ListMutation>> readPendingListEntries(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId) {
    return entriesOf(readDecodedListRows(transaction, workspaceId));
}

// For rows already decoded, such as those PageReads keeps, so that no second query is needed.
std::vector<sync::PendingOutboxEntry<sync::ListMutation>> pendingListEntriesOf(
    const std::vector<DecodedListOutboxRow>& rows) {
    return entriesOf(rows);
}

}  // namespace quorla::local_db::InitialSyncWrites
