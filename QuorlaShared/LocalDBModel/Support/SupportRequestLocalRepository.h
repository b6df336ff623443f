// Reads the local figures of a support request from the account database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Support/SupportRequestLocalSummary.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db {

// A value over the sync store's driver and two counting functions bound to the same database:
// the outbox entries still queued or in flight, and one workspace's counts. Both may throw and
// may be called from any thread. Nothing is read in one transaction, so a summary taken while the
// database changes may mix moments.
struct SupportRequestLocalRepository {
    std::shared_ptr<LocalInitialSyncDriver> driver;
    std::function<std::int64_t()> pendingMutationCount;
    std::function<SupportRequestLocalWorkspaceCounts(const domain::WorkspaceId&)> workspaceCounts;

    // The pending count first, then, without a users row, no workspaces; else every workspace of
    // the user, by id, that has a row and the user's membership (the first one gives the role).
    // A user or workspace the converter refuses does not read: reported through the driver, it
    // counts as missing. Throws what a driver read or a counting function throws.
    [[nodiscard]] SupportRequestLocalSummary read(const domain::UserId& userId) const;
};

}  // namespace quorla::local_db
