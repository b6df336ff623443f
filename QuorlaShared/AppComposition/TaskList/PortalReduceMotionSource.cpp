/*
 * Turns the desktop's animation switch into its opposite, a reduce-motion flag. Each value
 * received from the portal setting runs apply, which signals when the flag really changes.
 */
#include "AppComposition/TaskList/PortalReduceMotionSource.h"

#include <QDBusConnection>

#include "DesktopPortal/PortalSetting.h"

namespace quorla::app_composition {

PortalReduceMotionSource::PortalReduceMotionSource(const QDBusConnection& connection,
                                                   QObject* parent)
    : QObject(parent),
      setting_(new desktop_portal::PortalSetting(connection, "org.gnome.desktop.interface",
                                                 "enable-animations", this)) {
    connect(setting_, &desktop_portal::PortalSetting::valueReceived, this,
            &PortalReduceMotionSource::apply);
}

void PortalReduceMotionSource::apply() {
    const QVariant& setting = setting_->value();
    // The type is compared exactly because toBool would also convert numbers and strings. A value
    // of another type keeps the last flag.
    if (setting.metaType() != QMetaType::fromType<bool>()) {
        return;
    }
    const bool reduces = !setting.toBool();
    if (reduces != reduces_) {
        reduces_ = reduces;
        Q_EMIT reducesMotionChanged();
    }
}

}  // namespace quorla::app_composition
