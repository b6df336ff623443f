// What an AI extraction from the share tool reads: the shared text or images, where they came
// from and how many source items the shared content held.
#pragma once

#include <cstdint>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "RPCContract/AI/AIExtractionInput.h"

namespace quorla::share {

struct ShareAIInput {
    rpc_contract::AIExtractionInput input;
    app_logic::AIExtractionMode mode = app_logic::AIExtractionMode::text;
    // Images or pages; 1 for a text.
    std::int64_t sourceCount = 1;

    bool operator==(const ShareAIInput&) const = default;
};

}  // namespace quorla::share
