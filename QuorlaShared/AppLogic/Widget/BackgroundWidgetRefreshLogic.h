// The pure rules of a background widget refresh: when a run may start, and the store inputs it
// builds from server documents, refusing what the local cache served.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic {

// `syncFailed` for a document from the cache, or the cursor's own error.
using BackgroundWidgetPageError = std::variant<InitialAccountSyncError, domain::DomainError>;

}  // namespace quorla::app_logic

namespace quorla::app_logic::BackgroundWidgetRefreshLogic {

// A user, in the background, and no run already in progress.
[[nodiscard]] bool canStart(const std::optional<std::string>& userID, bool inBackground,
                            bool running);

// The user document's input; `invalidDocument` when it came from the cache or does not convert.
[[nodiscard]] std::expected<local_db::ApplyLocalUserSnapshotInput, InitialAccountSyncError>
membershipInput(const RemoteDocumentSnapshot& snapshot, std::int64_t receivedAtMilliseconds);

// One page to apply: the documents in (updatedAt, documentId) order, the cursor at the last of
// them or, for an empty page, the stored one, and the stored `initialSyncCompleted`; never a
// completed re-read.
[[nodiscard]] std::expected<local_db::ApplyLocalCollectionPageInput, BackgroundWidgetPageError>
collectionInput(const domain::WorkspaceId& workspaceID, sync::SyncCollection collection,
                const local_db::LocalSyncCollectionProgress& progress,
                std::vector<RemoteDocumentSnapshot> documents, std::int64_t receivedAtMilliseconds);

}  // namespace quorla::app_logic::BackgroundWidgetRefreshLogic
