// Which text an edited subtask saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::app_logic::TaskDetailSubtaskEditLogic {

// The draft trimmed of the composer's white space; none when that is empty or has the same bytes
// as the original (which is compared untrimmed, so an original with outer spaces is saved trimmed).
[[nodiscard]] std::optional<std::string> textToSave(std::string_view draft,
                                                    std::string_view original);

}  // namespace quorla::app_logic::TaskDetailSubtaskEditLogic
