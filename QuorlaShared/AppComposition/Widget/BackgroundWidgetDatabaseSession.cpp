/*
 * Builds the closures of one background widget refresh around a single shared record, so the
 * database, its driver, the write scope and the user fetcher live as long as a closure or a
 * running coroutine holds that record. Opening, reading, writing and closing are handed to worker
 * threads, while the guard and the start of the user fetch stay on the caller's thread.
 * Cancellation takes effect at two points: in the guard before work is handed over, and in the
 * scope check that the driver's hook makes for a write. Closing revokes the scope before it closes
 * the pool.
 */
#include "AppComposition/Widget/BackgroundWidgetDatabaseSession.h"

#include <cstdint>
#include <utility>

#include "AppLogic/Widget/BackgroundWidgetRefreshLogic.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition::BackgroundWidgetDatabaseSession {
namespace {

using app_logic::BackgroundWidgetRefreshSession;

// What the closures of one session share. Read on worker threads, never changed after `open`.
struct OpenedSession {
    // The same object that the driver's hook holds, so invalidating it here also reaches a write
    // already running on a worker thread.
    std::shared_ptr<BackgroundWidgetWriteScope> scope;
    std::function<bool()> isCurrent;
    UserFetcher user;
    // Kept beside the driver because `closeSession` closes the pool through it.
    persistence::AccountDatabase database;
    // The driver under `repository`, held separately because `applyWorkspace` also reads a raw
    // document from it directly.
    std::shared_ptr<persistence::SqlAccountDriver> driver;
    local_db::LocalInitialSyncRepository repository;

    // Main thread only: `isCurrent` is the caller's.
    void guard(const runtime::CancellationToken& token) const {
        token.throwIfCancelled();
        // Asked anew at each guard, so a change that happens during a fetch is seen by the guard
        // that follows it.
        if (!isCurrent()) {
            throw runtime::CancellationError();
        }
        scope->check();
    }

    // The repository answers a write its hook refused with its own failure, the cause dropped;
    // the scope, which never becomes valid again, tells the refusal apart.
    [[noreturn]] void throwWriteFailure(const local_db::LocalSyncWriteError& failure) const {
        // Throws the cancellation when the scope is invalid, so the next line is reached only with
        // a valid scope. A storage failure that coincides with an invalidation is therefore
        // reported as a cancellation too.
        scope->check();
        throw failure;
    }
};

using Shared = std::shared_ptr<const OpenedSession>;

// The parameters are taken by value because the coroutine uses them after its caller's arguments
// may be gone.
QCoro::Task<local_db::LocalSyncCollectionProgress> readProgress(Shared session,
                                                                domain::WorkspaceId workspaceID,
                                                                sync::SyncCollection collection,
                                                                runtime::CancellationToken token) {
    session->guard(token);
    // Capturing `session` by value keeps the repository alive on the worker thread even if the
    // refresh drops its closures meanwhile.
    auto reading = [session, workspaceID = std::move(workspaceID), collection] {
        return session->repository.readCollectionProgress(workspaceID, collection);
    };
    auto progress = co_await runtime::offload(std::move(reading));
    if (!progress) {
        throw progress.error();
    }
    co_return *std::move(progress);
}

// The result tells whether the document changed, not whether it was written: the snapshot is
// applied in either case.
QCoro::Task<bool> applyWorkspace(Shared session, local_db::ApplyLocalWorkspaceSnapshotInput input,
                                 runtime::CancellationToken token) {
    session->guard(token);
    auto applying = [session, input = std::move(input)] {
        // Has to come before the write: read afterwards, the stored payload would be the input's
        // own and each snapshot would look unchanged.
        const auto stored = session->driver->readRawDocument(input.raw.documentPath.value);
        const auto applied = session->repository.applyWorkspaceSnapshot(input);
        if (!applied) {
            session->throwWriteFailure(applied.error());
        }
        // With nothing stored before, the answer is true; with an equal payload stored, false;
        // with a different one, true.
        return !stored || !(stored->taggedPayload == input.raw.taggedPayload);
    };
    co_return co_await runtime::offload(std::move(applying));
}

QCoro::Task<void> applyCollection(Shared session, local_db::ApplyLocalCollectionPageInput input,
                                  runtime::CancellationToken token) {
    session->guard(token);
    // A refused or failed write throws on the worker thread, and awaiting the offloaded call
    // passes the exception on to the refresh.
    auto applying = [session, input = std::move(input)] {
        const auto applied = session->repository.applyCollectionPage(input);
        if (!applied) {
            session->throwWriteFailure(applied.error());
        }
    };
    co_await runtime::offload(std::move(applying));
}

QCoro::Task<bool> refreshMemberships(Shared session, std::int64_t receivedAtMilliseconds,
                                     runtime::CancellationToken token) {
    session->guard(token);
    auto fetching = session->user(token);
    const app_logic::RemoteDocumentSnapshot document = co_await std::move(fetching);
    // The session may have been cancelled or replaced while the fetch was suspended; this second
    // guard drops such a late document before it is interpreted or stored.
    session->guard(token);
    auto input =
        app_logic::BackgroundWidgetRefreshLogic::membershipInput(document, receivedAtMilliseconds);
    // An unusable document ends the refresh here, before the database is touched, so the stored
    // memberships stay as they were.
    if (!input) {
        throw input.error();
    }
    auto applying = [session, input = *std::move(input)] {
        const auto applied = session->repository.applyUserSnapshot(input);
        if (!applied) {
            session->throwWriteFailure(applied.error());
        }
        // One removed workspace is enough for true; an update that only adds or renames workspaces
        // gives false.
        return !applied->removedWorkspaceIds.empty();
    };
    co_return co_await runtime::offload(std::move(applying));
}

// Closing waits for the database calls in progress, so it runs on a worker thread.
QCoro::Task<void> closeSession(Shared session) {
    // There is no guard, because a cancelled refresh must still be able to close. QCoro tasks
    // start eagerly, so the scope is already invalid when the `close` closure returns, even before
    // its task is awaited.
    session->scope->invalidate();
    auto closing = [session] {
        try {
            session->database.pool()->close();
        } catch (...) {
            // Nothing more is written through a closed session's driver; the failure changes
            // nothing for the refresh.
        }
    };
    co_await runtime::offload(std::move(closing));
}

}  // namespace

QCoro::Task<std::optional<BackgroundWidgetRefreshSession>> open(
    domain::UserId userID, std::shared_ptr<BackgroundWidgetWriteScope> scope, UserFetcher user,
    decltype(BackgroundWidgetRefreshSession::workspace) workspace,
    decltype(BackgroundWidgetRefreshSession::collection) collection,
    std::function<bool()> isCurrent, std::optional<std::filesystem::path> directory,
    persistence::AccountDatabaseEnvironment environment) {
    auto opening = [userID = std::move(userID), directory = std::move(directory),
                    environment =
                        std::move(environment)]() -> std::optional<persistence::AccountDatabase> {
        try {
            return persistence::AccountDatabase::openForExtension(userID.value, directory,
                                                                  environment);
        } catch (const persistence::WidgetDatabaseOpenError& error) {
            // Only the missing file turns into an empty result; the bare `throw` passes the other
            // open errors on unchanged.
            if (error == persistence::WidgetDatabaseOpenError::databaseMissing) {
                return std::nullopt;
            }
            throw;
        }
    };
    std::optional<persistence::AccountDatabase> database =
        co_await runtime::offload(std::move(opening));
    // Leaves before a driver or record exists, so there is nothing to close and the scope stays
    // untouched.
    if (!database) {
        co_return std::nullopt;
    }
    // Must precede the record below, which moves `scope` away: a hook created after that move
    // would capture a null pointer and fail at its first check.
    auto driver = std::make_shared<persistence::SqlAccountDriver>(database->pool(),
                                                                  [scope] { scope->check(); });
    // The record is const because several worker threads may use it at once without a lock of its
    // own. `driver` and `repository` share one driver, so the repository's writes pass through the
    // hook above.
    const Shared session = std::make_shared<const OpenedSession>(OpenedSession{
        .scope = std::move(scope),
        .isCurrent = std::move(isCurrent),
        .user = std::move(user),
        .database = *std::move(database),
        .driver = driver,
        .repository = {driver},
    });
    // Each closure that uses the database holds its own reference to the record, which is
    // destroyed after the last closure and the last running call have let go.
    co_return BackgroundWidgetRefreshSession{
        .progress =
            [session](domain::WorkspaceId workspaceID, sync::SyncCollection collection,
                      runtime::CancellationToken token) {
                return readProgress(session, std::move(workspaceID), collection, std::move(token));
            },
        .workspace = std::move(workspace),
        .collection = std::move(collection),
        .applyWorkspace =
            [session](local_db::ApplyLocalWorkspaceSnapshotInput input,
                      runtime::CancellationToken token) {
                return applyWorkspace(session, std::move(input), std::move(token));
            },
        .applyCollection =
            [session](local_db::ApplyLocalCollectionPageInput input,
                      runtime::CancellationToken token) {
                return applyCollection(session, std::move(input), std::move(token));
            },
        .refreshMemberships =
            [session](std::int64_t receivedAtMilliseconds, runtime::CancellationToken token) {
                return refreshMemberships(session, receivedAtMilliseconds, std::move(token));
            },
        .close = [session] { return closeSession(session); },
    };
}

}  // namespace quorla::app_composition::BackgroundWidgetDatabaseSession
