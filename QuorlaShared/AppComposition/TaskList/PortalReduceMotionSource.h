// The desktop's reduce-motion setting: its animation switch (`enable-animations` of
// `org.gnome.desktop.interface`) read through the XDG settings portal and followed as it changes.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include "AppComposition/TaskList/ReduceMotionSource.h"

class QDBusPendingCallWatcher;

namespace quorla::app_composition {

// Main thread only. Motion is on until the portal answers, and stays on without a bus, a portal
// or the key, or with an answer that is not a truth value.
class PortalReduceMotionSource final : public QObject, public ReduceMotionSource {
    Q_OBJECT

public:
    // Asks the portal on `connection` (the session bus in the application).
    explicit PortalReduceMotionSource(QDBusConnection connection, QObject* parent = nullptr);

    [[nodiscard]] bool reducesMotion() const override { return reduces_; }

Q_SIGNALS:
    void reducesMotionChanged();

public Q_SLOTS:
    // The portal's SettingChanged signal (namespace, key, value).
    void receiveSettingChanged(const QDBusMessage& message);

private:
    void receiveRead(QDBusPendingCallWatcher* watcher);
    void apply(const QVariant& value);

    QDBusConnection connection_;
    bool reduces_ = false;
    // A change heard before the first read answered wins over that answer.
    bool changed_ = false;
};

}  // namespace quorla::app_composition
