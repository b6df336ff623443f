// Calling the change callbacks of a committed write.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db {

// Calls each callback in order. The write has already committed, so a callback that throws can
// neither undo it nor fail it: its reason goes to `failed` (when given) and the next one still
// runs. Never throws what a callback throws.
void callChangeCallbacks(const std::vector<LocalSyncChangeCallback>& callbacks,
                         const std::function<void(const std::string& reason)>& failed = {});

}  // namespace quorla::local_db
