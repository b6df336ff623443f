// One setting of the desktop's XDG settings portal (org.freedesktop.portal.Settings), read once
// without blocking and followed through the portal's SettingChanged.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QDBusConnection;
class QDBusMessage;
class QDBusPendingCallWatcher;

namespace quorla::desktop_portal {

// Main thread only. The value is invalid until the portal answers, and stays so without a bus, a
// portal or the key.
class PortalSetting final : public QObject {
    Q_OBJECT

public:
    // Asks the portal on `connection` for `key` of `settingsNamespace`.
    PortalSetting(const QDBusConnection& connection, QString settingsNamespace, QString key,
                  QObject* parent = nullptr);

    // The value as the desktop holds it, out of the variants the portal wraps it in.
    [[nodiscard]] const QVariant& value() const { return value_; }

Q_SIGNALS:
    // After each value heard: the read's answer and every change.
    void valueReceived();

private Q_SLOTS:
    // The portal's SettingChanged (namespace, key, value) for any setting.
    void receiveSettingChanged(const QDBusMessage& message);

private:
    void receiveRead(QDBusPendingCallWatcher* watcher);
    void take(const QVariant& value);

    QString namespace_;
    QString key_;
    QVariant value_;
    // A change heard before the read answered wins over that answer.
    bool changed_ = false;
};

}  // namespace quorla::desktop_portal
