// The share extension's live view of its destinations.
#pragma once

#include <expected>

#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "Domain/Core/Identifiers.h"
#include "Runtime/AsyncStream.h"

namespace quorla::app_logic {

using ShareExtractionDataStream =
    runtime::AsyncStream<std::expected<ShareExtractionDestinations, ShareExtractionDataFailure>>;

// Main thread only.
class ShareExtractionDataReader {
public:
    virtual ~ShareExtractionDataReader() = default;

    // Ends the previous watch, then watches `userID`'s destinations: the complete destinations
    // whenever all of them are known, and failures as elements; the stream ends only through
    // stop() or a later watch.
    [[nodiscard]] virtual ShareExtractionDataStream watch(domain::UserId userID) = 0;
    // Ends the current watch and its stream. Idempotent.
    virtual void stop() = 0;
};

}  // namespace quorla::app_logic
