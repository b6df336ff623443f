#include "AppComposition/TaskList/PortalReduceMotionSource.h"

#include <utility>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace quorla::app_composition {
namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char kInterfaceNamespace[] = "org.gnome.desktop.interface";
constexpr char kAnimationsKey[] = "enable-animations";

// Read answers the value inside one more variant than SettingChanged carries; both are undone.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

}  // namespace

PortalReduceMotionSource::PortalReduceMotionSource(QDBusConnection connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {
    if (!connection_.isConnected()) {
        return;
    }
    connection_.connect(kPortalService, kPortalPath, kSettingsInterface, "SettingChanged", this,
                        SLOT(receiveSettingChanged(QDBusMessage)));
    auto read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, "Read");
    read << QString(kInterfaceNamespace) << QString(kAnimationsKey);
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &PortalReduceMotionSource::receiveRead);
}

void PortalReduceMotionSource::receiveRead(QDBusPendingCallWatcher* watcher) {
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    watcher->deleteLater();
    // No portal, or no such key: motion stays on.
    if (changed_ || reply.isError()) {
        return;
    }
    apply(reply.value().variant());
}

void PortalReduceMotionSource::receiveSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3 || arguments.at(0).toString() != kInterfaceNamespace ||
        arguments.at(1).toString() != kAnimationsKey) {
        return;
    }
    changed_ = true;
    apply(arguments.at(2));
}

void PortalReduceMotionSource::apply(const QVariant& value) {
    const QVariant setting = unwrapped(value);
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
