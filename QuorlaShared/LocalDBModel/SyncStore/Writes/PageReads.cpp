/*
 * Answers outbox and ledger lookups for the documents of one transaction, remembering what need
 * not be asked again. List outbox rows are kept decoded per workspace, while the other lookups
 * remember only that a table is empty and otherwise query each time.
 */
#include "LocalDBModel/SyncStore/Writes/PageReads.h"

#include <algorithm>

#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db::InitialSyncWrites {

const std::vector<DecodedListOutboxRow>& PageReads::listOutboxRows(
    const domain::WorkspaceId& workspaceId) {
    for (const auto& [workspace, rows] : listOutbox_) {
        if (workspace == workspaceId.value) {
            return rows;
        }
    }
    // The rows are read before the element is added, so a read that throws leaves nothing cached.
    // Adding a workspace can move the elements, so a reference returned earlier must not be kept
    // across a call for a new one.
    return listOutbox_
        .emplace_back(workspaceId.value, readDecodedListRows(transaction_, workspaceId))
        .second;
}

std::vector<LocalTaskOutboxRow> PageReads::taskOutboxRows(const domain::WorkspaceId& workspaceId,
                                                          const std::string& taskId) {
    auto workspace = std::ranges::find(taskOutbox_, workspaceId.value,
                                       &std::pair<std::string, EmptyTable>::first);
    if (workspace == taskOutbox_.end()) {
        // Takes the iterator insert returns, since growing the vector invalidates the old one.
        workspace = taskOutbox_.insert(workspace, {workspaceId.value, EmptyTable{}});
    }
    // With an empty outbox and three tasks, the first call queries the rows, the second asks only
    // whether any may exist, and the third asks nothing.
    if (workspace->second.known([&] { return transaction_.mayHoldTaskOutboxRows(workspaceId); })) {
        return {};
    }
    return transaction_.readTaskOutboxRows(workspaceId, taskId);
}

std::optional<LocalConfirmedPlacementRecord> PageReads::confirmedPlacement(
    const std::string& documentPath) {
    // One flag covers the whole ledger, whatever the path, so an empty ledger answers for every
    // later document.
    if (placements_.known([this] { return transaction_.mayHoldConfirmedPlacements(); })) {
        return std::nullopt;
    }
    return transaction_.readConfirmedPlacement(documentPath);
}

std::optional<LocalConfirmedDeletionRecord> PageReads::confirmedDeletion(
    const std::string& documentPath) {
    if (deletions_.known([this] { return transaction_.mayHoldConfirmedDeletions(); })) {
        return std::nullopt;
    }
    return transaction_.readConfirmedDeletion(documentPath);
}

}  // namespace quorla::local_db::InitialSyncWrites
