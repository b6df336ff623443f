/*
 * Wraps the route structs of the app logic in values that QML can hold and push. The functions are
 * static and keep no state, so each call makes a fresh route; all but `support` take no input and
 * cannot be refused.
 */
#include "UI/Settings/SettingsRoutes.h"

#include <optional>

#include "AppLogic/Navigation/Route.h"
#include "Domain/Core/RawValue.h"

namespace quorla::ui {

RouteValue SettingsRoutes::announcements() {
    return RouteValue(app_logic::AnnouncementsRoute{});
}

RouteValue SettingsRoutes::auth() {
    return RouteValue(app_logic::AuthRoute{});
}

RouteValue SettingsRoutes::usageTips() {
    return RouteValue(app_logic::SettingsUsageTipsRoute{});
}

RouteValue SettingsRoutes::workspaceSettings() {
    return RouteValue(app_logic::WorkspaceSettingsRoute{});
}

RouteValue SettingsRoutes::data() {
    return RouteValue(app_logic::SettingsDataRoute{});
}

RouteValue SettingsRoutes::theme() {
    return RouteValue(app_logic::SettingsThemeRoute{});
}

RouteValue SettingsRoutes::font() {
    return RouteValue(app_logic::SettingsFontRoute{});
}

RouteValue SettingsRoutes::taskRowDisplay() {
    return RouteValue(app_logic::SettingsTaskRowDisplayRoute{});
}

RouteValue SettingsRoutes::advanced() {
    return RouteValue(app_logic::SettingsAdvancedRoute{});
}

// Returns a QVariant rather than a RouteValue because the text may name no kind. In that case the
// result is an invalid QVariant, so a caller has to check it before pushing.
QVariant SettingsRoutes::support(const QString& kind) {
    const std::optional<app_logic::SupportRequestKind> parsed =
        domain::fromRawValue<app_logic::SupportRequestKind>(kind.toStdString());
    if (!parsed) {
        return {};
    }
    return QVariant::fromValue(
        RouteValue(app_logic::SupportRoute{.source = app_logic::RouteSupportSource::settings,
                                           .kind = *parsed,
                                           .contextReference = std::nullopt}));
}

}  // namespace quorla::ui
