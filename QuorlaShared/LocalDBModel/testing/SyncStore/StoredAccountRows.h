// Puts domain values into the in-memory sync store's state as their rows, the way the sync store
// writes them (projection version 1), so read tests and benchmarks arrange whole accounts.
#pragma once

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"

namespace quorla::local_db::testing {

// The users row and one access row per workspace id.
void storeUser(SyncStoreState& state, const domain::User& user);
// The workspaces row and its membership rows.
void storeWorkspace(SyncStoreState& state, const domain::Workspace& workspace);
void storeList(SyncStoreState& state, const domain::List& list);
// The task row with its subtask, reminder and assignee rows.
void storeTask(SyncStoreState& state, const domain::Task& task);
void storeComments(SyncStoreState& state, const domain::TaskComments& comments);
// Marks the workspace's lists and tasks collections as downloaded once.
void completeInitialSync(SyncStoreState& state, const domain::WorkspaceId& workspaceId);

}  // namespace quorla::local_db::testing
