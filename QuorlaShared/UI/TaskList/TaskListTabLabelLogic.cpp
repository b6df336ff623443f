/*
 * Builds the count text that follows a tab's title and picks the colour of its row, from the
 * arguments alone.
 */
#include "UI/TaskList/TaskListTabLabelLogic.h"

namespace quorla::ui::TaskListTabLabelLogic {

std::string countText(std::optional<std::int64_t> count) {
    if (!count) {
        return {};
    }
    // The escape is a middle dot.
    return " \u00B7 " + std::to_string(*count);
}

design_tokens::SemanticColorTokenPath colorPath(bool emphasized, bool signal) {
    using enum design_tokens::SemanticColorTokenPath;
    if (signal) {
        return statusWarning;
    }
    return emphasized ? accentDefault : textSecondary;
}

}  // namespace quorla::ui::TaskListTabLabelLogic
