// The desktop's colour scheme from the XDG settings portal.
#pragma once

#include <optional>

#include "UI/Environment/SystemColorSchemeSource.h"

class QDBusPendingCallWatcher;
class QDBusVariant;
class QString;

namespace quorla::ui {

// Reads "org.freedesktop.appearance" "color-scheme" once without blocking (1 dark, 2 light) and
// follows the portal's `SettingChanged`; any other value, no session bus or no portal reads as
// none.
class PortalColorSchemeSource final : public SystemColorSchemeSource {
    Q_OBJECT

public:
    explicit PortalColorSchemeSource(QObject* parent = nullptr);

    // The process's one, for scopes that were given none; needs the application object.
    [[nodiscard]] static PortalColorSchemeSource& shared();

    [[nodiscard]] std::optional<design_tokens::ThemeColorScheme> colorScheme() const override {
        return colorScheme_;
    }

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readAnswered(QDBusPendingCallWatcher* watcher);
    void setValue(const QVariant& value);

    std::optional<design_tokens::ThemeColorScheme> colorScheme_;
};

}  // namespace quorla::ui
