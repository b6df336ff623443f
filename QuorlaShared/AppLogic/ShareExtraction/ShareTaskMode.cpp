/*
 * Falls back to the task mode when nothing was saved, AI cannot read the input or the saved text
 * names no mode.
 */
#include "AppLogic/ShareExtraction/ShareTaskMode.h"

namespace quorla::app_logic {

ShareTaskMode initialShareTaskMode(const ShareTaskInput& input,
                                   const std::optional<std::string>& savedRawValue) {
    if (!savedRawValue.has_value() || !input.supportsAI()) {
        return ShareTaskMode::task;
    }
    return domain::fromRawValue<ShareTaskMode>(*savedRawValue).value_or(ShareTaskMode::task);
}

}  // namespace quorla::app_logic
