// The initial sync actor over fakes of everything it calls, with builders of the documents it
// downloads, shared by the actor's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncRemoteSource.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncStore.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic::testing {

// Builds the actor on `create()`; until then the fields may be changed. Records the maintenance
// calls as "repair:<workspace>" and "purge:<workspace>" (each followed by "cancelled:..." once
// its token fires) and every error reported. Main thread only.
class InitialAccountSyncHarness {
public:
    static constexpr double kWallStart = 1700000000000;

    FakeInitialSyncRemoteSource source;
    std::shared_ptr<FakeInitialSyncStore> store = std::make_shared<FakeInitialSyncStore>();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(kWallStart);
    std::shared_ptr<runtime::FakeClock> retryClock = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<FakeEvictionEffects> effects = std::make_shared<FakeEvictionEffects>();
    std::shared_ptr<FakeArtifactCleanup> cleanup = std::make_shared<FakeArtifactCleanup>();
    bool withUserConfigStore = true;

    std::vector<std::string> maintenance;
    std::vector<InitialSyncRemoteError> userConfigErrors;
    std::vector<InitialAccountSyncError> errors;
    std::shared_ptr<InitialAccountSync> sync;

    InitialAccountSyncHarness() = default;
    InitialAccountSyncHarness(const InitialAccountSyncHarness&) = delete;
    InitialAccountSyncHarness& operator=(const InitialAccountSyncHarness&) = delete;
    // Stops the actor, so no task of it outlives the test.
    ~InitialAccountSyncHarness();

    InitialAccountSync& create();

    FakeInitialSyncRemoteSource::State& remote() { return *source.state; }

    // Delivers the user document on the newest user listener and runs the loop until idle.
    void sendUser(const std::vector<std::string>& workspaceIds);
    // Delivers a workspace document on the newest listener of the workspace, then runs the loop.
    void sendWorkspace(const std::string& workspaceId);
    // The newest listener of the workspace; throws when none was opened.
    [[nodiscard]] const FakeRemoteListener<RemoteDocumentSnapshot>& workspaceListener(
        const std::string& workspaceId) const;
    // The newest listener of the workspace's collection; throws when none was opened.
    [[nodiscard]] const FakeRemoteListener<std::vector<RemoteDocumentSnapshot>>& collectionListener(
        const std::string& workspaceId, sync::SyncCollection collection) const;

    // The user document of "u1" listing the workspaces in order, with its personal workspace when
    // given.
    static RemoteDocumentSnapshot userDocument(
        const std::vector<std::string>& workspaceIds, bool fromCache = false,
        const std::optional<std::string>& personalWorkspaceId = std::nullopt);
    // The personal workspace "Mine" owned by "u1", and a document of it that parses.
    static domain::Workspace ownWorkspace(const std::string& workspaceId);
    static RemoteDocumentSnapshot workspaceDocument(const std::string& workspaceId,
                                                    bool fromCache = false);
    // The document of `workspace` as the server holds it, updated at `seconds`; with the bytes
    // and limits of `snapshot` for the second form.
    static RemoteDocumentSnapshot workspaceDocument(const domain::Workspace& workspace,
                                                    std::int64_t seconds);
    static RemoteDocumentSnapshot workspaceDocument(const firestore::WorkspaceSnapshot& snapshot,
                                                    std::int64_t seconds);
    // The documents of a list and of a task as the server holds them, updated at `seconds`
    // (revision 1).
    static RemoteDocumentSnapshot listDocument(const domain::List& list, std::int64_t seconds);
    static RemoteDocumentSnapshot taskDocument(const domain::Task& task, std::int64_t seconds);
    // A document that does not parse, updated at the given instant.
    static RemoteDocumentSnapshot documentAt(const std::string& id, std::int64_t seconds,
                                             std::int64_t nanoseconds = 0);
    // The cursor a page ending with `documentAt(id, seconds)` gives.
    static sync::SyncCursor cursorAt(const std::string& workspaceId,
                                     sync::SyncCollection collection, const std::string& id,
                                     std::int64_t seconds);

private:
    QCoro::Task<void> recordMaintenance(std::string kind, WorkspaceMaintenanceSnapshot snapshot,
                                        runtime::CancellationToken token);
    QCoro::Task<void> recordUserConfigError(InitialSyncRemoteError error);
    QCoro::Task<void> recordError(InitialAccountSyncError error);
};

}  // namespace quorla::app_logic::testing
