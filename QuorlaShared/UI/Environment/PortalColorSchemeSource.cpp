/*
 * Turns the portal's numeric answer into an optional colour scheme and tells listeners when it
 * changes. Each value the setting receives runs through `apply`, which replaces the cached scheme
 * that `colorScheme()` returns.
 */
#include "UI/Environment/PortalColorSchemeSource.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include "DesktopPortal/PortalSetting.h"

namespace quorla::ui {

PortalColorSchemeSource::PortalColorSchemeSource(const QDBusConnection& connection, QObject* parent)
    : SystemColorSchemeSource(parent),
      setting_(new desktop_portal::PortalSetting(connection, "org.freedesktop.appearance",
                                                 "color-scheme", this)) {
    connect(setting_, &desktop_portal::PortalSetting::valueReceived, this,
            &PortalColorSchemeSource::apply);
}

// Owned by the application, so its bus connection goes before the application does.
PortalColorSchemeSource& PortalColorSchemeSource::shared() {
    // A static pointer, not a static object: the parent application deletes it, and a static
    // object would be destroyed again at exit.
    static auto* source =
        new PortalColorSchemeSource(QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *source;
}

void PortalColorSchemeSource::apply() {
    bool isNumber = false;
    const uint number = setting_->value().toUInt(&isNumber);
    // Starts empty, so a 0 or a non-number after dark clears the scheme.
    std::optional<design_tokens::ThemeColorScheme> scheme;
    if (isNumber && number == 1) {
        scheme = design_tokens::ThemeColorScheme::dark;
    } else if (isNumber && number == 2) {
        scheme = design_tokens::ThemeColorScheme::light;
    }
    // Stored before the signal, so a slot that calls `colorScheme()` sees the new value.
    if (scheme != colorScheme_) {
        colorScheme_ = scheme;
        Q_EMIT colorSchemeChanged();
    }
}

}  // namespace quorla::ui
