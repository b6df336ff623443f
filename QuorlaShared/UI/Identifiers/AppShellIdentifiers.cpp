/*
 * Builds the catalogue's identifiers that carry an ID, a raw value or another identifier. Most
 * append the variable part to a constant from the header, so a renamed constant carries its rows
 * and controls along. The functions in `app_shell_internal` are the ones the header's identifier
 * families point to; the rest are called directly. Two local helpers keep the subtask and
 * attachment identifiers consistent.
 */
#include "UI/Identifiers/AppShellIdentifiers.h"

#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Identifiers/IdentifierEncoding.h"

namespace quorla::ui {
namespace {

// Has no "app-shell-" in front, unlike the other fixed beginnings spelled out in this file.
constexpr std::string_view kTaskDetailAssigneePrefix = "task-detail-assignee-";

// With no suffix this is the row itself; "s1" with "-edit" gives
// "app-shell-task-detail-subtask-s1-edit". The suffix brings its own "-". The fixed text is read
// through `.value` because `taskDetailSubtask` is a family, not a plain text.
std::string taskDetailSubtaskPrefixed(std::string_view subtaskID, std::string_view suffix = {}) {
    return identifier_internal::joined(
        {AppShellIdentifiers::taskDetailSubtask.value, "-", subtaskID, suffix});
}

// The same scheme for attachments, where the constant is a plain text and needs no `.value`.
std::string taskDetailAttachmentPrefixed(std::string_view attachmentID,
                                         std::string_view suffix = {}) {
    return identifier_internal::joined(
        {AppShellIdentifiers::taskDetailAttachment, "-", attachmentID, suffix});
}

}  // namespace

namespace app_shell_internal {

// Has external linkage, as do its neighbours here, because the header takes their addresses.
std::string settingsThemeChoice(design_tokens::ThemeMode mode) {
    return identifier_internal::joined(
        {AppShellIdentifiers::settingsTheme.value, "-", domain::toRawValue(mode)});
}

std::string settingsPaletteChoice(design_tokens::SurfacePalette palette) {
    return identifier_internal::joined(
        {AppShellIdentifiers::settingsPalette.value, "-", domain::toRawValue(palette)});
}

std::string settingsLocaleChoice(const DisplayLocalePreference& preference) {
    return identifier_internal::joined(
        {AppShellIdentifiers::settingsLocale.value, "-", preference.storedValue()});
}

std::string taskDetailSubtaskRow(std::string_view subtaskID) {
    return taskDetailSubtaskPrefixed(subtaskID);
}

}  // namespace app_shell_internal

namespace AppShellIdentifiers {

std::string announcementsDate(std::string_view announcementID) {
    return identifier_internal::joined({"app-shell-announcements-date-", announcementID});
}

std::string announcementsLink(std::string_view announcementID) {
    return identifier_internal::joined({"app-shell-announcements-link-", announcementID});
}

std::string announcementsImage(std::string_view announcementID) {
    return identifier_internal::joined({"app-shell-announcements-image-", announcementID});
}

std::string settingsSection(SettingsSection section) {
    return identifier_internal::joined(
        {"app-shell-settings-section-", domain::toRawValue(section)});
}

std::string settingsAccentPreset(std::string_view presetRawValue) {
    return identifier_internal::joined({settingsAccent, "-", presetRawValue});
}

std::string taskDetailAssignee(std::string_view userID) {
    return identifier_internal::joined({kTaskDetailAssigneePrefix, userID});
}

std::string taskDetailAssigneeAvatar(std::string_view userID) {
    // The ID stands between the prefix and the suffix: "u1" gives
    // "task-detail-assignee-u1-avatar".
    return identifier_internal::joined({kTaskDetailAssigneePrefix, userID, "-avatar"});
}

std::string taskDetailSavedAssigneeAvatar(std::string_view userID) {
    // A suffix of its own keeps this apart from the other avatar of the same user.
    return identifier_internal::joined({kTaskDetailAssigneePrefix, userID, "-saved-avatar"});
}

std::string taskDetailSubtaskEdit(std::string_view subtaskID) {
    return taskDetailSubtaskPrefixed(subtaskID, "-edit");
}

std::string taskDetailMoveToList(std::string_view listID) {
    return identifier_internal::joined({taskDetailMove, "-", listID});
}

std::string taskDetailCommentRow(std::string_view commentID) {
    return identifier_internal::joined({taskDetailComment, "-", commentID});
}

std::string taskDetailAttachmentRow(std::string_view attachmentID) {
    return taskDetailAttachmentPrefixed(attachmentID);
}

std::string taskDetailAttachmentRetry(std::string_view attachmentID) {
    return taskDetailAttachmentPrefixed(attachmentID, "-retry");
}

std::string taskDetailAttachmentDismiss(std::string_view attachmentID) {
    return taskDetailAttachmentPrefixed(attachmentID, "-dismiss");
}

std::string taskDetailAttachmentPreview(std::string_view attachmentID) {
    return taskDetailAttachmentPrefixed(attachmentID, "-preview");
}

std::string taskDetailAttachmentViewerImage(std::string_view attachmentID) {
    return identifier_internal::joined({taskDetailAttachmentViewer, "-", attachmentID});
}

std::string taskDetailNoteLink(std::int64_t index) {
    // Index 0 gives "app-shell-task-detail-note-link-0".
    return identifier_internal::joined({taskDetailNote, "-link-", std::to_string(index)});
}

std::string taskDetailInputError(std::string_view inputIdentifier) {
    // Shares `errorSuffix` with AppInputIdentifiers, so both give the same text for the same
    // input.
    return identifier_internal::joined({inputIdentifier, AppInputIdentifiers::errorSuffix});
}

std::string taskDetailDeleteAction(std::string_view rowIdentifier) {
    // Takes a finished row identifier, not an ID, and works for any kind of row. The row
    // "app-shell-task-detail-subtask-s1" gives "app-shell-task-detail-subtask-s1-delete".
    return identifier_internal::joined({rowIdentifier, "-delete"});
}

std::string taskDetailSwipeable(std::string_view rowIdentifier) {
    return identifier_internal::joined({rowIdentifier, "-swipeable"});
}

std::string taskDetailCompletion(std::string_view rowIdentifier) {
    return identifier_internal::joined({rowIdentifier, "-completion"});
}

std::string workspaceMemberMenu(std::string_view memberRowIdentifier) {
    // Here the row identifier comes last, after the base, the reverse of the task detail's row
    // actions.
    return identifier_internal::joined(
        {IOSOnlyIdentifiers::workspaceMemberMenuBase, "-", memberRowIdentifier});
}

std::string workspaceMemberRemove(std::string_view memberRowIdentifier) {
    return identifier_internal::joined(
        {IOSOnlyIdentifiers::workspaceMemberRemoveBase, "-", memberRowIdentifier});
}

std::string workspaceProfileEmojiOption(std::string_view emoji) {
    // An emoji is not plain identifier text, so it is encoded before it is appended. Code that
    // looks an option up must go through this builder instead of joining the raw emoji.
    return identifier_internal::joined(
        {workspaceProfileEmoji, "-", encodeIdentifierComponent(emoji)});
}

}  // namespace AppShellIdentifiers

}  // namespace quorla::ui
