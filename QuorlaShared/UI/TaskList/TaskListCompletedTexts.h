// The texts of the older completed tasks button and of the reopen-all confirmation, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// From the app-shell catalogue in the locale QML passes; counts pick their plural form.
class TaskListCompletedTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskListCompletedTexts(QObject* parent = nullptr);

    Q_INVOKABLE static QString olderCompletedLabel(quorla::l10n::AppLocale locale);
    // "3 tasks".
    Q_INVOKABLE static QString olderCompletedCount(quorla::l10n::AppLocale locale, qint64 count);
    // "Expanded" or "Collapsed".
    Q_INVOKABLE static QString olderCompletedValue(quorla::l10n::AppLocale locale, bool expanded);
    // "Mark 1 completed task as incomplete?".
    Q_INVOKABLE static QString reopenAllTitle(quorla::l10n::AppLocale locale, qint64 count);
    Q_INVOKABLE static QString reopenAllMessage(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString reopenAllConfirm(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString cancel(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
