// The catalogue texts of the start-up screen and the client update gate, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Startup/BootstrapScreenCopy.h"

namespace quorla::ui {

class BootstrapTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The state view's variant of a copy: "loading", "offline", "error" or "updateRequired".
    Q_INVOKABLE QString variant(quorla::ui::BootstrapScreenCopy copy) const;
    // "bootstrap.title" and "bootstrap.message" for loading, else the copy's own
    // "bootstrap.<offline|error|update>.title" and ".message".
    Q_INVOKABLE QString title(quorla::ui::BootstrapScreenCopy copy,
                              quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString message(quorla::ui::BootstrapScreenCopy copy,
                                quorla::l10n::AppLocale locale) const;
};

}  // namespace quorla::ui
