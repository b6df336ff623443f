#include "UI/Environment/PortalColorSchemeSource.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

namespace quorla::ui {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

// `Read` answers the value wrapped in one variant more than `SettingChanged` carries it.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        return unwrapped(inner.variant());
    }
    return value;
}

}  // namespace

PortalColorSchemeSource::PortalColorSchemeSource(QObject* parent)
    : SystemColorSchemeSource(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       kSettingsInterface, QStringLiteral("Read"));
    read << kAppearanceGroup << kColorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &PortalColorSchemeSource::readAnswered);
}

// Owned by the application, so its bus connection goes before the application does.
PortalColorSchemeSource& PortalColorSchemeSource::shared() {
    static auto* source = new PortalColorSchemeSource(QCoreApplication::instance());
    return *source;
}

void PortalColorSchemeSource::settingChanged(const QString& group, const QString& key,
                                             const QDBusVariant& value) {
    if (group == kAppearanceGroup && key == kColorSchemeKey) {
        setValue(value.variant());
    }
}

void PortalColorSchemeSource::readAnswered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (!reply.isError()) {
        setValue(reply.value().variant());
    }
}

void PortalColorSchemeSource::setValue(const QVariant& value) {
    bool isNumber = false;
    const uint number = unwrapped(value).toUInt(&isNumber);
    std::optional<design_tokens::ThemeColorScheme> scheme;
    if (isNumber && number == 1) {
        scheme = design_tokens::ThemeColorScheme::dark;
    } else if (isNumber && number == 2) {
        scheme = design_tokens::ThemeColorScheme::light;
    }
    if (scheme != colorScheme_) {
        colorScheme_ = scheme;
        Q_EMIT colorSchemeChanged();
    }
}

}  // namespace quorla::ui
