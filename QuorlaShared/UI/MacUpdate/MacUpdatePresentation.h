// The texts and identifiers of the update sheet and the settings' update section, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class MacUpdatePresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {sheet, title, message, size, informationOnly, progressBar, progressIndicator, failure,
    // cancel, later, install, close, check}.
    Q_PROPERTY(QVariantMap identifiers READ identifiers CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantMap identifiers();

    // Every fixed text of the "macUpdate." keys, by the key's last part.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
    // "Version <version> is available".
    Q_INVOKABLE static QString available(const QString& version, quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
