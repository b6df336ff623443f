// The account screen's fixed catalogue texts, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class AuthTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Later".
    Q_INVOKABLE QString continueLabel(quorla::l10n::AppLocale locale) const;
    // The switch alert: "Switch accounts?", its message, "Keep anonymous data" and
    // "Discard and switch".
    Q_INVOKABLE QString switchTitle(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString switchMessage(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString switchCancelLabel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString switchConfirmLabel(quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
