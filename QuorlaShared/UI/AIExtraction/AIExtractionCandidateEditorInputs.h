// The candidate editor's three kinds of text input: the title, the memo and the subtask at a
// position. They differ only in placeholder, identifier, label and limit.
#pragma once

#include <cstdint>

#include "DesignTokens/Colors/ThemeColors.h"
#include "L10n/Runtime/AppLocale.h"
#include "UIKitText/TextInputConfiguration.h"

namespace quorla::ui::AIExtractionCandidateEditorInputs {

// Grapheme clusters, enforced by the inputs while typing.
inline constexpr int kTitleLimit = 200;
inline constexpr int kMemoLimit = 10000;
inline constexpr int kSubtaskLimit = 300;

[[nodiscard]] uikit_text::TextInputConfiguration title(l10n::AppLocale locale,
                                                       const design_tokens::ThemeColors& colors);
[[nodiscard]] uikit_text::TextInputConfiguration memo(l10n::AppLocale locale,
                                                      const design_tokens::ThemeColors& colors);
[[nodiscard]] uikit_text::TextInputConfiguration subtask(std::int64_t position,
                                                         l10n::AppLocale locale,
                                                         const design_tokens::ThemeColors& colors);

}  // namespace quorla::ui::AIExtractionCandidateEditorInputs
