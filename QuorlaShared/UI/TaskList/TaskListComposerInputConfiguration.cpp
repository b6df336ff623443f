/*
 * Builds the composer input's settings from scratch on each call. Nothing is kept between calls,
 * so a new locale, error, creating state or theme shows only after the caller asks for another
 * configuration and applies it.
 */
#include "UI/TaskList/TaskListComposerInputConfiguration.h"

#include "UI/Environment/CatalogTranslate.h"

namespace quorla::ui {

namespace {

constexpr int kTaskListComposerMaximumLength = 200;

}  // namespace

uikit_text::TextInputConfiguration taskListComposerInputConfiguration(
    l10n::AppLocale locale, const std::string& inputIdentifier,
    const std::optional<std::string>& error, bool creating,
    const design_tokens::ThemeColors& colors) {
    // One translate function serves both texts, so the placeholder and the accessibility label are
    // in the same language.
    const app_logic::TranslateFunction translate = catalogTranslateFunction(locale);
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = translate("taskList.createTitlePlaceholder", {});
    configuration.accessibilityIdentifier = inputIdentifier;
    configuration.accessibilityLabel = translate("taskList.createTitleLabel", {});
    // Passed on as it comes, untranslated; without an error there is no hint.
    configuration.accessibilityHint = error;
    configuration.maxLength = kTaskListComposerMaximumLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::done;
    // Return leaves the keyboard with the input, so typing can go on after a submit.
    configuration.resignsFirstResponderOnSubmit = false;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.textContentType = std::nullopt;
    configuration.isSecureTextEntry = false;
    // Follows the argument alone: a caller that wants the input to stay usable during a creation
    // has to pass false.
    configuration.isEnabled = !creating;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = colors;
    return configuration;
}

}  // namespace quorla::ui
