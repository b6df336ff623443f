/*
 * Cuts the passed images down to the allowed count at construction and notes whether any were left
 * out.
 */
#include "AppLogic/ShareExtraction/ShareExtractionImageSelection.h"

#include <algorithm>
#include <utility>

#include "RPCContract/AI/AIExtractionInput.h"

namespace quorla::app_logic {

ShareExtractionImageSelection::ShareExtractionImageSelection(std::vector<std::string> images,
                                                             std::int64_t sourceCount,
                                                             std::int64_t remaining)
    : images(std::move(images)) {
    // The clamp comes before the cast because a negative `remaining` would otherwise become a huge
    // size.
    const auto limit = static_cast<std::size_t>(std::clamp<std::int64_t>(
        remaining, 0, static_cast<std::int64_t>(rpc_contract::kMaxAIExtractionImages)));
    const std::size_t given = this->images.size();
    if (given > limit) {
        this->images.resize(limit);
    }
    const std::size_t kept = this->images.size();
    // With 3 images passed, `sourceCount` 5 and `remaining` 8, all 3 are kept, yet 3 < 5 sets the
    // flag.
    wasReduced = kept < given || static_cast<std::int64_t>(kept) < sourceCount;
}

}  // namespace quorla::app_logic
