// The exit section's rows, decisions and alerts for QML, over WorkspaceExitSectionLogic.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Workspace/WorkspaceExitSectionValues.h"

namespace quorla::ui {

class WorkspaceExitSectionRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "leave", "delete" and "progress", as the logic's rows.
    Q_INVOKABLE static QStringList rows(const quorla::ui::WorkspaceLeaveAvailabilityValue& leave,
                                        const quorla::ui::WorkspaceDeleteAvailabilityValue& delete_,
                                        bool exitInProgress);
    // A workspaceExitConfirmation, looked up now.
    Q_INVOKABLE static QVariant leaveDecision(
        const quorla::ui::WorkspaceLeaveAvailabilityValue& leave, quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QVariant deleteDecision(
        const quorla::ui::WorkspaceDeleteAvailabilityValue& delete_,
        quorla::l10n::AppLocale locale);
    // {title, message (undefined for none), buttons: [{label, destructive}], confirms: "leave",
    // "delete" or ""} of `confirmation` (a workspaceExitConfirmation); an empty map for anything
    // else.
    Q_INVOKABLE static QVariantMap alert(const QVariant& confirmation,
                                         const quorla::ui::WorkspaceValue& workspace,
                                         quorla::l10n::AppLocale locale);
    // {leave, delete}: the rows' labels.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
