/*
 * Trims before both tests: " Milk " against "Milk" saves nothing, and a draft of spaces gives
 * none, not an empty text.
 */
#include "AppLogic/TaskDetail/TaskDetailSubtaskEditLogic.h"

#include "Domain/Text/NameText.h"

namespace quorla::app_logic::TaskDetailSubtaskEditLogic {

std::optional<std::string> textToSave(std::string_view draft, std::string_view original) {
    std::string trimmed = domain::trimWhitespace(draft);
    if (trimmed.empty() || trimmed == original) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace quorla::app_logic::TaskDetailSubtaskEditLogic
