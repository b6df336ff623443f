// The texts of the task detail's editor sheet, for QML.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class TaskDetailEditorSheetTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskDetailEditorSheetTexts(QObject* parent = nullptr);

    Q_INVOKABLE QString doneLabel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString cancelLabel(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
