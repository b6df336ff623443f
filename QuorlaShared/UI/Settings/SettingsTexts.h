// The catalogue texts of the settings' own small views, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class SettingsTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "settings.pending", the message of a screen still to come.
    Q_INVOKABLE static QString pending(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
