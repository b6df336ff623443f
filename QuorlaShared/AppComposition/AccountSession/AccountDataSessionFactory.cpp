/*
 * Opens one user's database on a worker thread and then wires everything that works on it: sync,
 * maintenance, the two push workers, the widget bridge, the actions and the diagnostics. One
 * AccountSyncAnalytics is shared by the sync, the push clients, the user config store and the
 * diagnostics reader, so they all report into the same record. The database comes first, because
 * nothing is registered with the outside sources until it is open. The identities those sources
 * return travel into the session's `close`, which undoes the registrations before it closes the
 * database. Last, the session's own synchronize, stopSync and stopPush are wrapped to add
 * measuring and reporting.
 */
#include "AppComposition/AccountSession/AccountDataSessionFactory.h"

#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppComposition/AccountSession/AccountDatabaseSize.h"
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppComposition/AccountSession/ListPushWakeRelay.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/AccountSession/AnalyticsInitialSyncStore.h"
#include "AppLogic/AccountSession/AnalyticsMutationPushClients.h"
#include "AppLogic/AccountSession/DiagnosticsUserConfigSyncStore.h"
#include "AppLogic/AccountSession/RPCMaintenanceClients.h"
#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/LocalRepository/OffloadedInitialSyncStores.h"
#include "AppLogic/LocalRepository/OffloadedLocalMutationRepositories.h"
#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"
#include "AppLogic/LocalRepository/OffloadedMaintenanceRepositories.h"
#include "AppLogic/Maintenance/CompletedTaskPurgeWorker.h"
#include "AppLogic/Maintenance/RecurrenceRepairWorker.h"
#include "AppLogic/Push/ListMutationPushBackend.h"
#include "AppLogic/Push/MutationRPCLogic.h"
#include "AppLogic/Push/OutboxPushSteps.h"
#include "AppLogic/Push/PushErrorCodes.h"
#include "AppLogic/Push/PushWorker.h"
#include "AppLogic/Push/RPCMutationPushClients.h"
#include "AppLogic/Push/TaskMutationPushBackend.h"
#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Support/SupportRequestLocalRepository.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "Persistence/UserConfig/UserConfigAccountSession.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountDataSessionCallbacks;
using app_logic::AccountSyncAnalytics;
using app_logic::OpenedAccountDataSession;
using persistence::UserConfigAccountSession;

// Every closure below is a plain lambda over one of these coroutines: a coroutine lambda's
// captures die with the std::function holding it while its coroutine still runs.

QCoro::Task<void> purgeUserConfigRows(std::shared_ptr<persistence::UserConfigDatabaseDriver> driver,
                                      std::string userId) {
    // The closure owns the driver and the id, so both stay alive until the purge has run on the
    // worker, even if the caller lets go of them meanwhile.
    auto work = [driver = std::move(driver), userId = std::move(userId)] { driver->purge(userId); };
    co_await runtime::offload(std::move(work));
}

// Gathers what support diagnostics show about local data. Every parameter is a value, because the
// lambda that starts this coroutine may be gone before the worker has finished.
QCoro::Task<SupportRequestDiagnosticsSource::LocalState> readLocalState(
    local_db::SupportRequestLocalRepository summaries, domain::UserId userId,
    std::shared_ptr<AccountSyncAnalytics> analytics, std::filesystem::path file) {
    // The analytics is main-thread state: read before the hop.
    app_logic::SupportRequestSyncState sync{.lastSyncedAt = analytics->lastSyncedAt(),
                                            .lastSyncError = analytics->lastSyncError()};
    // The database read and the file sizes both block, so they share one hop. If either throws, no
    // partial LocalState comes out.
    auto work = [summaries = std::move(summaries), userId = std::move(userId),
                 file = std::move(file), sync = std::move(sync)] {
        auto summary = summaries.read(userId);
        return SupportRequestDiagnosticsSource::LocalState{
            .summary = std::move(summary),
            .sync = sync,
            .sizeBytes = accountDatabaseSizeBytes(file)};
    };
    co_return co_await runtime::offload(std::move(work));
}

// Nothing here suspends; it is a coroutine because the diagnostics source is given a callback
// returning a task. The bool carries no reason, so a failure is recorded under the one code
// kPushFailed.
QCoro::Task<void> recordUserConfigPushResult(std::shared_ptr<AccountSyncAnalytics> analytics,
                                             bool succeeded) {
    if (succeeded) {
        analytics->recordSuccess();
    } else {
        analytics->recordFailure(app_logic::kPushFailed);
    }
    co_return;
}

// Awaits instead of handing back the worker's task: `worker` then lives in this coroutine's frame
// and stays alive for as long as the observation runs.
QCoro::Task<void> observeRepair(std::shared_ptr<app_logic::RecurrenceRepairWorker> worker,
                                domain::WorkspaceId workspaceId, runtime::CancellationToken token) {
    co_await worker->observe(std::move(workspaceId), std::move(token));
}

QCoro::Task<void> purgeCompleted(std::shared_ptr<app_logic::CompletedTaskPurgeWorker> worker,
                                 app_logic::WorkspaceMaintenanceSnapshot snapshot,
                                 runtime::CancellationToken token) {
    co_await worker->purge(std::move(snapshot), std::move(token));
}

QCoro::Task<void> recordUserConfigError(std::shared_ptr<AccountSyncAnalytics> analytics,
                                        app_logic::InitialSyncRemoteError error) {
    analytics->recordUserConfigError(error);
    co_return;
}

QCoro::Task<void> reportSyncFailure(
    std::shared_ptr<AccountSyncAnalytics> analytics,
    std::function<QCoro::Task<void>(app_logic::InitialAccountSyncError)> syncFailed,
    app_logic::InitialAccountSyncError error) {
    // Recorded before the callback is awaited, so the analytics holds the reason even if
    // `syncFailed` takes long or throws.
    analytics->recordSyncError(error.reason);
    co_await syncFailed(error);
}

QCoro::Task<void> reportPushFailure(
    std::shared_ptr<AccountSyncAnalytics> analytics,
    std::function<QCoro::Task<void>(app_logic::PushWorkerError)> pushFailed,
    app_logic::PushWorkerError error) {
    // The analytics takes a failure as text, so the error goes in by its raw value; the callback
    // still gets the typed error.
    analytics->recordFailure(std::string(domain::toRawValue(error)));
    co_await pushFailed(error);
}

// The worker's error callback must return at once: the report runs in a task nobody keeps.
template <class Backend>
std::shared_ptr<app_logic::PushWorker<Backend>> pushWorker(
    std::shared_ptr<Backend> backend, const AccountDataSessionFactory& factory,
    std::shared_ptr<AccountSyncAnalytics> analytics,
    std::function<QCoro::Task<void>(app_logic::PushWorkerError)> pushFailed) {
    // The two time sources are not interchangeable. `clock` is the one that never steps and is
    // used for waiting; `nowMilliseconds` reads the wall clock, which can jump when the system
    // time is set.
    return std::make_shared<app_logic::PushWorker<Backend>>(app_logic::PushWorkerBindings<Backend>{
        .backend = std::move(backend),
        .clock = factory.waitClock,
        .nowMilliseconds = [clock = factory.clock] { return clock->nowMilliseconds(); },
        .onError =
            [analytics = std::move(analytics),
             pushFailed = std::move(pushFailed)](app_logic::PushWorkerError error) {
                (void)runtime::spawn([analytics, pushFailed, error] {
                    // The coroutine gets its own copies of the analytics and the callback, so a
                    // report under way does not depend on the worker that raised the error.
                    return reportPushFailure(analytics, pushFailed, error);
                });
            },
    });
}

// Runs for an applied task entry and drops the cached copy of an attachment that the entry
// removed. For any other command `get_if` gives null and nothing happens.
QCoro::Task<void> evictRemovedAttachment(
    std::shared_ptr<app_logic::AttachmentCacheEvictionEffectPort> evictions, domain::UserId userId,
    sync::InFlightTaskOutboxEntry entry) {
    const auto* removal = std::get_if<sync::RemoveAttachmentCommand>(&entry.mutation.command.value);
    if (removal == nullptr) {
        co_return;
    }
    // `removal` points into `entry`, which this coroutine holds by value, so the pointer remains
    // valid across suspension.
    auto invalidation = evictions->invalidateAttachment(
        std::move(userId), entry.mutation.workspaceId, removal->attachmentId);
    const auto result = co_await std::move(invalidation);
    if (!result) {
        // The port returns failure as a value, but this task has no result to carry it, so it
        // leaves as an exception for whoever awaits the effect.
        throw result.error();
    }
}

QCoro::Task<void> requestPush(std::shared_ptr<app_logic::MutationPushWorking> worker) {
    co_await worker->requestPush();
}

QCoro::Task<void> requestWidgetPush(std::shared_ptr<app_logic::MutationPushWorking> list,
                                    std::shared_ptr<app_logic::MutationPushWorking> task) {
    // One after the other: the task worker is asked only once the list worker's request has
    // returned, and not at all if that request throws.
    co_await list->requestPush();
    co_await task->requestPush();
}

QCoro::Task<void> wakeRelay(std::shared_ptr<ListPushWakeRelay> relay) {
    co_await relay->wake();
}

// What closing has to undo. The two source pointers are not owned; the sources outlive the
// session. Each identity is the one its `install` returned and tells the source which installation
// to clear.
struct Registrations {
    std::shared_ptr<AccountWidgetBridge> widget;
    std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope;
    UserConfigLocalSource* userConfigSource = nullptr;
    QUuid userConfigIdentity;
    SupportRequestDiagnosticsSource* diagnosticsSource = nullptr;
    QUuid diagnosticsIdentity;
};

// Order matters: the widget bridge, which observes the database until closed, and the two sources
// let go first, so that they are not left working on a closed database. Only then does the
// blocking close go to a worker. Its catch sits inside the work, so a failing close does not fail
// this task.
QCoro::Task<void> closeAccount(Registrations registrations, UserConfigAccountSession database) {
    registrations.widget->close();
    registrations.scope->invalidate();
    registrations.userConfigSource->clear(registrations.userConfigIdentity);
    registrations.diagnosticsSource->clear(registrations.diagnosticsIdentity);
    auto work = [database = std::move(database)]() mutable {
        try {
            database.close();
        } catch (...) {
            // Closing is best effort: the session is over either way.
        }
    };
    co_await runtime::offload(std::move(work));
}

// Wraps one sync run in a measurement. Each measurement begun is ended once: finished as good,
// finished as failed, or discarded when the run was stopped. The caller sees the same outcome as
// without the wrapper.
QCoro::Task<void> measuredSynchronize(
    std::function<QCoro::Task<void>(bool, runtime::CancellationToken)> synchronize,
    std::shared_ptr<AccountSyncAnalytics> analytics, bool full, runtime::CancellationToken token) {
    // Checked before beginSync, so a run cancelled before its start leaves no open measurement
    // behind.
    if (token.isCancelled()) {
        throw runtime::CancellationError();
    }
    const std::int64_t measurement = analytics->beginSync(full);
    // The exception is kept here so that it can first be classified and then passed on unchanged.
    std::exception_ptr failure;
    try {
        co_await synchronize(full, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // The flag tells whether the run failed: false here, true for a real failure below.
        analytics->finishSync(measurement, false);
        co_return;
    }
    // A cancelled token counts as stopped whatever was thrown, since cancelling can surface as
    // some other error. For example, an unrelated exception thrown while the token is cancelled
    // discards the measurement; the same exception with a live token finishes it as failed.
    bool stopped = token.isCancelled();
    try {
        // An exception_ptr reveals its type only by being thrown again. This throw is caught right
        // here; the one at the end of the function is for the caller.
        std::rethrow_exception(failure);
    } catch (const app_logic::InitialAccountSyncError& error) {
        stopped = stopped || error.reason == app_logic::InitialAccountSyncError::Reason::stopped;
    } catch (...) {
        // Any other failure ends the measurement as failed.
    }
    if (stopped) {
        analytics->discardSync(measurement);
    } else {
        analytics->finishSync(measurement, true);
    }
    // Measuring must not swallow the error: the caller still has to learn that the sync did not
    // complete.
    std::rethrow_exception(failure);
}

QCoro::Task<void> stopObservedSync(std::function<QCoro::Task<void>()> stopSync,
                                   std::shared_ptr<AccountSyncAnalytics> analytics) {
    // Observation ends before the sync is asked to stop, so whatever the sync does while winding
    // down comes after it.
    analytics->stopObserving();
    co_await stopSync();
}

QCoro::Task<void> stopPushThenReport(std::function<QCoro::Task<void>()> stopPush,
                                     std::function<void()> didStopPush) {
    // `didStopPush` runs only when stopping has completed; if `stopPush` throws, it is skipped. It
    // must be set, as calling an empty std::function throws.
    co_await stopPush();
    didStopPush();
}

// Takes the factory by value, because the coroutine suspends while the database opens and must not
// depend on the caller's object. Everything after that one suspension runs without another, so no
// other main-thread work sees a half-wired session.
QCoro::Task<OpenedAccountDataSession> openAccount(AccountDataSessionFactory factory,
                                                  domain::UserId userId,
                                                  AccountDataSessionCallbacks callbacks) {
    // Copies only the fields that opening needs; the rest of the factory belongs to the main
    // thread and stays out of the worker.
    auto opening = [userId = userId.value, directory = factory.directory,
                    environment = factory.environment] {
        return UserConfigAccountSession::open(
            userId, directory, environment,
            &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument);
    };
    UserConfigAccountSession database = co_await runtime::offload(std::move(opening));
    // Told before anything is built over the new file. The callback is optional, hence the second
    // test.
    if (database.recovery() && factory.onDamagedDatabaseRecovered) {
        factory.onDamagedDatabaseRecovered(*database.recovery());
    }
    // These are references, but the lambdas below that capture them by name copy the shared
    // pointer itself, so each closure keeps its driver alive on its own.
    const auto& driver = database.driver();
    const auto& userConfigDriver = database.userConfigDriver();

    // Gives the settings side its view of this user's config and a way to purge it. The returned
    // identity must reach closeAccount, or the source could not be told which installation ended.
    const QUuid userConfigIdentity = factory.userConfigLocalSource->install(
        userId.value, userConfigDriver->observeUserConfigProjection(userId),
        [userConfigDriver, id = userId.value] {
            return purgeUserConfigRows(userConfigDriver, id);
        });

    auto rpc = factory.rpc(userId);
    auto analytics = std::make_shared<AccountSyncAnalytics>(factory.analytics, factory.now);
    // Shared by both push clients and invalidated at close, which ties their product events to
    // this one opening.
    auto scope = std::make_shared<app_logic::ProductAnalyticsEventScope>(userId.value);

    local_db::SupportRequestLocalRepository summaries{
        .driver = driver,
        .pendingMutationCount =
            [driver] { return driver->readSupportRequestPendingMutationCount(); },
        .workspaceCounts =
            [driver](const domain::WorkspaceId& workspaceId) {
                return driver->readSupportRequestWorkspaceCounts(workspaceId);
            },
    };
    // The file path is taken now, while the lambda is made, so the diagnostics closure holds a
    // plain path and not the database session.
    const QUuid diagnosticsIdentity = factory.supportDiagnosticsSource->install(
        userId,
        [summaries, userId, analytics, file = database.database().fileURL()] {
            return readLocalState(summaries, userId, analytics, file);
        },
        [analytics](bool succeeded) { return recordUserConfigPushResult(analytics, succeeded); });

    const auto& cache = AttachmentCacheComposition::shared();
    // Chosen once per opening and then shared by the purge, the sync and the pushed attachment
    // removals. A port set in the shared composition later reaches only sessions opened after
    // that.
    auto evictions = cache.effects ? cache.effects : factory.attachmentCacheEvictions;
    auto repair = std::make_shared<app_logic::RecurrenceRepairWorker>(
        std::make_shared<app_logic::OffloadedRecurrenceRepairRepository>(driver),
        std::make_shared<app_logic::RPCRecurrenceRepairClient>(rpc), factory.now);
    auto purge = std::make_shared<app_logic::CompletedTaskPurgeWorker>(
        userId, std::make_shared<app_logic::OffloadedCompletedTaskPurgeRepository>(driver),
        std::make_shared<app_logic::RPCCompletedTaskPurgeClient>(rpc), evictions, factory.now);
    // The analytics wrapper goes around the offloaded store and not inside it: the analytics is
    // main-thread state and must not be touched from a worker.
    auto syncStore = std::make_shared<app_logic::AnalyticsInitialSyncStore>(
        std::make_shared<
            app_logic::OffloadedLocalInitialSyncStore<local_db::LocalInitialSyncRepository>>(
            database.initialSyncRepository()),
        analytics);
    // Chosen apart from the eviction port, so one of the two may come from the shared composition
    // and the other from the factory.
    auto artifacts =
        cache.workspaceArtifacts ? cache.workspaceArtifacts : factory.workspaceArtifacts;
    // The sync gets the maintenance workers only as callbacks taking a snapshot and a token, so it
    // decides when they run and when they are cancelled.
    auto sync = app_logic::InitialAccountSync::create({
        .source = factory.remoteSource,
        .store = std::move(syncStore),
        .clock = factory.clock,
        .retryClock = factory.waitClock,
        .attachmentCacheEvictions = evictions,
        .workspaceArtifacts = std::move(artifacts),
        .userConfigStore = std::make_shared<app_logic::DiagnosticsUserConfigSyncStore>(
            std::make_shared<app_logic::OffloadedLocalUserConfigSyncStore<
                local_db::LocalUserConfigSyncRepository>>(database.userConfigRepository()),
            analytics),
        .observeRecurrenceRepair =
            [repair](app_logic::WorkspaceMaintenanceSnapshot snapshot,
                     runtime::CancellationToken token) {
                // Repair needs only the workspace's id, while the purge below takes the whole
                // snapshot.
                return observeRepair(repair, snapshot.workspace.id, std::move(token));
            },
        .purgeExpiredCompletedTasks =
            [purge](app_logic::WorkspaceMaintenanceSnapshot snapshot,
                    runtime::CancellationToken token) {
                return purgeCompleted(purge, std::move(snapshot), std::move(token));
            },
        .onUserConfigError =
            [analytics](app_logic::InitialSyncRemoteError error) {
                // A user config error is only recorded. Errors that reach `onError` are recorded
                // and also passed to the session's `syncFailed`.
                return recordUserConfigError(analytics, error);
            },
        .onError =
            [analytics,
             syncFailed = callbacks.syncFailed](app_logic::InitialAccountSyncError error) {
                return reportSyncFailure(analytics, syncFailed, error);
            },
    });

    // Breaks a construction cycle: the task backend must be able to wake the list worker, whose
    // own backend needs the finished task worker. The relay stands in until the list worker
    // exists.
    auto relay = std::make_shared<ListPushWakeRelay>();
    auto taskOutbox = std::make_shared<app_logic::OffloadedLocalTaskOutboxRepository>(
        database.taskOutboxRepository());
    auto listOutbox = std::make_shared<app_logic::OffloadedLocalListOutboxRepository>(
        database.listOutboxRepository());

    // The task and list sides are wired crosswise: each backend can read the positions still
    // pending in the other's outbox, and each wakes the other's worker when its own pending
    // mutations change. This is why both outboxes exist before either backend.
    auto taskBackend = std::make_shared<app_logic::TaskMutationPushBackend>(
        app_logic::TaskMutationPushBackendBindings{
            .outbox = taskOutbox,
            .client = std::make_shared<app_logic::AnalyticsTaskPushClient>(
                std::make_shared<app_logic::RPCTaskMutationPushClient>(rpc), factory.analytics,
                analytics, scope),
            .measureRequestBytes = &app_logic::MutationRPCLogic::measureTaskRequestBytes,
            .pendingListMutations =
                [listOutbox] { return app_logic::pendingPositions(listOutbox); },
            .pendingMutationsChanged = [relay] { return wakeRelay(relay); },
            .appliedEffect =
                [evictions, userId](sync::InFlightTaskOutboxEntry entry) {
                    return evictRemovedAttachment(evictions, userId, std::move(entry));
                },
            .fullSync = callbacks.permanentlyRejected,
        });
    // The conversion fixes the template argument to the TaskPushBackend type. Without it the
    // worker would be deduced over TaskMutationPushBackend, which makes it an unrelated type. The
    // list worker below needs the same.
    auto taskPush = pushWorker(std::shared_ptr<app_logic::TaskPushBackend>(std::move(taskBackend)),
                               factory, analytics, callbacks.pushFailed);

    // Built second, so it can capture the task worker directly and needs no relay.
    auto listBackend = std::make_shared<app_logic::ListMutationPushBackend>(
        app_logic::ListMutationPushBackendBindings{
            .outbox = listOutbox,
            .client = std::make_shared<app_logic::AnalyticsListPushClient>(
                std::make_shared<app_logic::RPCListMutationPushClient>(rpc), factory.analytics,
                analytics, scope),
            .measureRequestBytes = &app_logic::MutationRPCLogic::measureListRequestBytes,
            .fullSync = callbacks.permanentlyRejected,
            .pendingTaskMutations =
                [taskOutbox] { return app_logic::pendingPositions(taskOutbox); },
            .pendingMutationsChanged = [taskPush] { return requestPush(taskPush); },
            .listDeletionLimitExceeded = callbacks.listDeletionLimitExceeded,
        });
    auto listPush = pushWorker(std::shared_ptr<app_logic::ListPushBackend>(std::move(listBackend)),
                               factory, analytics, callbacks.pushFailed);
    // Completes the cycle. Wiring starts no push, so no wake is due before this point.
    relay->setWorker(listPush);

    // Created after both workers because a bridge observes from its creation, and its push
    // callback needs them.
    auto widget = factory.makeWidgetBridge(
        driver, userConfigDriver,
        [listPush, taskPush] { return requestWidgetPush(listPush, taskPush); },
        callbacks.permanentlyRejected);

    // One store object serves both the actions and the session, so it is copied into the bundle
    // and moved only into the session. The workers are handled the same way.
    auto store = std::make_shared<local_db::RepositorySyncStore>(database.initialSyncRepository());
    auto actions = app_logic::wireAccountActionBundle({
        .userId = userId,
        .store = store,
        .taskMutations = std::make_shared<app_logic::OffloadedLocalTaskMutationRepository>(
            database.taskMutationRepository()),
        .listMutations = std::make_shared<app_logic::OffloadedLocalListMutationRepository>(
            database.listMutationRepository()),
        .commentMutations = std::make_shared<app_logic::OffloadedLocalCommentMutationRepository>(
            database.commentMutationRepository()),
        .taskPush = taskPush,
        .listPush = listPush,
        .operationIDs = factory.operationIDs,
        .subtaskIDs = factory.subtaskIDs,
        .commentIDs = factory.commentIDs,
        .now = factory.now,
        .readingLanguageHint = factory.readingLanguageHint,
        .onTaskCompleted = factory.onTaskCompleted,
    });

    // Collected last, when every registration has been made and both identities are known.
    Registrations registrations{.widget = std::move(widget),
                                .scope = scope,
                                .userConfigSource = factory.userConfigLocalSource,
                                .userConfigIdentity = userConfigIdentity,
                                .diagnosticsSource = factory.supportDiagnosticsSource,
                                .diagnosticsIdentity = diagnosticsIdentity};
    // `close` carries its own copies of the registrations and the database handle, so closing
    // needs nothing but the session. `activate` is empty because the wiring above leaves nothing
    // to do then.
    auto session = app_logic::makeAccountDataSession({
        .userId = userId,
        .store = std::move(store),
        .sync = std::move(sync),
        .taskPush = std::move(taskPush),
        .listPush = std::move(listPush),
        .actions = std::move(actions),
        .close = [registrations = std::move(registrations),
                  database] { return closeAccount(registrations, database); },
        .activate = [] {},
    });
    // The original function is moved into the capture before the wrapper takes its place; a
    // wrapper reading `session.synchronize` when called would call itself without end.
    session.synchronize = [synchronize = std::move(session.synchronize), analytics](
                              bool full, runtime::CancellationToken token) {
        // Passed as a copy, not moved, because the session may synchronize many times through this
        // lambda.
        return measuredSynchronize(synchronize, analytics, full, std::move(token));
    };
    session.stopSync = [stopSync = std::move(session.stopSync), analytics] {
        return stopObservedSync(stopSync, analytics);
    };
    // Wrapped like the two above, so that stopping the push through the session also tells the
    // factory's owner.
    session.stopPush = [stopPush = std::move(session.stopPush), didStopPush = factory.didStopPush] {
        return stopPushThenReport(stopPush, didStopPush);
    };
    co_return session;
}

}  // namespace

QCoro::Task<OpenedAccountDataSession> AccountDataSessionFactory::open(
    domain::UserId userId, AccountDataSessionCallbacks callbacks) const {
    // Not a coroutine itself: `*this` is copied into openAccount's frame during the call, so the
    // factory may go away while the opening is still running.
    return openAccount(*this, std::move(userId), std::move(callbacks));
}

app_logic::AccountDataController::SessionOpener AccountDataSessionFactory::opener() const {
    // The copy is made when the opener is created. Fields changed on the factory afterwards do not
    // reach it, though shared pointers still lead to the same objects.
    return [factory = *this](domain::UserId userId, AccountDataSessionCallbacks callbacks) {
        return openAccount(factory, std::move(userId), std::move(callbacks));
    };
}

}  // namespace quorla::app_composition
