// Whether an inline composer of the task detail (comments, new subtasks) may submit.
#pragma once

#include <string_view>

namespace quorla::app_logic::TaskDetailInlineComposerLogic {

// False while saving; else true when the text holds more than white space and line breaks
// (category Z, U+0009 to U+000D and U+0085).
[[nodiscard]] bool canSubmit(std::string_view text, bool saving);

}  // namespace quorla::app_logic::TaskDetailInlineComposerLogic
