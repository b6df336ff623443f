/*
 * Checks that the cache figures nest.
 */
#include "UI/Settings/Data/AttachmentCacheUsage.h"

namespace quorla::ui {

bool AttachmentCacheUsage::isValid() const {
    const bool noneNegative = accountBytesUsed >= 0 && accountEntryCount >= 0 &&
                              workspaceBytesUsed >= 0 && workspaceEntryCount >= 0 &&
                              globalBytesUsed >= 0 && globalEntryCount >= 0 && capacityBytes >= 0;
    // Bytes of 10 workspace, 20 account, 50 global and 100 capacity pass; raising account to 60
    // fails, as it exceeds global.
    return noneNegative && capacityBytes != 0 && workspaceBytesUsed <= accountBytesUsed &&
           accountBytesUsed <= globalBytesUsed && globalBytesUsed <= capacityBytes &&
           workspaceEntryCount <= accountEntryCount && accountEntryCount <= globalEntryCount;
}

}  // namespace quorla::ui
