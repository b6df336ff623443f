#include "LocalServer/testing/LocalAccountSync.h"

#include <stdexcept>
#include <variant>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/LocalRepository/OffloadedInitialSyncStores.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {
namespace {

// Fills both maintenance hooks of the sync, so a run changes nothing beyond what it downloads.
QCoro::Task<void> noMaintenance(app_logic::WorkspaceMaintenanceSnapshot,
                                runtime::CancellationToken) {
    co_return;
}

// Drives the event loop until the asynchronous open completes, which lets the constructor create
// the session in its initialiser list.
persistence::AccountDatabaseSession openSession(const std::string& uid,
                                                const std::filesystem::path& containers,
                                                std::shared_ptr<runtime::Clock> clock) {
    return runtime::runToCompletion(persistence::AccountDatabaseSession::open(
        uid, std::nullopt,
        persistence::testing::accountDatabaseTestEnvironment(containers, std::move(clock)),
        &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument));
}

}  // namespace

// Members are initialised in the order the class declares them: uid_, folder_ and clock_ have to
// precede session_, and session_ has to precede store_, since each initialiser reads the earlier
// ones.
LocalAccountSync::LocalAccountSync(
    LocalServerClient& client, std::string uid,
    std::shared_ptr<const firebase_adapters::FirestoreSyncTransport> transport)
    : uid_(std::move(uid)),
      // The client's clock, which the client owns and outlives this.
      clock_(std::shared_ptr<runtime::Clock>(&client.clock(), [](runtime::Clock*) {})),
      session_(openSession(uid_, folder_.file("containers"), clock_)),
      store_(std::make_shared<local_db::RepositorySyncStore>(session_.initialSyncRepository)) {
    // A transport passed in replaces the client's own; the clock is the client's in both cases.
    source_ = std::make_unique<firebase_adapters::FirestoreSyncSource>(
        transport ? transport : client.syncTransport(), client.clock());
    // The two error callbacks discard what they receive, so nothing in this class records those
    // errors.
    sync_ = app_logic::InitialAccountSync::create({
        .source = source_->makeInitialSyncRemoteBridge(),
        .store = std::make_shared<
            app_logic::OffloadedLocalInitialSyncStore<local_db::LocalInitialSyncRepository>>(
            session_.initialSyncRepository),
        .clock = clock_,
        .retryClock = clock_,
        .attachmentCacheEvictions = std::make_shared<app_logic::testing::FakeEvictionEffects>(),
        .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
        .userConfigStore = nullptr,
        .observeRecurrenceRepair = &noMaintenance,
        .purgeExpiredCompletedTasks = &noMaintenance,
        .onUserConfigError = [](app_logic::InitialSyncRemoteError) -> QCoro::Task<void> {
            co_return;
        },
        .onError = [](app_logic::InitialAccountSyncError) -> QCoro::Task<void> { co_return; },
    });
}

LocalAccountSync::~LocalAccountSync() {
    // The order matters: first the sync is stopped, then work already handed to other threads
    // finishes, as it may still use the repository, and only then does the session close.
    sync_->stop();
    runtime::finishOffloadedWork();
    session_.close();
}

app_logic::InitialAccountSyncResult LocalAccountSync::synchronize() {
    // The 60 seconds replace the default wait, as this one call covers a whole account's sync.
    return runtime::runToCompletion(sync_->start(domain::UserId{uid_}), std::chrono::seconds(60));
}

std::vector<std::string> LocalAccountSync::taskIDs(const std::string& workspaceId,
                                                   const std::string& listId) const {
    // Takes the observation's reader and calls it once: a single read of the present state, with
    // no subscription.
    const auto state = store_
                           ->observeInitialTaskList(domain::UserId{uid_}, domain::ListId{listId},
                                                    domain::WorkspaceId{workspaceId})
                           .reader();
    std::vector<std::string> ids;
    // An empty list has three causes the caller cannot tell apart: the read failed, the list is
    // not ready yet, or it is ready and holds no tasks.
    if (!state) {
        return ids;
    }
    if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value)) {
        for (const auto& task : ready->tasks) {
            ids.push_back(task.id.value);
        }
    }
    return ids;
}

local_db::LocalSyncCollectionProgress LocalAccountSync::progress(
    const std::string& workspaceId, sync::SyncCollection collection) const {
    auto progress = store_->readCollectionProgress(domain::WorkspaceId{workspaceId}, collection);
    // Unlike taskIDs(), a failed read throws here, so it cannot pass for a collection without
    // progress.
    if (!progress) {
        throw std::runtime_error("the collection's progress does not read");
    }
    return std::move(*progress);
}

}  // namespace quorla::local_server::testing
