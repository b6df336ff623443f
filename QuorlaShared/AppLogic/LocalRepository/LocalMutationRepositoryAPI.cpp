/*
 * Gives list repositories a default for plain list deletion that ignores the entry and reports
 * failure.
 */
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"

namespace quorla::app_logic {

QCoro::Task<local_db::LocalCommitResult>
LocalListMutationRepositoryAPI::commitOptimisticListDeletion(sync::QueuedListOutboxEntry) {
    co_return std::unexpected(local_db::LocalRepositoryWriteError::transactionFailed());
}

}  // namespace quorla::app_logic
