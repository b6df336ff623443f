// The input mode of the extraction screen; its raw value is how the last used mode is remembered.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class AIExtractionMode { photo, text, file };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AIExtractionMode> {
    using enum quorla::app_logic::AIExtractionMode;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::AIExtractionMode>>({
        {photo, "photo"},
        {text, "text"},
        {file, "file"},
    });
};

namespace quorla::app_logic {

// The order in which the screen offers the modes.
inline constexpr auto kAllAIExtractionModes = domain::allCases<AIExtractionMode>();

}  // namespace quorla::app_logic
