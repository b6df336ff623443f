// The images one AI extraction from the share tool submits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorla::app_logic {

struct ShareExtractionImageSelection {
    // Keeps the first min(max(remaining, 0), 10) of `images`; `sourceCount` is how many images the
    // shared content held in all, which may exceed the ones passed.
    ShareExtractionImageSelection(std::vector<std::string> images, std::int64_t sourceCount,
                                  std::int64_t remaining);

    std::vector<std::string> images;
    // Fewer images are submitted than were passed, or than the shared content held.
    bool wasReduced = false;

    bool operator==(const ShareExtractionImageSelection&) const = default;
};

}  // namespace quorla::app_logic
