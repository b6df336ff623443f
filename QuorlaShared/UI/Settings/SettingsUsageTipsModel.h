// What the usage tips screen shows: the device's tips in the language shown, each with the file
// its illustration would be read from.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "L10n/Runtime/AppLocale.h"
#include "UI/ViewState/UsageTipsDevice.h"

namespace quorla::ui {

// The screen binds `locale` to the environment's; the device is this desktop's unless a test
// sets another.
class SettingsUsageTipsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // One per tip, in order: {tip (raw value), title, body, illustration (the file's path)}.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)

public:
    // The illustrations lie in `illustrationFolder`; empty: the application's own,
    // share/quorla/usage-tips beside its bin folder.
    explicit SettingsUsageTipsModel(QString illustrationFolder = {}, QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] UsageTipsDevice device() const { return device_; }
    void setDevice(UsageTipsDevice device);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList blocks() const;

Q_SIGNALS:
    void changed();

private:
    QString illustrationFolder_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    UsageTipsDevice device_;
};

}  // namespace quorla::ui
