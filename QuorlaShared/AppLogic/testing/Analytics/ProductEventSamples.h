// Product events as tests expect them.
#pragma once

#include <cstdint>

#include "AppLogic/Analytics/ProductAnalyticsReporting.h"

namespace quorla::app_logic::testing {

// Builds the whole event from the three values, unchecked, so that a test can compare it with a
// recorded one in a single step.
inline ProductEvent syncCompletedEvent(ProductSyncDirection direction, std::int64_t itemCount,
                                       ProductOperationResult result) {
    return {ProductEvent::SyncCompleted{
        .direction = direction, .itemCount = itemCount, .result = result}};
}

}  // namespace quorla::app_logic::testing
