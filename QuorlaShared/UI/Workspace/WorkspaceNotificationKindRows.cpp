/*
 * Decides which notification kinds a workspace offers and pairs each with its localized texts and
 * a fixed identifier. The kind list is worked out first and then mapped one to one, so rows and
 * kinds have the same length and order. Nothing is cached, and a new locale needs a new call.
 */
#include "UI/Workspace/WorkspaceNotificationKindRows.h"

#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalog.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"

namespace quorla::ui {

namespace {

WorkspaceNotificationKindRow notificationKindRow(app_logic::WorkspaceNotificationKind kind,
                                                 l10n::AppLocale locale) {
    namespace texts = l10n::WorkspaceNotifications;
    namespace ids = IOSOnlyIdentifiers;
    using Kind = app_logic::WorkspaceNotificationKind;
    // Has no default branch, so a compiler that checks enum switches can point out a kind added
    // without a case.
    switch (kind) {
        case Kind::taskCreated:
            return {kind, texts::taskCreatedLabel(locale), texts::taskCreatedDescription(locale),
                    ids::workspaceNotificationsTaskCreated};
        case Kind::assignee:
            return {kind, texts::assigneeLabel(locale), texts::assigneeDescription(locale),
                    ids::workspaceNotificationsAssignee};
        case Kind::comment:
            return {kind, texts::commentLabel(locale), texts::commentDescription(locale),
                    ids::workspaceNotificationsComment};
        case Kind::memberJoined:
            return {kind, texts::memberJoinedLabel(locale), texts::memberJoinedDescription(locale),
                    ids::workspaceNotificationsMemberJoined};
        // Leaves the switch for the return below, which gives the function a value on every path.
        // A value matching no case would also come out as the reminder row, with `kind` set to
        // reminder and not to what was passed.
        case Kind::reminder:
            break;
    }
    return {Kind::reminder, texts::reminderLabel(locale), texts::reminderDescription(locale),
            ids::workspaceNotificationsReminder};
}

}  // namespace

std::vector<app_logic::WorkspaceNotificationKind> shownWorkspaceNotificationKinds(bool personal) {
    if (personal) {
        return {app_logic::WorkspaceNotificationKind::reminder};
    }
    // The braces hold two iterators, not two kinds, so this picks the vector's range constructor
    // and copies the whole list.
    return {app_logic::kAllWorkspaceNotificationKinds.begin(),
            app_logic::kAllWorkspaceNotificationKinds.end()};
}

std::vector<WorkspaceNotificationKindRow> workspaceNotificationKindRows(bool personal,
                                                                        l10n::AppLocale locale) {
    std::vector<WorkspaceNotificationKindRow> rows;
    for (const app_logic::WorkspaceNotificationKind kind :
         shownWorkspaceNotificationKinds(personal)) {
        rows.push_back(notificationKindRow(kind, locale));
    }
    return rows;
}

}  // namespace quorla::ui
