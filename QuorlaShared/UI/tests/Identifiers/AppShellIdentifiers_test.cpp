/*
 * Pins the exact text of the app shell's interface identifiers: fixed constants and strings that
 * builders derive from an argument. The constants go through a shared check that walks a prepared
 * catalogue, while the builders are called here with short arguments and compared with literals.
 * Arguments holding a space, a slash or an emoji show which builders copy their input and which
 * percent-encode it. The tests share no state, so their order does not matter. A literal that has
 * to change here means that code looking up the old text no longer finds its element.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

namespace shell = AppShellIdentifiers;

TEST(AppShellIdentifiersTest, EveryConstantHoldsItsText) {
    testing::expectCatalogueHoldsItsTexts(testing::appShellCatalogueEntries());
    // These three values are also reachable through another identifier namespace. Comparing the
    // two sides makes a change to one of them alone fail, even if its own catalogue entry was
    // updated with it.
    EXPECT_EQ(shell::taskListCreateTitleError,
              TaskListIdentifiers::composerError(shell::taskListCreateTitle));
    EXPECT_EQ(shell::workspaceMemberRemoveConfirm,
              IOSOnlyIdentifiers::workspaceMemberRemoveConfirm);
    EXPECT_EQ(shell::workspaceProfileClose, IOSOnlyIdentifiers::workspaceProfileClose);
}

TEST(AppShellIdentifiersTest, SettingsBuildersAppendTheChoiceAsItIs) {
    using design_tokens::SurfacePalette;
    using design_tokens::ThemeMode;
    EXPECT_EQ(shell::settingsSection(shell::SettingsSection::data),
              "app-shell-settings-section-data");
    EXPECT_EQ(shell::settingsTheme(ThemeMode::system), "app-shell-settings-theme-system");
    EXPECT_EQ(shell::settingsTheme(ThemeMode::dark), "app-shell-settings-theme-dark");
    EXPECT_EQ(shell::settingsPalette(SurfacePalette::lavender),
              "app-shell-settings-palette-lavender");
    EXPECT_EQ(shell::settingsLocale(DisplayLocalePreference::system()),
              "app-shell-settings-locale-system");
    // The locale's tag is appended with its hyphen and capital kept, so the result ends in
    // "zh-Hant" and not in the enumerator's spelling "zhHant".
    EXPECT_EQ(shell::settingsLocale(DisplayLocalePreference::app(l10n::AppLocale::zhHant)),
              "app-shell-settings-locale-zh-Hant");
    // The accent preset is passed as plain text, where the theme and palette builders take an
    // enumerator.
    EXPECT_EQ(shell::settingsAccentPreset("ember"), "app-shell-settings-accent-ember");
    // The same names are the rows of these settings.
    EXPECT_EQ(std::string_view(shell::settingsTheme), "app-shell-settings-theme");
    // Converted to a string view, the name gives the bare prefix; called with a choice, it adds a
    // hyphen and that choice. One name thus yields "app-shell-settings-locale" for the row and
    // "app-shell-settings-locale-system" for an option in it.
    EXPECT_EQ(std::string_view(shell::settingsLocale), "app-shell-settings-locale");
}

TEST(AppShellIdentifiersTest, SettingsSectionsAreFiveMatchedExactly) {
    const auto sections = domain::allCases<shell::SettingsSection>();
    // A fatal assertion, because front() below must not run on an empty sequence.
    ASSERT_EQ(sections.size(), 5U);
    EXPECT_EQ(sections.front(), shell::SettingsSection::account);
    EXPECT_EQ(domain::fromRawValue<shell::SettingsSection>("data"), shell::SettingsSection::data);
    // The lookup is case-sensitive, and a text that matches no section gives an empty optional
    // rather than a default section.
    EXPECT_EQ(domain::fromRawValue<shell::SettingsSection>("Data"), std::nullopt);
    // Distinct values may share a hash in general, so this holds the specialization to telling
    // these two sections apart.
    EXPECT_NE(std::hash<shell::SettingsSection>{}(shell::SettingsSection::data),
              std::hash<shell::SettingsSection>{}(shell::SettingsSection::support));
}

TEST(AppShellIdentifiersTest, TaskDetailBuildersAppendTheirArgumentUnencoded) {
    struct BuilderRow {
        std::string built;
        std::string expected;
    };
    // The three assignee builders start with "task-detail-", without the "app-shell-" of the other
    // prefixes, and put the argument in the middle when a suffix follows. Note links print a
    // signed 64-bit number: -1 yields two hyphens, the separator and then the sign, and INT64_MAX
    // keeps all 19 digits. The last four rows take a complete identifier and append a suffix to
    // it, so "row" becomes "row-delete".
    const std::vector<BuilderRow> rows = {
        {shell::taskDetailAssignee("u1"), "task-detail-assignee-u1"},
        {shell::taskDetailAssigneeAvatar("u 1"), "task-detail-assignee-u 1-avatar"},
        {shell::taskDetailSavedAssigneeAvatar("u1"), "task-detail-assignee-u1-saved-avatar"},
        {shell::taskDetailSubtask("s1"), "app-shell-task-detail-subtask-s1"},
        {shell::taskDetailSubtaskEdit("s1"), "app-shell-task-detail-subtask-s1-edit"},
        {shell::taskDetailMoveToList("l2"), "app-shell-task-detail-screen-move-l2"},
        {shell::taskDetailCommentRow("c/1"), "app-shell-task-detail-comment-c/1"},
        {shell::taskDetailAttachmentRow("a1"), "app-shell-task-detail-attachment-a1"},
        {shell::taskDetailAttachmentRetry("a1"), "app-shell-task-detail-attachment-a1-retry"},
        {shell::taskDetailAttachmentDismiss("a1"), "app-shell-task-detail-attachment-a1-dismiss"},
        {shell::taskDetailAttachmentPreview("a1"), "app-shell-task-detail-attachment-a1-preview"},
        {shell::taskDetailAttachmentViewerImage("a1"),
         "app-shell-task-detail-attachment-viewer-a1"},
        {shell::taskDetailNoteLink(0), "app-shell-task-detail-note-link-0"},
        {shell::taskDetailNoteLink(-1), "app-shell-task-detail-note-link--1"},
        {shell::taskDetailNoteLink(INT64_MAX),
         "app-shell-task-detail-note-link-9223372036854775807"},
        {shell::taskDetailInputError(shell::taskDetailTitle), "app-shell-task-detail-title-error"},
        {shell::taskDetailDeleteAction("row"), "row-delete"},
        {shell::taskDetailSwipeable("row"), "row-swipeable"},
        {shell::taskDetailCompletion("row"), "row-completion"},
    };
    for (const BuilderRow& row : rows) {
        EXPECT_EQ(row.built, row.expected);
    }
    // Without an argument the subtask builder is the common prefix of the identifiers it builds,
    // with no trailing hyphen.
    EXPECT_EQ(std::string_view(shell::taskDetailSubtask), "app-shell-task-detail-subtask");
}

TEST(AppShellIdentifiersTest, AnnouncementBuildersAppendTheIDUnencoded) {
    // The space stays as it is; an encoding builder would have written "a%201".
    EXPECT_EQ(shell::announcementsDate("a 1"), "app-shell-announcements-date-a 1");
    EXPECT_EQ(shell::announcementsLink("a/1"), "app-shell-announcements-link-a/1");
    EXPECT_EQ(shell::announcementsImage("a1"), "app-shell-announcements-image-a1");
}

TEST(AppShellIdentifiersTest, WorkspaceBuildersEncodeOnlyTheEmojiOption) {
    const std::string emoji = shell::workspaceProfileEmojiOption("\U0001F600");
    EXPECT_EQ(emoji, "app-shell-workspace-profile-emoji-%F0%9F%98%80");
    // The emoji is four bytes in UTF-8, F0 9F 98 80, and each byte becomes a three-character
    // escape, so 4 * 3 = 12 characters follow the prefix.
    EXPECT_EQ(emoji.size(), std::string_view("app-shell-workspace-profile-emoji-").size() + 12);
    // An empty option is accepted and leaves the prefix with its trailing hyphen.
    EXPECT_EQ(shell::workspaceProfileEmojiOption(""), "app-shell-workspace-profile-emoji-");
    EXPECT_EQ(shell::workspaceMemberMenu("m 1"), "app-shell-workspace-member-menu-m 1");
    EXPECT_EQ(shell::workspaceMemberRemove("m 1"), "app-shell-workspace-member-remove-m 1");
}

}  // namespace
}  // namespace quorla::ui
