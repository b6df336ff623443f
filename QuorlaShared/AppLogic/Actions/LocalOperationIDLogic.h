// How an action obtains the local operation identifier of a new mutation.
#pragma once

#include "AppLogic/Actions/UUIDGenerator.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_logic::LocalOperationIDLogic {

// The generator's next string, unchanged (no trimming, case change or check); one draw per call.
[[nodiscard]] sync::LocalOperationId create(UUIDGenerator& generator);

}  // namespace quorla::app_logic::LocalOperationIDLogic
