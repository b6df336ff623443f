// The names the editors' compound controls give their parts, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class EditorControlTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "taskDetail.timeHourAccessibilityLabel", "taskDetail.timeMinuteAccessibilityLabel": the
    // time row's label with the part.
    Q_INVOKABLE QString hourName(quorla::l10n::AppLocale locale, const QString& label) const;
    Q_INVOKABLE QString minuteName(quorla::l10n::AppLocale locale, const QString& label) const;
    // "taskDetail.stepperDecreaseAccessibilityLabel",
    // "taskDetail.stepperIncreaseAccessibilityLabel".
    Q_INVOKABLE QString decreaseName(quorla::l10n::AppLocale locale, const QString& title) const;
    Q_INVOKABLE QString increaseName(quorla::l10n::AppLocale locale, const QString& title) const;
};

}  // namespace quorla::ui
