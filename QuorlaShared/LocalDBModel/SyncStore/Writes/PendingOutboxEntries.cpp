#include <algorithm>

#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db::InitialSyncWrites {
namespace {

template <class Decoded, class Row, class Decode>
std::vector<Decoded> decodedInSequenceOrder(const std::vector<Row>& rows, Decode decode) {
    std::vector<Decoded> decoded;
    decoded.reserve(rows.size());
    for (const Row& row : rows) {
        if (auto entry = decode(row)) {
            decoded.push_back(std::move(*entry));
        }
    }
    std::ranges::stable_sort(decoded, {}, &Decoded::sequence);
    return decoded;
}

template <class Decoded>
auto entriesOf(const std::vector<Decoded>& rows) {
    std::vector<decltype(Decoded::entry)> entries;
    entries.reserve(rows.size());
    for (const Decoded& row : rows) {
        entries.push_back(row.entry);
    }
    return entries;
}

}  // namespace

std::vector<DecodedTaskOutboxRow> readDecodedTaskRows(LocalInitialSyncTransaction& transaction,
                                                      const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) {
    return decodedInSequenceOrder<DecodedTaskOutboxRow>(
        transaction.readTaskOutboxRows(workspaceId, taskId),
        &OutboxRowDecoder::decodePendingTaskOutboxRow);
}

std::vector<DecodedListOutboxRow> readDecodedListRows(LocalInitialSyncTransaction& transaction,
                                                      const domain::WorkspaceId& workspaceId) {
    return decodedInSequenceOrder<DecodedListOutboxRow>(
        transaction.readListOutboxRows(workspaceId), &OutboxRowDecoder::decodePendingListOutboxRow);
}

std::vector<sync::PendingOutboxEntry<sync::TaskMutation>> readPendingTaskEntries(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId,
    const std::string& taskId) {
    return entriesOf(readDecodedTaskRows(transaction, workspaceId, taskId));
}

std::vector<sync::PendingOutboxEntry<sync::ListMutation>> readPendingListEntries(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId) {
    return entriesOf(readDecodedListRows(transaction, workspaceId));
}

std::vector<sync::PendingOutboxEntry<sync::ListMutation>> pendingListEntriesOf(
    const std::vector<DecodedListOutboxRow>& rows) {
    return entriesOf(rows);
}

const std::vector<DecodedListOutboxRow>& ListOutboxReads::rows(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId) {
    for (const auto& [workspace, rows] : byWorkspace_) {
        if (workspace == workspaceId.value) {
            return rows;
        }
    }
    return byWorkspace_
        .emplace_back(workspaceId.value, readDecodedListRows(transaction, workspaceId))
        .second;
}

}  // namespace quorla::local_db::InitialSyncWrites
