// The text input settings of the new-task composer.
#pragma once

#include <optional>
#include <string>

#include "DesignTokens/Colors/ThemeColors.h"
#include "L10n/Runtime/AppLocale.h"
#include "UIKitText/TextInputConfiguration.h"

namespace quorla::ui {

// The title as typed (no normalising), at most 200 characters, kept focused after Return, the
// caller's error as the hint; disabled while `creating`.
[[nodiscard]] uikit_text::TextInputConfiguration taskListComposerInputConfiguration(
    l10n::AppLocale locale, const std::string& inputIdentifier,
    const std::optional<std::string>& error, bool creating,
    const design_tokens::ThemeColors& colors);

}  // namespace quorla::ui
