/*
 * Tests the saving flag first, so during a save the text is not even trimmed.
 */
#include "AppLogic/TaskDetail/TaskDetailInlineComposerLogic.h"

#include "Domain/Text/NameText.h"

namespace quorla::app_logic::TaskDetailInlineComposerLogic {

bool canSubmit(std::string_view text, bool saving) {
    return !saving && !domain::trimWhitespaceAndLineBreaks(text).empty();
}

}  // namespace quorla::app_logic::TaskDetailInlineComposerLogic
