// The texts of a task list page for QML: its state views and its completed heading.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// From the app-shell catalogue in the locale QML passes.
class TaskListPageTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskListPageTexts(QObject* parent = nullptr);

    // A state view's title or message by the key the page model names.
    Q_INVOKABLE static QString stateText(quorla::l10n::AppLocale locale, const QString& key);
    // "Try again".
    Q_INVOKABLE static QString retryLabel(quorla::l10n::AppLocale locale);
    // "Contact support".
    Q_INVOKABLE static QString contactLabel(quorla::l10n::AppLocale locale);
    // "Completed".
    Q_INVOKABLE static QString completedHeading(quorla::l10n::AppLocale locale);
    // "Mark all incomplete".
    Q_INVOKABLE static QString reopenAllLabel(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
