// The support catalogue's shared texts, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class SupportTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "support.dismissLabel".
    Q_INVOKABLE QString dismissLabel(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
