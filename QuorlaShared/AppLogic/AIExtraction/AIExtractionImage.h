// One image an extraction holds for display and submission.
#pragma once

#include <cstdint>
#include <string>

namespace quorla::app_logic {

struct AIExtractionImage {
    // Numbered from 0 upwards within one extraction; the image's identity on screen.
    std::int64_t id = 0;
    // The JPEG bytes as they will be sent.
    std::string jpeg;

    bool operator==(const AIExtractionImage&) const = default;
};

}  // namespace quorla::app_logic
