// One account's real local database, mirrored from the local server by the client's own initial
// sync over the client's document adapters: the whole path from the server's store to the rows the
// screens read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::firebase_adapters {
class FirestoreSyncSource;
class FirestoreSyncTransport;
}  // namespace quorla::firebase_adapters

namespace quorla::local_db {
class RepositorySyncStore;
}

namespace quorla::local_server::testing {

class LocalServerClient;

// The database of `uid` in a temporary folder, its sync store, and AppLogic's initial account sync
// reading through `transport` (the client's own by default) with the client's clock. Main thread
// only; the client outlives it.
class LocalAccountSync {
public:
    LocalAccountSync(
        LocalServerClient& client, std::string uid,
        std::shared_ptr<const firebase_adapters::FirestoreSyncTransport> transport = {});
    // Stops the sync and closes the database.
    ~LocalAccountSync();
    LocalAccountSync(const LocalAccountSync&) = delete;
    LocalAccountSync& operator=(const LocalAccountSync&) = delete;

    // Starts the sync and waits for its answer: the first workspace caught up, or the failure.
    [[nodiscard]] app_logic::InitialAccountSyncResult synchronize();

    // The ids of the tasks of list `listId` in display order, as the task list reads them; empty
    // while the list is not ready.
    [[nodiscard]] std::vector<std::string> taskIDs(const std::string& workspaceId,
                                                   const std::string& listId) const;
    // How far the collection's catch-up got.
    [[nodiscard]] local_db::LocalSyncCollectionProgress progress(
        const std::string& workspaceId, sync::SyncCollection collection) const;

private:
    std::string uid_;
    persistence::testing::TemporaryDatabaseFolder folder_;
    std::shared_ptr<runtime::Clock> clock_;
    persistence::AccountDatabaseSession session_;
    std::shared_ptr<const local_db::RepositorySyncStore> store_;
    std::unique_ptr<firebase_adapters::FirestoreSyncSource> source_;
    std::shared_ptr<app_logic::InitialAccountSync> sync_;
};

}  // namespace quorla::local_server::testing
