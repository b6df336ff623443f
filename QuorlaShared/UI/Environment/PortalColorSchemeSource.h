// The desktop's colour scheme from the XDG settings portal.
#pragma once

#include <optional>

#include "UI/Environment/SystemColorSchemeSource.h"

class QDBusConnection;

namespace quorla::desktop_portal {
class PortalSetting;
}

namespace quorla::ui {

// Reads "org.freedesktop.appearance" "color-scheme" once without blocking (1 dark, 2 light) and
// follows the portal's `SettingChanged`; any other value, no bus or no portal reads as none.
class PortalColorSchemeSource final : public SystemColorSchemeSource {
    Q_OBJECT

public:
    // Asks the portal on `connection`.
    explicit PortalColorSchemeSource(const QDBusConnection& connection, QObject* parent = nullptr);

    // The process's one over the session bus, for scopes that were given none; needs the
    // application object.
    [[nodiscard]] static PortalColorSchemeSource& shared();

    [[nodiscard]] std::optional<design_tokens::ThemeColorScheme> colorScheme() const override {
        return colorScheme_;
    }

private:
    void apply();

    desktop_portal::PortalSetting* setting_;
    std::optional<design_tokens::ThemeColorScheme> colorScheme_;
};

}  // namespace quorla::ui
