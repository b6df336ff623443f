// The operations one background widget refresh uses, opened per run by its caller: the stored
// progress, the cloud reads and the local writes. Every function but `close` may throw, and each
// gets the run's cancellation token to end early when it is cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "Runtime/Cancellation.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic {

struct BackgroundWidgetRefreshSession {
    // The stored download progress of one collection.
    std::function<QCoro::Task<local_db::LocalSyncCollectionProgress>(
        domain::WorkspaceId, sync::SyncCollection, runtime::CancellationToken)>
        progress;
    // The workspace document, with whether it came from the local cache.
    std::function<QCoro::Task<RemoteDocumentSnapshot>(domain::WorkspaceId,
                                                      runtime::CancellationToken)>
        workspace;
    // One page of the collection's documents after the cursor.
    std::function<QCoro::Task<std::vector<RemoteDocumentSnapshot>>(
        domain::WorkspaceId, sync::SyncCollection, std::optional<sync::SyncCursor>,
        runtime::CancellationToken)>
        collection;
    // True when the workspace document changed the local store.
    std::function<QCoro::Task<bool>(local_db::ApplyLocalWorkspaceSnapshotInput,
                                    runtime::CancellationToken)>
        applyWorkspace;
    std::function<QCoro::Task<void>(local_db::ApplyLocalCollectionPageInput,
                                    runtime::CancellationToken)>
        applyCollection;
    // Refreshes the user's memberships at the given time in milliseconds; true when they changed.
    std::function<QCoro::Task<bool>(std::int64_t, runtime::CancellationToken)> refreshMemberships;
    // Ends the session; never throws.
    std::function<QCoro::Task<void>()> close;
};

}  // namespace quorla::app_logic
