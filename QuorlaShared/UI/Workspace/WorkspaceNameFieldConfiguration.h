// The text input settings of the workspace name field.
#pragma once

#include "DesignTokens/Colors/ThemeColors.h"
#include "L10n/Runtime/AppLocale.h"
#include "UIKitText/TextInputConfiguration.h"

namespace quorla::ui {

// "app-shell-workspace-name", at most 50 user-perceived characters, line breaks folded to spaces,
// never trimmed; disabled while `busy`. With a commit action Return keeps the focus and the hint
// names the saving; without one Return ends editing and there is no hint.
[[nodiscard]] uikit_text::TextInputConfiguration workspaceNameFieldConfiguration(
    l10n::AppLocale locale, bool busy, bool hasCommitAction,
    const design_tokens::ThemeColors& colors);

}  // namespace quorla::ui
