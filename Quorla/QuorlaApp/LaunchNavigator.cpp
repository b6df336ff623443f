/*
 * Reads the runtime configuration without letting a failure escape, and applies it to the
 * navigator. The optional result of the first step feeds the second, so the navigator is set up
 * even when no configuration could be read.
 */
#include "Quorla/QuorlaApp/LaunchNavigator.h"

#include <utility>

#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {

std::optional<app_logic::RuntimeConfig> launchRuntimeConfig(
    const app_logic::RuntimeConfigEnvironment& environment) {
    try {
        return app_logic::RuntimeConfig::fromBundle(environment);
    } catch (...) {
        return std::nullopt;
    }
}

void configureLaunchNavigator(ui::AppNavigator& navigator,
                              const std::optional<app_logic::RuntimeConfig>& configuration,
                              std::string bundleIdentifier,
                              app_composition::InvitationLinkStore& links) {
    // The configured origin is itself optional, so none is set either without a configuration or
    // when the configuration lacks one.
    navigator.setLegacyMigrationUniversalLinkOrigin(
        configuration ? configuration->legacyMigrationUniversalLinkOrigin : std::nullopt);
    navigator.setInvitationWebOrigin(
        configuration ? std::optional(configuration->invitationWebOrigin) : std::nullopt);
    navigator.setBundleIdentifier(std::move(bundleIdentifier));
    // The callback keeps a reference to `links`, not a share in its ownership.
    navigator.setOnInvitationLink([&links](const app_logic::InvitationLinkResolution& resolution) {
        links.receive(resolution);
    });
}

}  // namespace quorla::app
