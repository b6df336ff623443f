// The catalogue of onboarding, announcements, the settings and workspace sub-screens, the task
// list's advertisement slot and the share extension. The name is the automation vocabulary's.
#pragma once

#include <string_view>

#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui::IOSOnlyIdentifiers {

// Share extension.
inline constexpr std::string_view shareClose = "share-close";
// The share extension's three values start with "share-", while the other literals in this header
// start with "app-shell-", so a search by that prefix does not find them.
inline constexpr std::string_view shareExtract = "share-extract";
inline constexpr std::string_view shareState = "share-state";

// Onboarding and announcements.
inline constexpr std::string_view onboardingScreen = "app-shell-onboarding-screen";
// Each literal has static storage, so its view stays valid for the program's whole run. `inline`
// gives every translation unit the same object, which also lets such a constant serve as a
// reference argument of `identifier_internal::concatenated`.
inline constexpr std::string_view onboardingPages = "app-shell-onboarding-pages";
inline constexpr std::string_view onboardingSharing = "app-shell-onboarding-sharing";
inline constexpr std::string_view onboardingCloud = "app-shell-onboarding-cloud";
inline constexpr std::string_view onboardingReminders = "app-shell-onboarding-reminders";
inline constexpr std::string_view onboardingNext = "app-shell-onboarding-next";
inline constexpr std::string_view onboardingStart = "app-shell-onboarding-start";
inline constexpr std::string_view onboardingLoading = "app-shell-onboarding-loading";
// This value is also the start of the next two, "app-shell-onboarding-login-sheet" and
// "app-shell-onboarding-login-loading". A lookup has to compare the whole text, since a prefix
// test for this one would match those as well.
inline constexpr std::string_view onboardingLogin = "app-shell-onboarding-login";
inline constexpr std::string_view onboardingLoginSheet = "app-shell-onboarding-login-sheet";
inline constexpr std::string_view onboardingLoginLoading = "app-shell-onboarding-login-loading";
// "open-" comes before the subject, so this value does not share the "app-shell-announcements-"
// start of the constants below.
inline constexpr std::string_view openAnnouncements = "app-shell-open-announcements";
inline constexpr std::string_view announcementsUnreadDot = "app-shell-announcements-unread-dot";
inline constexpr std::string_view announcementsScreen = "app-shell-announcements-screen";
inline constexpr std::string_view announcementsState = "app-shell-announcements-state";
inline constexpr std::string_view announcementsDate = "app-shell-announcements-date";
inline constexpr std::string_view announcementsImage = "app-shell-announcements-image";
inline constexpr std::string_view announcementsLink = "app-shell-announcements-link";

// Settings sub-screens and the task list's advertisement slot.
inline constexpr std::string_view openSettingsTheme = "app-shell-open-settings-theme";
inline constexpr std::string_view settingsThemeScreen = "app-shell-settings-theme-screen";
inline constexpr std::string_view settingsThemePreview = "app-shell-settings-theme-preview";
// The wording "settings-task-row-display" is repeated in the opening, screen, preview and reset
// values. They are four separate literals, so a change to it has to be made in each one.
inline constexpr std::string_view openSettingsTaskRowDisplay =
    "app-shell-open-settings-task-row-display";
inline constexpr std::string_view settingsTaskRowDisplayScreen =
    "app-shell-settings-task-row-display-screen";
inline constexpr std::string_view settingsTaskRowDisplayPreview =
    "app-shell-settings-task-row-display-preview";
inline constexpr std::string_view settingsTaskRowDisplayReset =
    "app-shell-settings-task-row-display-reset";
inline constexpr std::string_view openSettingsAdvanced = "app-shell-open-settings-advanced";
inline constexpr std::string_view settingsAdvancedScreen = "app-shell-settings-advanced-screen";
// Neither this value nor the next contains "advanced", so a search for
// "app-shell-settings-advanced-" finds just the screen above.
inline constexpr std::string_view settingsCompletedTaskVisibility =
    "app-shell-settings-completed-task-visibility";
inline constexpr std::string_view settingsWorkspaceDisplayOverride =
    "app-shell-settings-workspace-display-override";
inline constexpr std::string_view openSettingsData = "app-shell-open-settings-data";
inline constexpr std::string_view settingsDataScreen = "app-shell-settings-data-screen";
inline constexpr std::string_view taskListAdvertisement = "app-shell-task-list-advertisement";

// Workspace sub-screens.
inline constexpr std::string_view workspaceSettingsPersonalHeading =
    "app-shell-workspace-settings-personal-heading";
inline constexpr std::string_view workspaceSettingsProfile = "app-shell-workspace-settings-profile";
// This value uses the stem "workspace-settings-", but the screen and its parts below use
// "workspace-notifications-", so changing one stem leaves the other as it was.
inline constexpr std::string_view workspaceSettingsNotifications =
    "app-shell-workspace-settings-notifications";
inline constexpr std::string_view workspaceNotificationsScreen =
    "app-shell-workspace-notifications-screen";
inline constexpr std::string_view workspaceNotificationsEnabled =
    "app-shell-workspace-notifications-enabled";
inline constexpr std::string_view workspaceNotificationsReminder =
    "app-shell-workspace-notifications-reminder";
inline constexpr std::string_view workspaceNotificationsMemberJoined =
    "app-shell-workspace-notifications-member-joined";
inline constexpr std::string_view workspaceNotificationsAssignee =
    "app-shell-workspace-notifications-assignee";
inline constexpr std::string_view workspaceNotificationsComment =
    "app-shell-workspace-notifications-comment";
inline constexpr std::string_view workspaceNotificationsTaskCreated =
    "app-shell-workspace-notifications-task-created";
inline constexpr std::string_view workspaceNotificationsPermissionMessage =
    "app-shell-workspace-notifications-permission-message";
// Here "open-settings" is the tail, so a prefix test for "app-shell-open-settings-" does not match
// this value.
inline constexpr std::string_view workspaceNotificationsOpenSettings =
    "app-shell-workspace-notifications-open-settings";
inline constexpr std::string_view workspaceNotificationsFailed =
    "app-shell-workspace-notifications-failed";
inline constexpr std::string_view workspaceImageCompression =
    "app-shell-workspace-image-compression";
inline constexpr std::string_view workspaceAttachmentManagement =
    "app-shell-workspace-attachment-management";
// The choose and remove values below extend this text, so a prefix test for it matches all three.
inline constexpr std::string_view workspaceBackgroundImage = "app-shell-workspace-background-image";
inline constexpr std::string_view workspaceBackgroundImageChoose =
    "app-shell-workspace-background-image-choose";
inline constexpr std::string_view workspaceBackgroundImageRemove =
    "app-shell-workspace-background-image-remove";
// `Base` is in the constant's name but not in its text, and the text has no trailing "-". Code
// that appends a part has to bring the separator itself.
inline constexpr std::string_view workspaceMemberMenuBase = "app-shell-workspace-member-menu";
inline constexpr std::string_view workspaceMemberRemoveBase = "app-shell-workspace-member-remove";
// The text is taken from `AppShellIdentifiers` rather than repeated, so both names keep one value
// when it changes there. The view copies a pointer and a length, not the characters, and its
// source must be usable in a constant expression.
inline constexpr std::string_view workspaceMemberRemoveConfirm =
    AppShellIdentifiers::workspaceMemberRemoveConfirm;
inline constexpr std::string_view workspaceProfileClose =
    AppShellIdentifiers::workspaceProfileClose;

}  // namespace quorla::ui::IOSOnlyIdentifiers
