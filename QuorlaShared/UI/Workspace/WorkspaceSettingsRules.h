// The texts and values of the workspace settings screen's rows, and the starts of its host's
// callbacks, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Navigation/RouteValue.h"

namespace quorla::ui {

// Rows are workspaceMemberRow and workspacePendingMemberRow values; `actions` a
// workspaceSettingsActions.
class WorkspaceSettingsRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The name field's commit: `onRename` of `actions` (workspaceSettingsActions), disabled as
    // `renameDisabled` says; a workspaceNameAction.
    Q_INVOKABLE static QVariant nameAction(const QVariant& actions, bool renameDisabled);
    // Starts `onInvite` of `actions` (workspaceSettingsActions).
    Q_INVOKABLE static void invite(const QVariant& actions);
    // The attachment manager's route for the workspace.
    Q_INVOKABLE static quorla::ui::RouteValue attachmentRoute(const QString& workspaceId);

    // {settingsTitle, nameLabel, membersHeading, personalConversionMessage, createInvitation,
    // shareCopyHint, shareCopied, removeMember, profileEdit, removeCancel, pendingMembersHeading,
    // pendingMembersFooter, pendingMembersShare, storageHeading, compressImages, manageAttachments,
    // personalHeading, profileLabel, profileDescription, notifications, personalFooter}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
    // The row's name, "{name} (you)" for the current user's.
    Q_INVOKABLE static QString memberName(const QVariant& row, quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString memberActionsLabel(const QVariant& row,
                                                  quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString removalMessage(const QVariant& row, quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString memberAvatarIdentifier(const QString& memberId);
    // The pending member's name, or the unnamed member's text.
    Q_INVOKABLE static QString pendingMemberName(const QVariant& row,
                                                 quorla::l10n::AppLocale locale);
    // The joining instructions for `workspaceName` (a text, or undefined for none), else for
    // `name`.
    Q_INVOKABLE static QString pendingMembersShareText(quorla::l10n::AppLocale locale,
                                                       const QVariant& workspaceName,
                                                       const QString& name);
};

}  // namespace quorla::ui
