// A task written as its rows through a sync transaction, for tests that arrange stored tasks.
#pragma once

#include "Domain/Task/Task.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::persistence::testing {

// The task's row and every child row of it, at the current projection version.
void storeTaskRows(local_db::LocalInitialSyncTransaction& transaction, const domain::Task& task);

}  // namespace quorla::persistence::testing
