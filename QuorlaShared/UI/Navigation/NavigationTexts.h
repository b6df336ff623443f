// The catalogue texts of the navigation's own controls, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class NavigationTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "route.backLabel".
    Q_INVOKABLE QString backLabel(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
