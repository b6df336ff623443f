// The texts of a row's menu dialog, the delete alert and the batch selection bar, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// From the app-shell catalogue in the locale QML passes; the count picks its plural form.
class TaskListMenuTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskListMenuTexts(QObject* parent = nullptr);

    Q_INVOKABLE static QString menuCancel(quorla::l10n::AppLocale locale);
    // "Delete this task?", "This can’t be undone.", "Cancel" and "Delete".
    Q_INVOKABLE static QString deleteTitle(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString deleteMessage(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString deleteCancel(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString deleteConfirm(quorla::l10n::AppLocale locale);
    // "2 selected".
    Q_INVOKABLE static QString selectionCount(quorla::l10n::AppLocale locale, qint64 count);
    Q_INVOKABLE static QString selectionAssignees(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString selectionEnd(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
