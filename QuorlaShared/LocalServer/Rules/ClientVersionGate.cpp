#include "LocalServer/Rules/ClientVersionGate.h"

#include "AppLogic/Config/AppSemanticVersion.h"

namespace quorla::local_server {

bool isBelowMinimumVersion(const app_logic::ClientMetadata& metadata,
                           const LocalServerSettings& settings) {
    if (!settings.clientUpdatePolicy) {
        return false;
    }
    const auto minimum =
        app_logic::AppSemanticVersion::parse(settings.clientUpdatePolicy->minimumAppVersion);
    const auto running = app_logic::AppSemanticVersion::parse(metadata.appVersion());
    // The metadata check let only valid versions through, and the settings were checked at start.
    return minimum && running && running->compare(*minimum) < 0;
}

}  // namespace quorla::local_server
