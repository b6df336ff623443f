/*
 * Subscribes to the portal's changes, then sends one asynchronous Read, and passes whatever
 * arrives through take, which unwraps, stores and announces it. The two answers can race, and
 * changed_ settles it: once a matching change has been heard, the read's answer is dropped.
 */
#include "DesktopPortal/PortalSetting.h"

#include <utility>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace quorla::desktop_portal {
namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";

// Read answers the value inside one more variant than SettingChanged carries, and a variant may
// arrive still marshalled; all of it is undone.
QVariant unwrapped(QVariant value) {
    // Peels one layer per pass until a plain value is left; a variant within a variant holding 1
    // takes two passes.
    while (true) {
        if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
            value = qvariant_cast<QDBusVariant>(value).variant();
        } else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            QDBusVariant inner;
            qvariant_cast<QDBusArgument>(value) >> inner;
            value = inner.variant();
        } else {
            return value;
        }
    }
}

}  // namespace

PortalSetting::PortalSetting(const QDBusConnection& connection, QString settingsNamespace,
                             QString key, QObject* parent)
    : QObject(parent), namespace_(std::move(settingsNamespace)), key_(std::move(key)) {
    // Without a bus nothing is sent, so the value stays invalid and valueReceived is not emitted.
    if (!connection.isConnected()) {
        return;
    }
    QDBusConnection bus = connection;
    // Subscribed before the read is sent, so a change that happens in between is not missed. The
    // slot is looked up by this text at run time, so renaming it means changing the text as well.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, "SettingChanged", this,
                SLOT(receiveSettingChanged(QDBusMessage)));
    auto read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, "Read");
    read << namespace_ << key_;
    // Owned by this object, so an answer after its destruction reaches nobody.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalSetting::receiveRead);
}

void PortalSetting::receiveRead(QDBusPendingCallWatcher* watcher) {
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    watcher->deleteLater();
    // No portal, or no such key: the value stays unknown.
    if (changed_ || reply.isError()) {
        return;
    }
    take(reply.value().variant());
}

void PortalSetting::receiveSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // Size is tested first, as at() needs a valid index.
    if (arguments.size() != 3 || arguments.at(0).toString() != namespace_ ||
        arguments.at(1).toString() != key_) {
        return;
    }
    // Set before take, whose signal may run other code.
    changed_ = true;
    take(arguments.at(2));
}

void PortalSetting::take(const QVariant& value) {
    value_ = unwrapped(value);
    Q_EMIT valueReceived();
}

}  // namespace quorla::desktop_portal
