// The two modes of the share tool; the raw value of the last one chosen is kept in the
// application-group preferences.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "AppLogic/ShareExtraction/ShareTaskInput.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// A task prefilled from the input (the default), or AI extraction of tasks from it.
enum class ShareTaskMode { task, ai };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ShareTaskMode> {
    using enum quorla::app_logic::ShareTaskMode;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::ShareTaskMode>>({
        {task, "task"},
        {ai, "ai"},
    });
};

namespace quorla::app_logic {

inline constexpr auto kAllShareTaskModes = domain::allCases<ShareTaskMode>();

// The mode the share screen opens in: ai only when the input supports AI and the saved raw value is
// exactly "ai".
[[nodiscard]] ShareTaskMode initialShareTaskMode(const ShareTaskInput& input,
                                                 const std::optional<std::string>& savedRawValue);

}  // namespace quorla::app_logic
