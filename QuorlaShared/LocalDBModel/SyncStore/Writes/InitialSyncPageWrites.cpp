/*
 * Applies one downloaded page of a collection to the local store in a single transaction. Each
 * document goes through the shared document writer, then the sync cursor is stored, and a finished
 * reread clears its pending mark. Because documents and cursor commit together, a failure part way
 * leaves the old cursor in place with the old rows.
 */
#include <string>
#include <variant>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db {
namespace {

// A page without a cursor yields a record whose document id, seconds and nanoseconds are all null,
// so the three are either all set or all null.
LocalSyncCursorRecord proposedCursor(const ApplyLocalCollectionPageInput& page) {
    const auto& cursor = page.cursor;
    return LocalSyncCursorRecord{
        .collection = page.collection,
        .documentId =
            cursor ? std::optional(domain::CanonicalText{cursor->documentId.value}) : std::nullopt,
        .initialSyncCompleted = page.initialSyncCompleted,
        .updatedAtNanoseconds =
            cursor ? std::optional(cursor->updatedAt.nanoseconds) : std::nullopt,
        .updatedAtSeconds = cursor ? std::optional(cursor->updatedAt.seconds) : std::nullopt,
        .workspaceId = page.workspaceId.value};
}

// The ids of the page's active tasks, whose child rows their writes replace.
std::vector<std::string> activeTaskIdsOf(const ApplyLocalCollectionPageInput& page) {
    std::vector<std::string> taskIds;
    for (const LocalCollectionDocumentInput& document : page.documents) {
        const auto* task = std::get_if<LocalTaskDocumentInput>(&document.value);
        // Lists, comments and tasks whose conversion is not active are passed over: a page holding
        // a list, active task A and deleted task B gives only A.
        if (task != nullptr &&
            std::holds_alternative<LocalSnapshotActive<domain::Task>>(task->conversion.value)) {
            taskIds.push_back(task->raw.documentId.value);
        }
    }
    return taskIds;
}

}  // namespace

LocalSyncWriteResult<void> LocalInitialSyncRepository::applyCollectionPage(
    const ApplyLocalCollectionPageInput& input) const {
    // Refused before a transaction opens, so a rejected page changes neither documents nor cursor.
    if (!acceptsCollectionPage(input)) {
        return std::unexpected(LocalSyncWriteError{});
    }
    return answerOrFail<LocalSyncWriteError>([&] {
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            // One statement reads what a statement per task would find, mostly nothing at all.
            transaction.readTaskChildRowsAhead(input.workspaceId, activeTaskIdsOf(input));
            // Must not outlive this transaction: it holds a reference to it, and its remembered
            // answers hold only for this page.
            InitialSyncWrites::PageReads reads(transaction);
            for (const LocalCollectionDocumentInput& document : input.documents) {
                InitialSyncWrites::writeCollectionDocument(reads, document);
            }
            // Runs for a page with no documents too, so such a page still records its cursor and
            // completion flag.
            transaction.writeSyncCursor(proposedCursor(input));
            if (input.completesReread) {
                transaction.clearCollectionRereadPending(input.workspaceId, input.collection);
            }
        });
    });
}

}  // namespace quorla::local_db
