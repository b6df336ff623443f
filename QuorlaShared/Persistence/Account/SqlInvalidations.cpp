/*
 * Registers change callbacks in two maps, general ones and ones tied to a workspace, and hands
 * back subscriptions that remove their entry by key. Notifying copies the matching callbacks under
 * the lock, then runs the copies in ascending key order, which is registration order within a map.
 * A callback unregistered after that copy was made can therefore still run once more.
 */
#include "Persistence/Account/SqlInvalidations.h"

#include <string>
#include <vector>

#include <QLoggingCategory>

#include "LocalDBModel/SyncStore/ChangeCallbacks.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(invalidationsLog, "quorla.persistence.invalidations")

void callEach(const std::vector<local_db::LocalSyncChangeCallback>& callbacks) {
    local_db::callChangeCallbacks(callbacks, [](const std::string& reason) {
        qCWarning(invalidationsLog, "a change callback failed after a commit: %s", reason.c_str());
    });
}

}  // namespace

local_db::ReactiveQuerySubscription SqlInvalidations::subscribe(
    local_db::LocalSyncChangeCallback onChange) {
    std::uint64_t key = 0;
    {
        const std::lock_guard guard(lock_);
        // Both maps draw from this one counter, so a key is in at most one of them and
        // `unregister` needs no kind.
        key = nextKey_++;
        callbacks_.emplace(key, std::move(onChange));
    }
    // Holding only a weak pointer lets the subscription outlive the registry: ending it then finds
    // nothing to lock and does nothing. It also requires the registry to be owned by a shared_ptr,
    // or the entry would never be removed.
    return local_db::ReactiveQuerySubscription([weak = weak_from_this(), key] {
        if (auto self = weak.lock()) {
            self->unregister(key);
        }
    });
}

local_db::ReactiveQuerySubscription SqlInvalidations::subscribeTaskCommentCounts(
    const domain::WorkspaceId& workspaceId, local_db::LocalSyncChangeCallback onChange) {
    std::uint64_t key = 0;
    {
        const std::lock_guard guard(lock_);
        key = nextKey_++;
        commentCountCallbacks_.emplace(key, std::pair(workspaceId, std::move(onChange)));
    }
    return local_db::ReactiveQuerySubscription([weak = weak_from_this(), key] {
        if (auto self = weak.lock()) {
            self->unregister(key);
        }
    });
}

std::size_t SqlInvalidations::registrationCount() {
    const std::lock_guard guard(lock_);
    return callbacks_.size() + commentCountCallbacks_.size();
}

void SqlInvalidations::unregister(std::uint64_t key) {
    // Destroyed at the end, after the lock is released: its captures may unsubscribe in turn.
    local_db::LocalSyncChangeCallback released;
    {
        const std::lock_guard guard(lock_);
        // A key already removed matches neither map and leaves `released` empty.
        if (auto general = callbacks_.extract(key)) {
            released = std::move(general.mapped());
        } else if (auto commentCount = commentCountCallbacks_.extract(key)) {
            released = std::move(commentCount.mapped().second);
        }
    }
}

void SqlInvalidations::notifyCommitted(
    const std::unordered_set<domain::WorkspaceId>& commentCountWorkspaces) {
    std::vector<local_db::LocalSyncChangeCallback> general;
    {
        const std::lock_guard guard(lock_);
        for (const auto& [key, callback] : callbacks_) {
            general.push_back(callback);
        }
    }
    callEach(general);
    if (commentCountWorkspaces.empty()) {
        return;
    }
    std::vector<local_db::LocalSyncChangeCallback> commentCounts;
    {
        // Read only after the general callbacks have returned, so their changes count: if one of
        // them unregisters key 5 here, callback 5 is not run.
        const std::lock_guard guard(lock_);
        for (const auto& [key, entry] : commentCountCallbacks_) {
            if (commentCountWorkspaces.contains(entry.first)) {
                commentCounts.push_back(entry.second);
            }
        }
    }
    callEach(commentCounts);
}

void SqlInvalidations::notifyAll() {
    // One copy covers both maps, so unlike in `notifyCommitted`, a comment-count callback that a
    // general one unregisters still runs this time.
    std::vector<local_db::LocalSyncChangeCallback> all;
    {
        const std::lock_guard guard(lock_);
        for (const auto& [key, callback] : callbacks_) {
            all.push_back(callback);
        }
        for (const auto& [key, entry] : commentCountCallbacks_) {
            all.push_back(entry.second);
        }
    }
    callEach(all);
}

}  // namespace quorla::persistence
