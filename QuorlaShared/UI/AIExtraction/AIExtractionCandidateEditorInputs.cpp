/*
 * Builds the text input settings for the title, memo and subtask fields of the candidate editor.
 * The three public functions pick the localized wording, the accessibility identifier and the
 * length limit, then pass them to one shared builder that fills in everything else. Nothing is
 * cached, so a change of locale or colors takes effect only when the caller asks for a new
 * configuration.
 */
#include "UI/AIExtraction/AIExtractionCandidateEditorInputs.h"

#include <string>
#include <utility>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AIExtractionIdentifiers.h"

namespace quorla::ui::AIExtractionCandidateEditorInputs {
namespace {

// Settings fixed in this body apply to all three inputs, so a change for one kind has to become a
// parameter. The strings are taken by value and moved into the configuration.
uikit_text::TextInputConfiguration candidateInput(std::string placeholder, std::string identifier,
                                                  std::string label, int maxLength,
                                                  const design_tokens::ThemeColors& colors) {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = std::move(placeholder);
    configuration.accessibilityIdentifier = std::move(identifier);
    configuration.accessibilityLabel = std::move(label);
    configuration.maxLength = maxLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    // The memo shares this too: submitting ends editing there just as in the title.
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.isEnabled = true;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = colors;
    return configuration;
}

}  // namespace

uikit_text::TextInputConfiguration title(l10n::AppLocale locale,
                                         const design_tokens::ThemeColors& colors) {
    std::string text = l10n::AppShell::AiExtraction::editTitle(locale);
    // The same wording serves as placeholder and label. It is passed by copy both times because
    // the order in which arguments are evaluated is unspecified, so moving it in one could leave
    // the other empty.
    return candidateInput(text, std::string(AIExtractionIdentifiers::editorTitle), text,
                          kTitleLimit, colors);
}

uikit_text::TextInputConfiguration memo(l10n::AppLocale locale,
                                        const design_tokens::ThemeColors& colors) {
    std::string text = l10n::AppShell::AiExtraction::memo(locale);
    return candidateInput(text, std::string(AIExtractionIdentifiers::editorMemo), text, kMemoLimit,
                          colors);
}

uikit_text::TextInputConfiguration subtask(std::int64_t position, l10n::AppLocale locale,
                                           const design_tokens::ThemeColors& colors) {
    // Unlike the title and memo, placeholder and label are separate texts here, and the position
    // goes into the identifier so that each row can be told apart.
    return candidateInput(l10n::AppShell::TaskDetail::subtaskPlaceholder(locale),
                          AIExtractionIdentifiers::editorSubtask(position),
                          l10n::AppShell::TaskDetail::subtaskTitle(locale), kSubtaskLimit, colors);
}

}  // namespace quorla::ui::AIExtractionCandidateEditorInputs
