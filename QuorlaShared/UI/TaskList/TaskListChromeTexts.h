// The texts of the task list's toolbar, workspace menu, tab strip and announcement balloon, for
// QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// From the app-shell catalogue (the workspace settings entry from the workspace sharing one) in
// the locale QML passes.
class TaskListChromeTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Switch workspace": the menu's title without a selected workspace, and always its hint.
    Q_INVOKABLE static QString workspaceMenuLabel(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString workspaceSettings(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString newWorkspace(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString search(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString settings(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString today(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString lists(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString newAnnouncement(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
