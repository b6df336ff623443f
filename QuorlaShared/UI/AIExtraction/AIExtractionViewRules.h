// What the AI extraction's source image views ask of C++: their catalogue texts and the scan
// line's phase.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class AIExtractionViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "addImage", "removeImage", "choosePhoto", "modePhoto" and the dialog's "cancel", from the
    // app-shell catalogue's AI extraction texts.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
    // `scanLinePhase` of a time in seconds since 1970.
    Q_INVOKABLE static double scanLinePhase(double secondsSince1970);
};

}  // namespace quorla::ui
