// The change callbacks of one account driver: general ones and those of one workspace's comment
// counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"

namespace quorla::persistence {

// Thread-safe. The lock is held only while a map is read or changed, never while a callback runs,
// so a callback may subscribe, unsubscribe or notify again. A callback that throws is logged and
// the next one still runs: notifying never fails. A registration ends with its
// subscription's `unsubscribe()` (a second call does nothing) or with the registry.
class SqlInvalidations : public std::enable_shared_from_this<SqlInvalidations> {
public:
    // Called after every committed write and on every external invalidation.
    local_db::ReactiveQuerySubscription subscribe(local_db::LocalSyncChangeCallback onChange);
    // Called after committed writes that changed the workspace's comments, and on every external
    // invalidation.
    local_db::ReactiveQuerySubscription subscribeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId, local_db::LocalSyncChangeCallback onChange);

    // After a commit: every general callback, then the comment-count callbacks of the changed
    // workspaces, one after the other on the calling thread.
    void notifyCommitted(const std::unordered_set<domain::WorkspaceId>& commentCountWorkspaces);
    // Every callback of both kinds, whatever its workspace.
    void notifyAll();

    // How many callbacks of both kinds are registered now.
    [[nodiscard]] std::size_t registrationCount();

private:
    // Removes the registration and lets its callback go once the lock is released.
    void unregister(std::uint64_t key);

    std::mutex lock_;
    std::uint64_t nextKey_ = 0;
    std::map<std::uint64_t, local_db::LocalSyncChangeCallback> callbacks_;
    std::map<std::uint64_t, std::pair<domain::WorkspaceId, local_db::LocalSyncChangeCallback>>
        commentCountCallbacks_;
};

}  // namespace quorla::persistence
