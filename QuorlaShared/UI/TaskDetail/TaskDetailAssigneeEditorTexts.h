// The texts of the task detail's assignee editor, for QML.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class TaskDetailAssigneeEditorTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskDetailAssigneeEditorTexts(QObject* parent = nullptr);

    // The caption under a current member's name.
    Q_INVOKABLE QString currentLabel(quorla::l10n::AppLocale locale) const;
    // The invite row's label.
    Q_INVOKABLE QString inviteLabel(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
