/*
 * Supplies the refusing default for plain list deletion, so a driver without that operation need
 * not override it.
 */
#include "LocalDBModel/Repository/LocalMutationDrivers.h"

#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

namespace quorla::local_db {

void LocalListMutationDriver::commitOptimisticListDeletion(const sync::QueuedListOutboxEntry&) {
    throw LocalRepositoryWriteError::transactionFailed();
}

}  // namespace quorla::local_db
