// The texts of the task detail screen's header menu and confirmation dialogs, for QML.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class TaskDetailDialogTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskDetailDialogTexts(QObject* parent = nullptr);

    // more, delete; and the task's and an attachment's dialog: deleteTitle, deleteMessage,
    // deleteCancel, deleteConfirm, attachmentTitle, attachmentMessage, attachmentCancel,
    // attachmentConfirm.
    Q_INVOKABLE QVariantMap texts(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
