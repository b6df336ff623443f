/*
 * Supplies the workspace settings screen with its texts, labels and identifiers, and with the
 * values that have to be built in C++, such as the rename action and the attachment route. Rows
 * and callbacks arrive as QVariant and are unpacked by type. A variant that cannot be converted
 * unpacks to a default value and does not fail, so a wrong argument shows up only as a default
 * result unless the function checks for it first.
 */
#include "UI/Workspace/WorkspaceSettingsRules.h"

#include <string>

#include "AppLogic/Navigation/Route.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/Workspace/WorkspaceNameAction.h"
#include "UI/Workspace/WorkspaceSettingsActions.h"

namespace quorla::ui {

namespace {

QString workspaceSettingsText(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

// Only the rename callback is taken from the actions. If the variant holds no actions, that
// callback is an empty std::function, and the action is still built around it.
QVariant WorkspaceSettingsRules::nameAction(const QVariant& actions, bool renameDisabled) {
    return QVariant::fromValue(
        WorkspaceNameAction(renameDisabled, actions.value<WorkspaceSettingsActions>().onRename));
}

void WorkspaceSettingsRules::invite(const QVariant& actions) {
    // The unpacked actions are a temporary that dies at the end of this statement. That is
    // harmless because `startInvite` copies the callback into the task it spawns. The call returns
    // without waiting for the invitation, and an empty callback starts nothing.
    actions.value<WorkspaceSettingsActions>().startInvite();
}

RouteValue WorkspaceSettingsRules::attachmentRoute(const QString& workspaceId) {
    return RouteValue(app_logic::AttachmentManagementRoute{workspaceId.toStdString()});
}

QVariantMap WorkspaceSettingsRules::texts(l10n::AppLocale locale) {
    namespace sharing = l10n::WorkspaceSharing;
    namespace attachments = l10n::AppShell::AttachmentManagement;
    // Some entries are borrowed from other screens: "removeCancel" is the cancel label of task
    // deletion, and "storageHeading" and "manageAttachments" come from attachment management.
    // Rewording those catalogs changes this screen too. QML looks the texts up by these keys, and
    // an unknown key gives undefined.
    return {
        {QStringLiteral("settingsTitle"), workspaceSettingsText(sharing::settingsTitle(locale))},
        {QStringLiteral("nameLabel"), workspaceSettingsText(sharing::nameLabel(locale))},
        {QStringLiteral("membersHeading"), workspaceSettingsText(sharing::membersHeading(locale))},
        {QStringLiteral("personalConversionMessage"),
         workspaceSettingsText(sharing::personalConversionMessage(locale))},
        {QStringLiteral("createInvitation"),
         workspaceSettingsText(sharing::createInvitationLabel(locale))},
        {QStringLiteral("shareCopyHint"),
         workspaceSettingsText(sharing::invitationShareCopyHint(locale))},
        {QStringLiteral("shareCopied"),
         workspaceSettingsText(sharing::invitationShareCopied(locale))},
        {QStringLiteral("removeMember"), workspaceSettingsText(sharing::removeMemberLabel(locale))},
        {QStringLiteral("profileEdit"), workspaceSettingsText(sharing::profileEditLabel(locale))},
        {QStringLiteral("removeCancel"),
         workspaceSettingsText(l10n::AppShell::TaskDetail::deleteCancelLabel(locale))},
        {QStringLiteral("pendingMembersHeading"),
         workspaceSettingsText(sharing::pendingMembersHeading(locale))},
        {QStringLiteral("pendingMembersFooter"),
         workspaceSettingsText(sharing::pendingMembersFooter(locale))},
        {QStringLiteral("pendingMembersShare"),
         workspaceSettingsText(sharing::pendingMembersShareLabel(locale))},
        {QStringLiteral("storageHeading"),
         workspaceSettingsText(attachments::storageHeading(locale))},
        {QStringLiteral("compressImages"),
         workspaceSettingsText(sharing::compressAttachmentImagesLabel(locale))},
        {QStringLiteral("manageAttachments"), workspaceSettingsText(attachments::title(locale))},
        {QStringLiteral("personalHeading"),
         workspaceSettingsText(sharing::personalSettingsHeading(locale))},
        {QStringLiteral("profileLabel"), workspaceSettingsText(sharing::profileLabel(locale))},
        {QStringLiteral("profileDescription"),
         workspaceSettingsText(sharing::profileDescription(locale))},
        {QStringLiteral("notifications"),
         workspaceSettingsText(l10n::WorkspaceNotifications::title(locale))},
        {QStringLiteral("personalFooter"),
         workspaceSettingsText(sharing::personalSettingsFooter(locale))},
    };
}

// The current user's name goes through a catalog text of its own, while other members appear under
// their plain display name.
QString WorkspaceSettingsRules::memberName(const QVariant& row, l10n::AppLocale locale) {
    const auto member = row.value<WorkspaceMemberRow>();
    return member.isCurrentUser()
               ? workspaceSettingsText(
                     l10n::WorkspaceSharing::currentMemberLabel(locale, member.displayName()))
               : workspaceSettingsText(member.displayName());
}

// Uses the plain display name even for the current user, without the wording that `memberName`
// adds.
QString WorkspaceSettingsRules::memberActionsLabel(const QVariant& row, l10n::AppLocale locale) {
    return workspaceSettingsText(l10n::WorkspaceSharing::memberActionsLabel(
        locale, row.value<WorkspaceMemberRow>().displayName()));
}

QString WorkspaceSettingsRules::removalMessage(const QVariant& row, l10n::AppLocale locale) {
    // Without this check a missing row would unpack to a default member, and the confirmation
    // would ask about somebody who is not in the list. An empty string is returned instead.
    if (!row.canConvert<WorkspaceMemberRow>()) {
        return {};
    }
    return workspaceSettingsText(l10n::WorkspaceSharing::removeMemberConfirmation(
        locale, row.value<WorkspaceMemberRow>().displayName()));
}

QString WorkspaceSettingsRules::memberAvatarIdentifier(const QString& memberId) {
    // For the member "m1" the result is the members identifier followed by "-m1-avatar". The size
    // is passed along with the data, so the constant need not end in a null character.
    return QString::fromUtf8(
               AppShellIdentifiers::workspaceSettingsMembers.data(),
               static_cast<qsizetype>(AppShellIdentifiers::workspaceSettingsMembers.size())) +
           QLatin1Char('-') + memberId + QStringLiteral("-avatar");
}

QString WorkspaceSettingsRules::pendingMemberName(const QVariant& row, l10n::AppLocale locale) {
    // Kept in a named local because `name` may refer into it; the row must live until the text is
    // built.
    const auto pending = row.value<WorkspacePendingMemberRow>();
    const auto& name = pending.displayName();
    // Presence alone is tested: a name that is present but empty is shown as it is, and only an
    // absent one gets the unnamed text.
    return name ? workspaceSettingsText(*name)
                : workspaceSettingsText(l10n::LegacyMigration::unnamedMember(locale));
}

QString WorkspaceSettingsRules::pendingMembersShareText(l10n::AppLocale locale,
                                                        const QVariant& workspaceName,
                                                        const QString& name) {
    // Undefined from QML arrives as an invalid variant and null as a null one, and both fall back
    // to `name`. With undefined and the name "Home", the text is built with "Home". An empty
    // string counts as given and is used as it stands.
    const bool given = workspaceName.isValid() && !workspaceName.isNull();
    const QString used = given ? workspaceName.toString() : name;
    return workspaceSettingsText(
        l10n::WorkspaceSharing::pendingMembersShareText(locale, used.toStdString()));
}

}  // namespace quorla::ui
