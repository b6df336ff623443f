/*
 * Builds the input configurations of the task detail's inline, comment, title and note inputs.
 * Each builder starts from the same base and then sets its own texts, identifier, limit and Return
 * behaviour, so a change to the base reaches all four. The functions are pure: the caller has to
 * build a new configuration when the locale, colours, error or saving state changes.
 */
#include "UI/TaskDetail/TaskDetailComposerRules.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui::TaskDetailComposerRules {
namespace {

// These limits belong to the three fixed inputs; an inline composer brings its own in
// `InlineComposerInputs`.
constexpr int kCommentMaxLength = 1000;
constexpr int kTitleMaxLength = 200;
constexpr int kNoteMaxLength = 10000;

// What both composers share: sentences, default correction and keyboard, no content type, body
// type relative to callout, the text as typed.
uikit_text::TextInputConfiguration composerBase(const design_tokens::ThemeColors& colors) {
    uikit_text::TextInputConfiguration configuration;
    // No hint is the starting point; the title and note builders replace it with their error,
    // while the inline and comment inputs keep it empty.
    configuration.accessibilityHint = std::nullopt;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.textContentType = std::nullopt;
    configuration.isSecureTextEntry = false;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = colors;
    return configuration;
}

}  // namespace

bool inlineComposerDisabled(bool inputBlocked, bool saving, bool keepsFocusOnSubmit,
                            bool allowsInputWhileSaving) {
    // While saving, either exception alone keeps the input on: saving with both flags false gives
    // true, saving with `keepsFocusOnSubmit` gives false. `inputBlocked` overrides both
    // exceptions.
    return inputBlocked || (saving && !keepsFocusOnSubmit && !allowsInputWhileSaving);
}

uikit_text::TextInputConfiguration inlineComposerConfiguration(
    const InlineComposerInputs& inputs, const design_tokens::ThemeColors& colors) {
    uikit_text::TextInputConfiguration configuration = composerBase(colors);
    configuration.placeholder = inputs.placeholder;
    configuration.accessibilityIdentifier = inputs.inputIdentifier;
    configuration.accessibilityLabel = inputs.label;
    // Passed on unchanged, so a caller that leaves it out hands over the struct's 0.
    configuration.maxLength = inputs.maxLength;
    configuration.returnKeyType = inputs.returnKeyType;
    // Inverted on purpose: an input that keeps focus must not resign first responder when Return
    // submits.
    configuration.resignsFirstResponderOnSubmit = !inputs.keepsFocusOnSubmit;
    // `disabled` is taken as given and not worked out here; a caller that wants the saving rule
    // applied has to put the result of `inlineComposerDisabled` into the inputs.
    configuration.isEnabled = !inputs.disabled;
    return configuration;
}

uikit_text::TextInputConfiguration commentComposerConfiguration(
    l10n::AppLocale locale, bool saving, const design_tokens::ThemeColors& colors) {
    namespace texts = l10n::AppShell::TaskDetail;
    uikit_text::TextInputConfiguration configuration = composerBase(colors);
    configuration.placeholder = texts::commentPlaceholder(locale);
    configuration.accessibilityIdentifier = AppShellIdentifiers::taskDetailComment;
    // The comment section's title doubles as the input's spoken label, as the placeholder is a
    // separate text.
    configuration.accessibilityLabel = texts::commentsTitle(locale);
    configuration.maxLength = kCommentMaxLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    // Saving alone turns this input off; the exceptions of `inlineComposerDisabled` do not apply
    // to it.
    configuration.isEnabled = !saving;
    return configuration;
}

uikit_text::TextInputConfiguration titleConfiguration(l10n::AppLocale locale,
                                                      const std::optional<std::string>& error,
                                                      const design_tokens::ThemeColors& colors) {
    namespace texts = l10n::AppShell::TaskDetail;
    uikit_text::TextInputConfiguration configuration = composerBase(colors);
    configuration.placeholder = texts::titlePlaceholder(locale);
    configuration.accessibilityIdentifier = AppShellIdentifiers::taskDetailTitle;
    configuration.accessibilityLabel = texts::titleLabel(locale);
    // The validation error is read out as the hint; without an error the assignment leaves the
    // hint empty.
    configuration.accessibilityHint = error;
    configuration.maxLength = kTitleMaxLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::done;
    configuration.resignsFirstResponderOnSubmit = true;
    // `isEnabled` is not set for the title or the note, so the default of TextInputConfiguration
    // applies and no saving state reaches them.
    return configuration;
}

uikit_text::TextInputConfiguration noteConfiguration(l10n::AppLocale locale,
                                                     const std::optional<std::string>& error,
                                                     const design_tokens::ThemeColors& colors) {
    namespace texts = l10n::AppShell::TaskDetail;
    uikit_text::TextInputConfiguration configuration = composerBase(colors);
    configuration.placeholder = texts::notePlaceholder(locale);
    configuration.accessibilityIdentifier = AppShellIdentifiers::taskDetailNote;
    configuration.accessibilityLabel = texts::noteLabel(locale);
    configuration.accessibilityHint = error;
    // Ten times the comment's limit and fifty times the title's.
    configuration.maxLength = kNoteMaxLength;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    return configuration;
}

}  // namespace quorla::ui::TaskDetailComposerRules
