// When the task detail's composers take input and how its text inputs are configured.
#pragma once

#include <optional>
#include <string>

#include "DesignTokens/Colors/ThemeColors.h"
#include "L10n/Runtime/AppLocale.h"
#include "UIKitText/TextInputConfiguration.h"
#include "UIKitText/TextInputOptions.h"

namespace quorla::ui::TaskDetailComposerRules {

// Blocked input is always off; a save turns it off unless Return keeps focus or typing is allowed
// while saving.
[[nodiscard]] bool inlineComposerDisabled(bool inputBlocked, bool saving, bool keepsFocusOnSubmit,
                                          bool allowsInputWhileSaving);

// What an inline composer is given by its caller, and whether it is disabled.
struct InlineComposerInputs {
    std::string label;
    std::string placeholder;
    uikit_text::TextInputReturnKeyType returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    std::string inputIdentifier;
    int maxLength = 0;
    bool keepsFocusOnSubmit = false;
    bool disabled = false;
};

// The inline input: the caller's texts and limit, no hint, Return ending editing unless focus is
// kept, body typography relative to callout, the text as typed, enabled unless disabled.
[[nodiscard]] uikit_text::TextInputConfiguration inlineComposerConfiguration(
    const InlineComposerInputs& inputs, const design_tokens::ThemeColors& colors);

// The comment input "app-shell-task-detail-comment": the catalog's placeholder and label, 1000
// characters, Return ending editing when it submits, enabled unless saving.
[[nodiscard]] uikit_text::TextInputConfiguration commentComposerConfiguration(
    l10n::AppLocale locale, bool saving, const design_tokens::ThemeColors& colors);

// The title input "app-shell-task-detail-title": the catalog's placeholder and label, `error` as
// its hint, 200 characters, Return (done) ending editing.
[[nodiscard]] uikit_text::TextInputConfiguration titleConfiguration(
    l10n::AppLocale locale, const std::optional<std::string>& error,
    const design_tokens::ThemeColors& colors);

// The note input "app-shell-task-detail-note": the catalog's placeholder and label, `error` as its
// hint, 10,000 characters; Return breaks the line.
[[nodiscard]] uikit_text::TextInputConfiguration noteConfiguration(
    l10n::AppLocale locale, const std::optional<std::string>& error,
    const design_tokens::ThemeColors& colors);

}  // namespace quorla::ui::TaskDetailComposerRules
