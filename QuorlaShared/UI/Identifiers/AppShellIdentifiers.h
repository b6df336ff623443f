// The app shell's identifier catalogue: start-up, sign-in, the main window's entry points, the
// list manager, search, settings, support, the task list, the task detail, the workspace screens
// and the legacy migration, with the state views of nine screens and the settings sections.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeMode.h"
#include "Domain/Core/RawValue.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/Identifiers/AppInputIdentifiers.h"
#include "UI/Identifiers/AppStateViewIdentifiers.h"
#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::AppShellIdentifiers {

// The sections of the settings tree; the raw values are the case names.
enum class SettingsSection { account, workspace, display, data, support };

}  // namespace quorla::ui::AppShellIdentifiers

// The specialisation has to stand outside the catalogue's namespace and after the enum is
// declared, which is why that namespace is closed above and opened again below. `settingsSection`
// gets its text through these raw values: `data` gives "app-shell-settings-section-data".
template <>
struct quorla::domain::RawValues<quorla::ui::AppShellIdentifiers::SettingsSection> {
    using enum quorla::ui::AppShellIdentifiers::SettingsSection;
    // The texts are written out, not derived from the enumerators, so a new section needs an entry
    // of its own. `std::to_array` works out the length.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::ui::AppShellIdentifiers::SettingsSection>>({
            {account, "account"},
            {workspace, "workspace"},
            {display, "display"},
            {data, "data"},
            {support, "support"},
        });
};

namespace quorla::ui::app_shell_internal {

// Declared ahead of the catalogue because the families below take the addresses of these functions
// in their constant initialisers.
std::string settingsThemeChoice(design_tokens::ThemeMode mode);
std::string settingsPaletteChoice(design_tokens::SurfacePalette palette);
// `settingsLocale` names this same parameter type, const reference included, so the two have to
// change together.
std::string settingsLocaleChoice(const DisplayLocalePreference& preference);
// Builds a member of the `taskDetailSubtask` family: "s1" gives
// "app-shell-task-detail-subtask-s1".
std::string taskDetailSubtaskRow(std::string_view subtaskID);

}  // namespace quorla::ui::app_shell_internal

namespace quorla::ui::AppShellIdentifiers {

// Start-up, required update and sign-in.
inline constexpr std::string_view bootstrapScreen = "app-shell-bootstrap-screen";
// Also a base in `StateView` below, so changing this text changes the seven part identifiers
// derived from it.
inline constexpr std::string_view bootstrapState = "app-shell-bootstrap-state";
// The screen and its state view have separate texts; the parts are derived from the "-state" one,
// not from this.
inline constexpr std::string_view clientUpdateGateScreen = "app-shell-client-update-gate-screen";
inline constexpr std::string_view clientUpdateGateState = "app-shell-client-update-gate-state";
inline constexpr std::string_view authScreen = "app-shell-auth-screen";
inline constexpr std::string_view authStatus = "app-shell-auth-status";
inline constexpr std::string_view authContinue = "app-shell-auth-continue";
inline constexpr std::string_view authApple = "app-shell-auth-apple";
inline constexpr std::string_view authGoogle = "app-shell-auth-google";
inline constexpr std::string_view accountRegistrationBanner =
    "app-shell-account-registration-banner";

// Entry points of the main window.
inline constexpr std::string_view openLists = "app-shell-open-lists";
inline constexpr std::string_view openSearch = "app-shell-open-search";
inline constexpr std::string_view openSettings = "app-shell-open-settings";
inline constexpr std::string_view openSupport = "app-shell-open-support";
inline constexpr std::string_view openFeedback = "app-shell-open-feedback";
inline constexpr std::string_view openUsageTips = "app-shell-open-usage-tips";
inline constexpr std::string_view openAIConnectionGuide = "app-shell-open-ai-connection-guide";
inline constexpr std::string_view announcementBalloon = "app-shell-announcement-balloon";

// Announcements.
inline constexpr std::string_view announcementsScreen = "app-shell-announcements-screen";
// Not among the bases in `StateView`, so no part identifiers are derived from it.
inline constexpr std::string_view announcementsState = "app-shell-announcements-state";

// List manager.
inline constexpr std::string_view listsScreen = "app-shell-lists-screen";
// Begins with the whole text of `listsCreate`, so the two must be told apart by exact comparison,
// not by prefix.
inline constexpr std::string_view listsCreateName = "app-shell-lists-create-name";
inline constexpr std::string_view listsCreate = "app-shell-lists-create";
inline constexpr std::string_view listsRenameName = "app-shell-lists-rename-name";
inline constexpr std::string_view listsClose = "app-shell-lists-close";
inline constexpr std::string_view listsNotice = "app-shell-lists-notice";

// Search.
inline constexpr std::string_view searchScreen = "app-shell-search-screen";
inline constexpr std::string_view searchInput = "app-shell-search-input";
inline constexpr std::string_view searchResults = "app-shell-search-results";
// Search has two state-view bases, this one and `searchState`. Their parts stay distinct, for
// example `searchEmptyTitle` and `searchStateTitle`.
inline constexpr std::string_view searchEmpty = "app-shell-search-empty";
inline constexpr std::string_view searchState = "app-shell-search-state";

// Settings.
inline constexpr std::string_view settingsScreen = "app-shell-settings-screen";
inline constexpr std::string_view usageTipsScreen = "app-shell-usage-tips-screen";
// Keeps the fixed text and the builder of its choices together. The builder reads the text back
// through `.value` and adds "-" and the mode's raw value, so changing the text here changes the
// choices as well.
inline constexpr IdentifierFamily<design_tokens::ThemeMode> settingsTheme{
    "app-shell-settings-theme", &app_shell_internal::settingsThemeChoice};
inline constexpr IdentifierFamily<design_tokens::SurfacePalette> settingsPalette{
    "app-shell-settings-palette", &app_shell_internal::settingsPaletteChoice};
// What follows "app-shell-settings-locale-" is the preference's `storedValue()`, so a change to
// the stored form also changes these identifiers.
inline constexpr IdentifierFamily<const DisplayLocalePreference&> settingsLocale{
    "app-shell-settings-locale", &app_shell_internal::settingsLocaleChoice};
// Also the stem of `settingsAccentPreset`: a preset with the raw value "blue" gives
// "app-shell-settings-accent-blue".
inline constexpr std::string_view settingsAccent = "app-shell-settings-accent";
inline constexpr std::string_view settingsAttachmentCache = "app-shell-settings-attachment-cache";
// The constant's name drops "attachment" but the text keeps it, since it extends that of
// `settingsAttachmentCache`.
inline constexpr std::string_view settingsCacheRetry = "app-shell-settings-attachment-cache-retry";
inline constexpr std::string_view settingsCacheClear = "app-shell-settings-attachment-cache-clear";
inline constexpr std::string_view settingsProductAnalytics = "app-shell-settings-product-analytics";
inline constexpr std::string_view settingsAnalyticsRetry =
    "app-shell-settings-product-analytics-retry";
inline constexpr std::string_view settingsAdvertisingPrivacy =
    "app-shell-settings-advertising-privacy";
// The confirm and cancel texts below repeat this one in full instead of being derived from it, so
// a rename has to touch all three.
inline constexpr std::string_view settingsDeleteAccount = "app-shell-settings-delete-account";
inline constexpr std::string_view settingsDeleteAccountConfirm =
    "app-shell-settings-delete-account-confirm";
inline constexpr std::string_view settingsDeleteAccountCancel =
    "app-shell-settings-delete-account-cancel";

// Support request form.
inline constexpr std::string_view supportScreen = "app-shell-support-screen";
// Distinct from `StateView::supportScreenMessage`, which is derived from `supportScreen`.
inline constexpr std::string_view supportMessage = "app-shell-support-message";
inline constexpr std::string_view supportEmail = "app-shell-support-email";
inline constexpr std::string_view supportSubmit = "app-shell-support-submit";
inline constexpr std::string_view supportDone = "app-shell-support-done";
inline constexpr std::string_view supportNotice = "app-shell-support-notice";

// Task list; the three prefixes are the row builders' fixed texts.
inline constexpr std::string_view taskListScreen = "app-shell-task-list-screen";
// The tabs, list, state and menu texts below all begin with this one, so a search by prefix finds
// them too.
inline constexpr std::string_view taskListTasks = "app-shell-task-list-tasks";
inline constexpr std::string_view taskListTasksTabs = "app-shell-task-list-tasks-tabs";
inline constexpr std::string_view taskListTasksList = "app-shell-task-list-tasks-list";
inline constexpr std::string_view taskListTasksState = "app-shell-task-list-tasks-state";
inline constexpr std::string_view taskListTasksMenu = "app-shell-task-list-tasks-menu";
inline constexpr std::string_view taskListTodayTab = "app-shell-task-list-today-tab";
inline constexpr std::string_view taskListDestinations = "app-shell-task-list-destinations";
inline constexpr std::string_view taskListWorkspaceMenu = "app-shell-task-list-workspace-menu";
inline constexpr std::string_view taskListCreate = "app-shell-task-list-create";
inline constexpr std::string_view taskListCreateTitle = "app-shell-task-list-create-title";
// Joined at compile time: "app-shell-task-list-create-title" and "-error" give
// "app-shell-task-list-create-title-error". `AppInputIdentifiers::error()` and
// `taskDetailInputError` give the same text for the same input, because all of them use this
// suffix.
inline constexpr std::string_view taskListCreateTitleError =
    identifier_internal::concatenated<taskListCreateTitle, AppInputIdentifiers::errorSuffix>;
inline constexpr std::string_view taskListQuickDue = "app-shell-task-list-quick-due";
inline constexpr std::string_view taskListNotice = "app-shell-task-list-notice";
// Ends in "-", unlike stems such as `taskDetailMove` that get theirs from a builder. An ID goes
// straight after it: "t1" gives "app-shell-task-row-t1", and a second "-" would make a different
// identifier.
inline constexpr std::string_view taskRowPrefix = "app-shell-task-row-";
inline constexpr std::string_view listRowPrefix = "app-shell-list-row-";
inline constexpr std::string_view workspaceChoicePrefix = "app-shell-workspace-choice-";

// Task detail: the screen, its menu and its deletion.
inline constexpr std::string_view taskDetailScreen = "app-shell-task-detail-screen";
// The text has "screen" in it though the constant's name does not, as with the menu and deletion
// constants that follow. Use the constant; a text put together from its name would not match.
inline constexpr std::string_view taskDetailClose = "app-shell-task-detail-screen-close";
inline constexpr std::string_view taskDetailMore = "app-shell-task-detail-screen-more";
inline constexpr std::string_view taskDetailPinned = "app-shell-task-detail-screen-pinned";
inline constexpr std::string_view taskDetailDelete = "app-shell-task-detail-screen-delete";
// The menu's move to another list, and each list it offers (taskDetailMoveToList below).
inline constexpr std::string_view taskDetailMove = "app-shell-task-detail-screen-move";
inline constexpr std::string_view taskDetailDeleteCancel =
    "app-shell-task-detail-screen-delete-cancel";
inline constexpr std::string_view taskDetailDeleteConfirm =
    "app-shell-task-detail-screen-delete-confirm";
// One fixed text with no ID in it, unlike `taskDetailDeleteAction`, which gives each row its own.
inline constexpr std::string_view taskDetailChildMenuDelete =
    "app-shell-task-detail-screen-child-menu-delete";
// A base in `StateView` although its text does not end in "-state"; the parts can be derived from
// any text constant of this catalogue.
inline constexpr std::string_view taskDetailMissing = "app-shell-task-detail-missing";
inline constexpr std::string_view taskDetailNotice = "app-shell-task-detail-notice";

// Task detail: content, schedule and assignees.
inline constexpr std::string_view taskDetailStatus = "app-shell-task-detail-status";
inline constexpr std::string_view taskDetailTitle = "app-shell-task-detail-title";
// Also the stem of the note's links, which `taskDetailNoteLink` numbers after "-link-".
inline constexpr std::string_view taskDetailNote = "app-shell-task-detail-note";
inline constexpr std::string_view taskDetailGuideImage = "app-shell-task-detail-guide-image";
inline constexpr std::string_view taskDetailCreatedBy = "app-shell-task-detail-created-by";
inline constexpr std::string_view taskDetailAddDue = "app-shell-task-detail-add-due";
inline constexpr std::string_view taskDetailDueDate = "app-shell-task-detail-due-date";
inline constexpr std::string_view taskDetailDueTime = "app-shell-task-detail-due-time";
inline constexpr std::string_view taskDetailReminder = "app-shell-task-detail-reminder";
inline constexpr std::string_view taskDetailRecurrence = "app-shell-task-detail-recurrence";
inline constexpr std::string_view taskDetailScheduleDone =
    "app-shell-task-detail-screen-schedule-done";
// Unlike its neighbours, without "screen".
inline constexpr std::string_view taskDetailRecurrenceDone =
    "app-shell-task-detail-recurrence-done";
inline constexpr std::string_view taskDetailClearDue = "app-shell-task-detail-screen-clear-due";
// The identifiers of single assignees do not extend this text: `taskDetailAssignee` starts with
// "task-detail-assignee-".
inline constexpr std::string_view taskDetailAssignees = "app-shell-task-detail-screen-assignees";
inline constexpr std::string_view taskDetailAssigneesDone =
    "app-shell-task-detail-screen-assignees-done";
inline constexpr std::string_view taskDetailAssigneesInviteMembers =
    "app-shell-task-detail-screen-assignees-invite-members";

// Task detail: subtasks, comments and attachments.
inline constexpr IdentifierFamily<std::string_view> taskDetailSubtask{
    "app-shell-task-detail-subtask", &app_shell_internal::taskDetailSubtaskRow};
// Begins like the subtask rows, with "app-shell-task-detail-subtask-", so counting rows by that
// prefix would count the list as well.
inline constexpr std::string_view taskDetailSubtaskList = "app-shell-task-detail-subtask-list";
// Also the stem of `taskDetailCommentRow`: "c1" gives "app-shell-task-detail-comment-c1". The
// submit text below begins the same way.
inline constexpr std::string_view taskDetailComment = "app-shell-task-detail-comment";
inline constexpr std::string_view taskDetailCommentSubmit = "app-shell-task-detail-comment-submit";
// Also the stem of what is built for each attachment: "a1" gives
// "app-shell-task-detail-attachment-a1" for the row, and the same with "-retry", "-dismiss" or
// "-preview" after it. The fixed upload, cancel, delete and viewer texts below share this
// beginning, so a prefix alone does not single out the rows.
inline constexpr std::string_view taskDetailAttachment = "app-shell-task-detail-attachment";
inline constexpr std::string_view taskDetailAttachmentUpload =
    "app-shell-task-detail-attachment-upload";
inline constexpr std::string_view taskDetailAttachmentUploadPhotoLibrary =
    "app-shell-task-detail-attachment-upload-photo-library";
inline constexpr std::string_view taskDetailAttachmentUploadFiles =
    "app-shell-task-detail-attachment-upload-files";
inline constexpr std::string_view taskDetailAttachmentUploadCancel =
    "app-shell-task-detail-attachment-upload-cancel";
// The text says only "cancel"; the upload and delete cancels name their action in the text.
inline constexpr std::string_view taskDetailAttachmentViewCancel =
    "app-shell-task-detail-attachment-cancel";
inline constexpr std::string_view taskDetailAttachmentDeleteCancel =
    "app-shell-task-detail-attachment-delete-cancel";
inline constexpr std::string_view taskDetailAttachmentDeleteConfirm =
    "app-shell-task-detail-attachment-delete-confirm";
// Also the stem of the image shown: "a1" gives "app-shell-task-detail-attachment-viewer-a1", next
// to the fixed "-close" and "-share".
inline constexpr std::string_view taskDetailAttachmentViewer =
    "app-shell-task-detail-attachment-viewer";
inline constexpr std::string_view taskDetailAttachmentViewerClose =
    "app-shell-task-detail-attachment-viewer-close";
inline constexpr std::string_view taskDetailAttachmentViewerShare =
    "app-shell-task-detail-attachment-viewer-share";

// Creating and joining a workspace, and the invitation preview.
inline constexpr std::string_view openNewWorkspace = "app-shell-open-new-workspace";
inline constexpr std::string_view newWorkspaceScreen = "app-shell-new-workspace-screen";
inline constexpr std::string_view newWorkspaceClose = "app-shell-new-workspace-close";
inline constexpr std::string_view newWorkspaceCreateChoice =
    "app-shell-new-workspace-create-choice";
inline constexpr std::string_view newWorkspaceCreateScreen =
    "app-shell-new-workspace-create-screen";
// The choice and screen texts above extend this one, so a prefix match finds all three.
inline constexpr std::string_view newWorkspaceCreate = "app-shell-new-workspace-create";
inline constexpr std::string_view newWorkspacePersonal = "app-shell-new-workspace-personal";
inline constexpr std::string_view newWorkspaceJoin = "app-shell-new-workspace-join";
// A base in `StateView`, so the parts of its state view are derived from the screen's own text.
inline constexpr std::string_view newWorkspaceJoinScreen = "app-shell-new-workspace-join-screen";
inline constexpr std::string_view invitationWorkspaceName = "app-shell-invitation-workspace-name";
inline constexpr std::string_view invitationOwner = "app-shell-invitation-owner";
inline constexpr std::string_view invitationOwnerAvatar = "app-shell-invitation-owner-avatar";
// The constant stands with the invitation preview, but its text extends that of
// `workspaceSettingsInvite`, as does the description's below.
inline constexpr std::string_view workspaceInvitationProfileTitle =
    "app-shell-workspace-settings-invite-profile-title";
inline constexpr std::string_view workspaceInvitationProfileDescription =
    "app-shell-workspace-settings-invite-profile-description";

// Workspace settings and the member profile editor.
inline constexpr std::string_view openWorkspaceSettings = "app-shell-open-workspace-settings";
// Serves both as the screen's identifier and as a base in `StateView`; there is no separate
// "-state" text, so a rename here reaches the parts as well.
inline constexpr std::string_view workspaceSettingsScreen = "app-shell-workspace-settings-screen";
inline constexpr std::string_view workspaceName = "app-shell-workspace-name";
inline constexpr std::string_view workspaceRename = "app-shell-workspace-rename";
inline constexpr std::string_view workspaceSettingsMembers = "app-shell-workspace-settings-members";
inline constexpr std::string_view workspaceSettingsPendingMembers =
    "app-shell-workspace-settings-pending-members";
inline constexpr std::string_view workspaceSettingsPendingMembersShare =
    "app-shell-workspace-settings-pending-members-share";
inline constexpr std::string_view workspaceSettingsInvite = "app-shell-workspace-settings-invite";
// One text whichever member is being removed; the identifier for a particular member comes from
// `workspaceMemberRemove`.
inline constexpr std::string_view workspaceMemberRemoveConfirm =
    "app-shell-workspace-member-remove-confirm";
inline constexpr std::string_view workspaceProfileEdit = "app-shell-workspace-profile-edit";
inline constexpr std::string_view workspaceProfileDisplayName =
    "app-shell-workspace-profile-display-name";
inline constexpr std::string_view workspaceProfileCurrentAvatar =
    "app-shell-workspace-profile-current-avatar";
// Begins with `workspaceProfileEmoji` and "-", just as the emoji options do, so a prefix match on
// the options finds this one too.
inline constexpr std::string_view workspaceProfileEmojiAvatar =
    "app-shell-workspace-profile-emoji-avatar";
inline constexpr std::string_view workspaceProfileMoreEmoji =
    "app-shell-workspace-profile-more-emoji";
inline constexpr std::string_view workspaceProfileImageAvatar =
    "app-shell-workspace-profile-image-avatar";
// Also the stem of `workspaceProfileEmojiOption`, which adds "-" and the encoded emoji.
inline constexpr std::string_view workspaceProfileEmoji = "app-shell-workspace-profile-emoji";
inline constexpr std::string_view workspaceProfileSave = "app-shell-workspace-profile-save";
inline constexpr std::string_view workspaceProfileClose = "app-shell-workspace-profile-close";

// Legacy migration.
inline constexpr std::string_view legacyMigrationClose = "app-shell-legacy-migration-close";
// Ends like `workspaceSettingsPendingMembers` but has its own beginning, so the two can be told
// apart.
inline constexpr std::string_view legacyMigrationPendingMembers =
    "app-shell-legacy-migration-pending-members";
inline constexpr std::string_view legacyMigrationPendingMembersShare =
    "app-shell-legacy-migration-pending-members-share";

}  // namespace quorla::ui::AppShellIdentifiers

// Seven constants per state-view base, each the base and one part's suffix.
#define QUORLA_STATE_VIEW_IDENTIFIERS(base)                                                    \
    inline constexpr std::string_view base##Indicator =                                        \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::indicatorSuffix>;     \
    inline constexpr std::string_view base##Icon =                                             \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::iconSuffix>;          \
    inline constexpr std::string_view base##Title =                                            \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::titleSuffix>;         \
    inline constexpr std::string_view base##Message =                                          \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::messageSuffix>;       \
    inline constexpr std::string_view base##Actions =                                          \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::actionsSuffix>;       \
    inline constexpr std::string_view base##PrimaryAction =                                    \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::primaryActionSuffix>; \
    inline constexpr std::string_view base##SecondaryAction =                                  \
        identifier_internal::concatenated<base, AppStateViewIdentifiers::secondaryActionSuffix>;

namespace quorla::ui::AppShellIdentifiers::StateView {

// The argument is used twice: its name is pasted into the new constants' names and its value
// begins their texts, so `bootstrapState` yields `bootstrapStateIndicator`, `bootstrapStateIcon`
// and so on. The nine bases give 63 constants. The bases are found without qualification because
// `StateView` is nested in the catalogue's namespace. The macro ends in a semicolon, so its uses
// have none.
QUORLA_STATE_VIEW_IDENTIFIERS(bootstrapState)
QUORLA_STATE_VIEW_IDENTIFIERS(clientUpdateGateState)
QUORLA_STATE_VIEW_IDENTIFIERS(taskListTasksState)
QUORLA_STATE_VIEW_IDENTIFIERS(searchState)
QUORLA_STATE_VIEW_IDENTIFIERS(searchEmpty)
QUORLA_STATE_VIEW_IDENTIFIERS(taskDetailMissing)
QUORLA_STATE_VIEW_IDENTIFIERS(workspaceSettingsScreen)
QUORLA_STATE_VIEW_IDENTIFIERS(supportScreen)
QUORLA_STATE_VIEW_IDENTIFIERS(newWorkspaceJoinScreen)

}  // namespace quorla::ui::AppShellIdentifiers::StateView

#undef QUORLA_STATE_VIEW_IDENTIFIERS

namespace quorla::ui::AppShellIdentifiers {

// Announcement cards; the announcement's ID is appended as it is.
[[nodiscard]] std::string announcementsDate(std::string_view announcementID);
// The kind comes before the ID: announcement "42" gives "app-shell-announcements-link-42", so the
// link, date and image of one card share no beginning that includes the ID.
[[nodiscard]] std::string announcementsLink(std::string_view announcementID);
[[nodiscard]] std::string announcementsImage(std::string_view announcementID);

// Settings; none of them encodes.
[[nodiscard]] std::string settingsSection(SettingsSection section);
// Takes the raw value as text, not as an enumerator, so nothing here checks that such a preset
// exists.
[[nodiscard]] std::string settingsAccentPreset(std::string_view presetRawValue);

// Task detail; arguments are appended as they are.
[[nodiscard]] std::string taskDetailAssignee(std::string_view userID);
// Extends the `taskDetailAssignee` text of the same user: "u1" gives "task-detail-assignee-u1"
// there and "task-detail-assignee-u1-avatar" here.
[[nodiscard]] std::string taskDetailAssigneeAvatar(std::string_view userID);
// Ends in "-saved-avatar" where the one above ends in "-avatar". A search by the ending "-avatar"
// matches both.
[[nodiscard]] std::string taskDetailSavedAssigneeAvatar(std::string_view userID);
// The row's identifier with "-edit" after it; the row itself comes from the `taskDetailSubtask`
// family, which is why no row builder is declared here.
[[nodiscard]] std::string taskDetailSubtaskEdit(std::string_view subtaskID);
// List "l1" gives "app-shell-task-detail-screen-move-l1".
[[nodiscard]] std::string taskDetailMoveToList(std::string_view listID);
[[nodiscard]] std::string taskDetailCommentRow(std::string_view commentID);
[[nodiscard]] std::string taskDetailAttachmentRow(std::string_view attachmentID);
[[nodiscard]] std::string taskDetailAttachmentRetry(std::string_view attachmentID);
[[nodiscard]] std::string taskDetailAttachmentDismiss(std::string_view attachmentID);
[[nodiscard]] std::string taskDetailAttachmentPreview(std::string_view attachmentID);
// Starts from the viewer's text, not the attachment row's, so the image and the row of one
// attachment have different identifiers.
[[nodiscard]] std::string taskDetailAttachmentViewerImage(std::string_view attachmentID);
// The index is written in decimal as given, with no range check.
[[nodiscard]] std::string taskDetailNoteLink(std::int64_t index);
// Expects the input's base identifier. Passing a text that already ends in "-field" would put
// "-error" after that, which is not what `AppInputIdentifiers::error()` gives.
[[nodiscard]] std::string taskDetailInputError(std::string_view inputIdentifier);
// This and the two below take a complete row identifier, so build the row first:
// `taskDetailDeleteAction(taskDetailCommentRow("c1"))` gives
// "app-shell-task-detail-comment-c1-delete". A bare ID would give only "c1-delete".
[[nodiscard]] std::string taskDetailDeleteAction(std::string_view rowIdentifier);
[[nodiscard]] std::string taskDetailSwipeable(std::string_view rowIdentifier);
// For the subtask row "app-shell-task-detail-subtask-s1" this gives
// "app-shell-task-detail-subtask-s1-completion".
[[nodiscard]] std::string taskDetailCompletion(std::string_view rowIdentifier);

// Workspace members and the profile editor; only the emoji option encodes.
[[nodiscard]] std::string workspaceMemberMenu(std::string_view memberRowIdentifier);
// Takes the member row's whole identifier and puts it after a fixed base, so the result does not
// begin with the row's text.
[[nodiscard]] std::string workspaceMemberRemove(std::string_view memberRowIdentifier);
[[nodiscard]] std::string workspaceProfileEmojiOption(std::string_view emoji);

}  // namespace quorla::ui::AppShellIdentifiers
