/*
 * Builds one analytics context value from the client metadata and the account, user and locale
 * values passed in. It keeps no state, so each call reflects only its arguments.
 */
#include "Quorla/QuorlaApp/LaunchAnalyticsContext.h"

namespace quorla::app {

app_logic::ProductAnalyticsContext launchAnalyticsContext(const app_logic::ClientMetadata& metadata,
                                                          std::optional<std::string> workspaceID,
                                                          std::optional<std::string> userID,
                                                          l10n::AppLocale locale) {
    // The application version fills two fields, `appVersion` and `runtimeVersion`. A platform of
    // "linux" becomes `ios`, since only "macos" is told apart.
    return {.appVersion = metadata.appVersion(),
            .buildVersion = metadata.buildNumber(),
            .firebaseUserID = std::move(userID),
            .installationID = metadata.installationId(),
            .locale = std::string(domain::toRawValue(locale)),
            .platform = metadata.platform() == "macos" ? app_logic::ProductAnalyticsPlatform::macos
                                                       : app_logic::ProductAnalyticsPlatform::ios,
            .runtimeVersion = metadata.appVersion(),
            .workspaceID = std::move(workspaceID)};
}

}  // namespace quorla::app
