/*
 * Gives purges that need no preparation a step that succeeds at once.
 */
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"

namespace quorla::app_logic {

QCoro::Task<void> AccountDeletionLocalPurgePort::prepareForDeletion(
    runtime::CallContext /*context*/) {
    co_return;
}

}  // namespace quorla::app_logic
