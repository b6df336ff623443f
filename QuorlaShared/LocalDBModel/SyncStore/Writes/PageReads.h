// The reads that the documents written in one sync transaction share.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db::InitialSyncWrites {

// No document write changes the confirmed ledgers or the outboxes, so a workspace's list outbox
// is read once, and a confirmed ledger or a workspace's task outbox that the transaction finds
// empty when it is read a second time is not read again: a lone document costs no statement
// more, and a page of documents one statement per ledger instead of one per document.
class PageReads {
public:
    explicit PageReads(LocalInitialSyncTransaction& transaction) : transaction_(transaction) {}

    [[nodiscard]] LocalInitialSyncTransaction& transaction() const { return transaction_; }

    [[nodiscard]] const std::vector<DecodedListOutboxRow>& listOutboxRows(
        const domain::WorkspaceId& workspaceId);
    [[nodiscard]] std::vector<LocalTaskOutboxRow> taskOutboxRows(
        const domain::WorkspaceId& workspaceId, const std::string& taskId);
    [[nodiscard]] std::optional<LocalConfirmedPlacementRecord> confirmedPlacement(
        const std::string& documentPath);
    [[nodiscard]] std::optional<LocalConfirmedDeletionRecord> confirmedDeletion(
        const std::string& documentPath);

private:
    // The reads of one table: from the second on, whether the transaction says it holds none.
    class EmptyTable {
    public:
        template <class MayHoldRows>
        bool known(MayHoldRows&& mayHoldRows) {
            if (reads_ < 2 && ++reads_ == 2) {
                empty_ = !mayHoldRows();
            }
            return empty_;
        }

    private:
        int reads_ = 0;
        bool empty_ = false;
    };

    LocalInitialSyncTransaction& transaction_;
    std::vector<std::pair<std::string, std::vector<DecodedListOutboxRow>>> listOutbox_;
    std::vector<std::pair<std::string, EmptyTable>> taskOutbox_;
    EmptyTable placements_;
    EmptyTable deletions_;
};

}  // namespace quorla::local_db::InitialSyncWrites
