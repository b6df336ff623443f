// An opening redoes of the projection only what is stale: the folded search texts when the
// folding changed, every projection row when their version changed, else just the documents
// changed behind the projection's back, the task and list rows of another version and the
// documents of rows found unreadable.
#pragma once

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"

namespace quorla::persistence {

// Makes the search index again when part of it is missing, then refolds every task's and
// subtask's search texts when they were folded by another folding (or never recorded); the index
// follows the refolded texts. Throws the driver's storage failure.
void refoldStaleSearchTexts(SqlAccountDriver& driver);

// Rebuilds every document when the rows were made by another projection version (or none is
// recorded), else only the stale ones, a page per transaction that reads it too; then records the
// projection fresh for this build. `repository` is over `driver`. Throws the
// `LocalSyncWriteError` of a rebuild, the driver's storage failure.
void rebuildStaleProjections(SqlAccountDriver& driver,
                             const local_db::LocalInitialSyncRepository& repository,
                             const local_db::LocalProjectionRebuildConverter& converter);

// Before the account database closes: records stale the documents of the projection rows found
// unreadable since the last write (`SqlAccountDriver::recordDocumentsToRebuild`). A failure is
// logged and dropped: the next session's reads find the rows again.
void recordDocumentsToRebuildAtClose(SqlAccountDriver& driver) noexcept;

}  // namespace quorla::persistence
