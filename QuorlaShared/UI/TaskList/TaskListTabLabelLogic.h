// What a task list tab's text shows: the count after the title and the colour of its row. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DesignTokens/Colors/SemanticColorTokenPath.h"

namespace quorla::ui::TaskListTabLabelLogic {

// " · " and the count in plain decimal digits, zero and negatives included; empty without a count.
[[nodiscard]] std::string countText(std::optional<std::int64_t> count);

// The warning colour for a tab with a signal, whatever its emphasis; else the accent when
// emphasized, else the secondary text colour.
[[nodiscard]] design_tokens::SemanticColorTokenPath colorPath(bool emphasized, bool signal);

}  // namespace quorla::ui::TaskListTabLabelLogic
