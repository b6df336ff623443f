/*
 * Checks the rules that turn a locale, an error text or a saving flag into the configurations of
 * the task detail screen's text inputs. The tests call the rule functions directly and compare the
 * fields of the result, so they need neither a window nor a store. Fields that the inline and
 * comment composers have in common are checked by one helper, `expectComposerSettings`. The title
 * and note check theirs in place, because their hint carries an error. The last test enters
 * through `TaskDetailViewRules`, which adds the choice between editable and read-only.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/TaskDetail/TaskDetailComposerRules.h"
#include "UI/TaskDetail/TaskDetailViewRules.h"
#include "UI/Theme/ThemeValue.h"

namespace quorla::ui {
namespace {

namespace rules = TaskDetailComposerRules;
using uikit_text::TextInputConfiguration;

// Serves both as the argument and as the expected value, so the checks of `colors` show that the
// palette handed in is the one that comes out.
const design_tokens::ThemeColors kDarkColors = design_tokens::colors(
    design_tokens::ThemeColorScheme::dark, design_tokens::SurfacePalette::neutral);

TEST(TaskDetailComposerRulesTest, ASaveDisablesTheInlineComposerOnlyWhenNothingKeepsItOpen) {
    struct Case {
        const char* name;
        bool inputBlocked;
        bool saving;
        bool keepsFocusOnSubmit;
        bool allowsInputWhileSaving;
        bool disabled;
    };
    // The rows follow `inputBlocked || (saving && !keepsFocusOnSubmit &&
    // !allowsInputWhileSaving)`. A save alone disables the input, either of the two keep-open
    // flags lifts that, and neither flag lifts a block: the last row sets all four inputs and
    // still expects true.
    const Case cases[] = {
        {"idle", false, false, false, false, false},
        {"saving, nothing keeps it open", false, true, false, false, true},
        {"saving, focus kept", false, true, true, false, false},
        {"saving, input allowed", false, true, false, true, false},
        {"blocked while idle", true, false, false, false, true},
        {"blocked though focus is kept and input allowed", true, true, true, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(rules::inlineComposerDisabled(row.inputBlocked, row.saving,
                                                row.keepsFocusOnSubmit, row.allowsInputWhileSaving),
                  row.disabled);
    }
}

// The settings every composer input shares.
void expectComposerSettings(const TextInputConfiguration& configuration) {
    // A composer has no hint. The title and note put their error there, so this helper does not
    // fit an input that shows one.
    EXPECT_EQ(configuration.accessibilityHint, std::nullopt);
    EXPECT_EQ(configuration.autocapitalizationType,
              uikit_text::TextInputAutocapitalization::sentences);
    EXPECT_EQ(configuration.autocorrectionType, uikit_text::TextInputAutocorrection::default_);
    EXPECT_EQ(configuration.keyboardType, uikit_text::TextInputKeyboard::default_board);
    EXPECT_EQ(configuration.textContentType, std::nullopt);
    EXPECT_FALSE(configuration.isSecureTextEntry);
    EXPECT_EQ(configuration.typography, design_tokens::Typography::body);
    EXPECT_EQ(configuration.relativeTo, uikit_text::TextInputFontStyle::callout);
    EXPECT_EQ(configuration.colors, kDarkColors);
    // Two leading spaces and the trailing blank and newline must all survive. Trimming inside
    // `normalizeText` would fail here.
    EXPECT_EQ(configuration.normalizeText("  Milk \n"), "  Milk \n") << "kept as typed";
}

TEST(TaskDetailComposerRulesTest, TheInlineInputTakesTheCallersValues) {
    // One flag feeds both `keepsFocusOnSubmit` and `disabled`, while the configuration states the
    // opposite of each. With true, the input must neither resign on submit nor be enabled; with
    // false, it must do both.
    for (const bool keepsFocus : {false, true}) {
        SCOPED_TRACE(keepsFocus);
        const TextInputConfiguration configuration = rules::inlineComposerConfiguration(
            {.label = "New subtask",
             .placeholder = "Add subtasks",
             .returnKeyType = uikit_text::TextInputReturnKeyType::done,
             .inputIdentifier = "app-shell-task-detail-subtask",
             .maxLength = 300,
             .keepsFocusOnSubmit = keepsFocus,
             .disabled = keepsFocus},
            kDarkColors);

        EXPECT_EQ(configuration.placeholder, "Add subtasks");
        EXPECT_EQ(configuration.accessibilityIdentifier, "app-shell-task-detail-subtask");
        EXPECT_EQ(configuration.accessibilityLabel, "New subtask");
        EXPECT_EQ(configuration.maxLength, 300);
        EXPECT_EQ(configuration.returnKeyType, uikit_text::TextInputReturnKeyType::done);
        EXPECT_EQ(configuration.resignsFirstResponderOnSubmit, !keepsFocus);
        EXPECT_EQ(configuration.isEnabled, !keepsFocus);
        expectComposerSettings(configuration);
    }
}

TEST(TaskDetailComposerRulesTest, TheCommentInputHasTheCatalogTextsAndAThousandCharacters) {
    for (const l10n::AppLocale locale : {l10n::AppLocale::en, l10n::AppLocale::ja}) {
        for (const bool saving : {false, true}) {
            // The trace names both loop values; `Message` is what lets several of them be streamed
            // into one trace.
            SCOPED_TRACE(::testing::Message()
                         << domain::toRawValue(locale) << " saving " << saving);
            const TextInputConfiguration configuration =
                rules::commentComposerConfiguration(locale, saving, kDarkColors);

            // The expected text is looked up in the same catalog, so this shows that the right
            // entry is used for the locale, not what the entry says.
            EXPECT_EQ(configuration.placeholder,
                      l10n::AppShell::TaskDetail::commentPlaceholder(locale));
            EXPECT_EQ(configuration.accessibilityIdentifier, "app-shell-task-detail-comment");
            EXPECT_EQ(configuration.accessibilityLabel,
                      l10n::AppShell::TaskDetail::commentsTitle(locale));
            EXPECT_EQ(configuration.maxLength, 1000);
            EXPECT_EQ(configuration.returnKeyType, uikit_text::TextInputReturnKeyType::default_);
            EXPECT_TRUE(configuration.resignsFirstResponderOnSubmit);
            // Saving by itself disables the comment input. Unlike the inline composer, this rule
            // takes no flag that could keep it open.
            EXPECT_EQ(configuration.isEnabled, !saving);
            expectComposerSettings(configuration);
        }
    }
    // Pins one wording as a literal. In the loop above both sides may come from the catalog, so a
    // changed text would go unnoticed there.
    EXPECT_EQ(
        rules::commentComposerConfiguration(l10n::AppLocale::en, false, kDarkColors).placeholder,
        "Add a comment");
}

TEST(TaskDetailComposerRulesTest, TheTitleEndsOnReturnAndTheNoteBreaksItsLineEachWithItsLimit) {
    namespace texts = l10n::AppShell::TaskDetail;
    // No error is an empty optional, not an empty string, and the hint must keep that difference.
    for (const std::optional<std::string>& error :
         {std::optional<std::string>(), std::optional<std::string>("Enter a title.")}) {
        SCOPED_TRACE(error.value_or("no error"));
        const TextInputConfiguration title =
            rules::titleConfiguration(l10n::AppLocale::ja, error, kDarkColors);
        // Gets the same error as the title, so one loop below can check both. The text is passed
        // on as given: "Enter a title." stays in English although the locale is Japanese.
        const TextInputConfiguration note =
            rules::noteConfiguration(l10n::AppLocale::ja, error, kDarkColors);

        EXPECT_EQ(title.placeholder, texts::titlePlaceholder(l10n::AppLocale::ja));
        EXPECT_EQ(title.accessibilityIdentifier, "app-shell-task-detail-title");
        EXPECT_EQ(title.accessibilityLabel, texts::titleLabel(l10n::AppLocale::ja));
        EXPECT_EQ(title.maxLength, 200);
        // Done ends the single-line title, whereas the note keeps the default key because Return
        // has to break its line.
        EXPECT_EQ(title.returnKeyType, uikit_text::TextInputReturnKeyType::done);
        EXPECT_EQ(note.placeholder, texts::notePlaceholder(l10n::AppLocale::ja));
        EXPECT_EQ(note.accessibilityIdentifier, "app-shell-task-detail-note");
        EXPECT_EQ(note.accessibilityLabel, texts::noteLabel(l10n::AppLocale::ja));
        EXPECT_EQ(note.maxLength, 10000);
        EXPECT_EQ(note.returnKeyType, uikit_text::TextInputReturnKeyType::default_);
        // Goes over pointers, since a braced list of the configurations themselves would copy
        // them.
        for (const TextInputConfiguration* input : {&title, &note}) {
            EXPECT_EQ(input->accessibilityHint, error) << "the error is the hint";
            EXPECT_TRUE(input->resignsFirstResponderOnSubmit);
            // An error must not disable the input, or the user could not correct the text that
            // caused it.
            EXPECT_TRUE(input->isEnabled);
            EXPECT_EQ(input->autocapitalizationType,
                      uikit_text::TextInputAutocapitalization::sentences);
            EXPECT_EQ(input->typography, design_tokens::Typography::body);
            EXPECT_EQ(input->relativeTo, uikit_text::TextInputFontStyle::callout);
            EXPECT_EQ(input->colors, kDarkColors);
            EXPECT_EQ(input->normalizeText(" a "), " a ");
        }
    }
}

// The screen's title and note of a task as it may be edited and as it may not.
TEST(TaskDetailComposerRulesTest, AReadOnlyTitleAndNoteTakeNothingAndTheNoteInvitesNothing) {
    namespace texts = l10n::AppShell::TaskDetail;
    // The view rules take a whole theme instead of colours. A default one is enough, as this test
    // compares no colours.
    const ThemeValue theme;
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read-only");
        const TextInputConfiguration title =
            TaskDetailViewRules::titleConfiguration(l10n::AppLocale::en, {}, editable, theme)
                .configuration();
        const TextInputConfiguration note =
            TaskDetailViewRules::noteConfiguration(l10n::AppLocale::en, {}, editable, theme)
                .configuration();

        EXPECT_EQ(title.isEnabled, editable);
        EXPECT_EQ(note.isEnabled, editable);
        EXPECT_EQ(title.placeholder, texts::titlePlaceholder(l10n::AppLocale::en));
        // The read-only note has no placeholder at all, while the title keeps its own in both
        // states. Wrapping the text in `std::optional` gives the two branches a common type with
        // `std::nullopt`.
        EXPECT_EQ(note.placeholder, editable
                                        ? std::optional(texts::notePlaceholder(l10n::AppLocale::en))
                                        : std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::ui
