/*
 * Supplies the default `settleDeletedTask`, which throws so that the driver rolls the whole
 * transaction back instead of dropping the deletion.
 */
#include "LocalDBModel/OutboxRepository/LocalListOutboxDriver.h"

#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

namespace quorla::local_db {

void LocalListOutboxTransaction::settleDeletedTask(const domain::WorkspaceId&,
                                                   const domain::TaskId&, std::int64_t) {
    throw LocalRepositoryWriteError::transactionFailed();
}

}  // namespace quorla::local_db
