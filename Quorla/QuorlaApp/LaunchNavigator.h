// The navigator as the application sets it up before the environment exists: which links it takes
// for invitations and legacy migrations, and where invitation links go.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Config/RuntimeConfig.h"

namespace quorla::app_composition {
class InvitationLinkStore;
}

namespace quorla::ui {
class AppNavigator;
}

namespace quorla::app {

// The runtime configuration the launch reads for the navigator; none when it does not read (the
// environment reads it again and fails the start then).
[[nodiscard]] std::optional<app_logic::RuntimeConfig> launchRuntimeConfig(
    const app_logic::RuntimeConfigEnvironment& environment);

// Gives `navigator` the configuration's legacy-migration and invitation origins (none without a
// configuration), `bundleIdentifier` as the links' other scheme, and hands every invitation link it
// resolves to `links`, which must outlive it.
void configureLaunchNavigator(ui::AppNavigator& navigator,
                              const std::optional<app_logic::RuntimeConfig>& configuration,
                              std::string bundleIdentifier,
                              app_composition::InvitationLinkStore& links);

}  // namespace quorla::app
