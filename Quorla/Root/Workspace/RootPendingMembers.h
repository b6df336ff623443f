// The pending members of a workspace read live from the account's database.
#pragma once

#include <functional>
#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Workspace/WorkspacePendingMember.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "Runtime/Cancellation.h"

namespace quorla::app {

using RootPendingMembersQuery = local_db::ReactiveQuery<std::vector<domain::WorkspacePendingMember>,
                                                        local_db::LocalSyncReadError>;

// Reads `query` once at the start and again after its changes, one read at a time: however many
// changes come during a read bring one further read. Each read's members (none for a failed read)
// go to `onRead`, which answers whether to go on. Ends with `token`'s cancellation or when
// `onRead` says no; it unsubscribes then.
QCoro::Task<void> rootFollowPendingMembers(
    RootPendingMembersQuery query, runtime::CancellationToken token,
    std::function<bool(std::vector<domain::WorkspacePendingMember>)> onRead);

}  // namespace quorla::app
