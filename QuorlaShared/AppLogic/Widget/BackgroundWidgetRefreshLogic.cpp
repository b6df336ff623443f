/*
 * Decides whether a refresh may start and turns server documents into inputs for the local store.
 * A document served by the cache makes either builder return an error, so cached data does not
 * reach an input. The collection path checks the source, sorts, takes the cursor from the sorted
 * end and then converts, and the cursor is right only in that order.
 */
#include "AppLogic/Widget/BackgroundWidgetRefreshLogic.h"

#include <algorithm>
#include <utility>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"

namespace quorla::app_logic::BackgroundWidgetRefreshLogic {

bool canStart(const std::optional<std::string>& userID, bool inBackground, bool running) {
    return userID.has_value() && inBackground && !running;
}

std::expected<local_db::ApplyLocalUserSnapshotInput, InitialAccountSyncError> membershipInput(
    const RemoteDocumentSnapshot& snapshot, std::int64_t receivedAtMilliseconds) {
    auto input = InitialSyncDocumentMapper::toUserSnapshotInput(snapshot, receivedAtMilliseconds);
    // A failed conversion comes back as a value inside `input`, so it has to be looked for here.
    // It shares one error with a cached document.
    if (snapshot.fromCache ||
        std::holds_alternative<local_db::LocalSnapshotFailed>(input.conversion.value)) {
        return std::unexpected(
            InitialAccountSyncError{InitialAccountSyncError::Reason::invalidDocument});
    }
    return input;
}

std::expected<local_db::ApplyLocalCollectionPageInput, BackgroundWidgetPageError> collectionInput(
    const domain::WorkspaceId& workspaceID, sync::SyncCollection collection,
    const local_db::LocalSyncCollectionProgress& progress,
    std::vector<RemoteDocumentSnapshot> documents, std::int64_t receivedAtMilliseconds) {
    // One cached document refuses the whole page: leaving out just that one could move the cursor
    // past it.
    if (std::ranges::any_of(documents, &RemoteDocumentSnapshot::fromCache)) {
        return std::unexpected(
            InitialAccountSyncError{InitialAccountSyncError::Reason::syncFailed});
    }
    // The cursor is built from the last element, so sorting comes first: updates at 30, 10 and 20
    // become 10, 20, 30 and the cursor stands at 30.
    std::ranges::stable_sort(documents, InitialSyncDocumentMapper::compareRemoteDocuments);
    auto cursor =
        InitialSyncDocumentMapper::cursorFromLastDocument(workspaceID, collection, documents);
    if (!cursor) {
        return std::unexpected(std::move(cursor.error()));
    }
    local_db::ApplyLocalCollectionPageInput page{
        .collection = collection,
        .cursor = documents.empty() ? progress.cursor : std::move(*cursor),
        .documents = {},
        .initialSyncCompleted = progress.initialSyncCompleted,
        .workspaceId = workspaceID,
        .completesReread = false};
    page.documents.reserve(documents.size());
    for (const RemoteDocumentSnapshot& document : documents) {
        page.documents.push_back(InitialSyncDocumentMapper::toCollectionInput(
            workspaceID, collection, document, receivedAtMilliseconds));
    }
    return page;
}

}  // namespace quorla::app_logic::BackgroundWidgetRefreshLogic
