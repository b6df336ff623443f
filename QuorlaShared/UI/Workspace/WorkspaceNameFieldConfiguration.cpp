/*
 * Builds the complete setting set of the workspace name field in one call and keeps nothing
 * between calls. The result is a snapshot: a change of locale, `busy`, commit action or colours
 * shows only after the function is called again and its result handed to the field.
 */
#include "UI/Workspace/WorkspaceNameFieldConfiguration.h"

#include <string>

#include "Domain/Text/NameText.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {

namespace {

// Goes out only as `maxLength`; the normalizing step below does no cutting of its own here.
constexpr int kWorkspaceNameMaximumLength = 50;

}  // namespace

uikit_text::TextInputConfiguration workspaceNameFieldConfiguration(
    l10n::AppLocale locale, bool busy, bool hasCommitAction,
    const design_tokens::ThemeColors& colors) {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = l10n::WorkspaceSharing::namePlaceholder(locale);
    configuration.accessibilityIdentifier = std::string(AppShellIdentifiers::workspaceName);
    configuration.accessibilityLabel = l10n::WorkspaceSharing::nameLabel(locale);
    if (hasCommitAction) {
        configuration.accessibilityHint = l10n::WorkspaceSharing::saveNameLabel(locale);
    }
    configuration.maxLength = kWorkspaceNameMaximumLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::done;
    // The opposite of the hint's condition above, so the two must change together: with an action
    // this is false and the hint is set, without one it is true and the hint stays at its default.
    configuration.resignsFirstResponderOnSubmit = !hasCommitAction;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.textContentType = std::nullopt;
    configuration.isSecureTextEntry = false;
    configuration.isEnabled = !busy;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = colors;
    // Captures nothing, so the configuration can be kept and copied after this call's arguments
    // are gone.
    configuration.normalizeText = [](const std::string& text) {
        return domain::NameText::normalizeSingleLineName(text);
    };
    return configuration;
}

}  // namespace quorla::ui
