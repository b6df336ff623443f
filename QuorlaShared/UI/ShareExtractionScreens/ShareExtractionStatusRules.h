// What the share tool's status screen asks of C++: its title when the host gives none.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class ShareExtractionStatusRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "aiExtraction.title".
    Q_INVOKABLE static QString defaultTitle(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
