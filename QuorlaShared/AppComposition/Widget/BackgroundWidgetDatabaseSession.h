// Opens a user's existing shared account database for one background widget refresh, without the
// application's account session: the refresh reads its progress there and stores the server's
// documents, every read and write guarded by a revocable write scope.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppComposition/Widget/BackgroundWidgetWriteScope.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "AppLogic/Widget/BackgroundWidgetRefreshSession.h"
#include "Domain/Core/Identifiers.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition::BackgroundWidgetDatabaseSession {

// Fetches the user's own document from the server.
using UserFetcher =
    std::function<QCoro::Task<app_logic::RemoteDocumentSnapshot>(runtime::CancellationToken)>;

// Opens the database of `userID` in `directory` (none: the environment's application group) on a
// worker thread, never migrating it. None when the user has no database file; another
// `persistence::WidgetDatabaseOpenError` (`schemaMismatch`, `appGroupUnavailable`) or a storage
// failure is thrown. Every write of the session's driver first checks `scope`, so a write the
// scope refuses rolls back.
//
// Each closure but `close` runs its guard on the main thread before anything else: its token
// cancelled, `isCurrent()` false or `scope` invalid throw `runtime::CancellationError`; then its
// database work runs on a worker thread. `progress` fails with `LocalSyncReadError`, the writes
// with `LocalSyncWriteError`, or with `CancellationError` when the scope refused them.
// `applyWorkspace` is true unless the stored document's tagged payload equals the input's (a
// failed read of it is thrown). `refreshMemberships` fetches `user`, guards again, refuses a
// cached or unreadable document with `InitialAccountSyncError::invalidDocument` and is true when
// the user lost a workspace. `workspace` and `collection` are the fetchers given. `close`
// invalidates the scope, then closes the database, dropping a failure; it never throws.
[[nodiscard]] QCoro::Task<std::optional<app_logic::BackgroundWidgetRefreshSession>> open(
    domain::UserId userID, std::shared_ptr<BackgroundWidgetWriteScope> scope, UserFetcher user,
    decltype(app_logic::BackgroundWidgetRefreshSession::workspace) workspace,
    decltype(app_logic::BackgroundWidgetRefreshSession::collection) collection,
    std::function<bool()> isCurrent, std::optional<std::filesystem::path> directory,
    persistence::AccountDatabaseEnvironment environment);

}  // namespace quorla::app_composition::BackgroundWidgetDatabaseSession
