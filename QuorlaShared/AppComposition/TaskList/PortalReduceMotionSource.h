// The desktop's reduce-motion setting: its animation switch (`enable-animations` of
// `org.gnome.desktop.interface`) read through the XDG settings portal and followed as it changes.
#pragma once

#include <QObject>

#include "AppComposition/TaskList/ReduceMotionSource.h"

class QDBusConnection;

namespace quorla::desktop_portal {
class PortalSetting;
}

namespace quorla::app_composition {

// Main thread only. Motion is on until the portal answers, and stays on without a bus, a portal
// or the key, or with an answer that is not a truth value.
class PortalReduceMotionSource final : public QObject, public ReduceMotionSource {
    Q_OBJECT

public:
    // Asks the portal on `connection` (the session bus in the application).
    explicit PortalReduceMotionSource(const QDBusConnection& connection, QObject* parent = nullptr);

    [[nodiscard]] bool reducesMotion() const override { return reduces_; }

Q_SIGNALS:
    void reducesMotionChanged();

private:
    void apply();

    desktop_portal::PortalSetting* setting_;
    bool reduces_ = false;
};

}  // namespace quorla::app_composition
