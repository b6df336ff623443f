// What the share mode picker asks of C++: its title and its two segments.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// The modes are app_logic::ShareTaskMode's raw values ("task", "ai").
class ShareModePickerRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "shareTask.title".
    Q_INVOKABLE static QString title(quorla::l10n::AppLocale locale);
    // {value, text, identifier}: the task mode ("shareTask.title", "share-mode-task"), then the AI
    // mode ("aiExtraction.title", "share-mode-ai").
    Q_INVOKABLE static QVariantList options(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
