// Where the runtime configuration file (runtime-config.json, the application's server and web
// origins) is looked for, and its reading.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Config/RuntimeConfig.h"

namespace quorla::app_logic {

// What decides the places: environment values as found (absent when unset) and the installed file.
struct RuntimeConfigEnvironment {
    std::optional<std::string> runtimeConfigFile{};  // $QUORLA_RUNTIME_CONFIG
    std::optional<std::string> xdgConfigHome{};      // $XDG_CONFIG_HOME
    std::optional<std::string> home{};               // $HOME
    // <prefix>/share/quorla/runtime-config.json of this build.
    std::filesystem::path installedConfigFile{};
    // The local run's folder while it stands in for the user's configuration (LocalRunConfig.h).
    std::optional<std::filesystem::path> localRunFolder{};

    // This process's environment and build.
    [[nodiscard]] static RuntimeConfigEnvironment current();
};

// The places in the order they are tried, as configFilePlaces orders them: a non-empty
// $QUORLA_RUNTIME_CONFIG alone, else "<config home>/quorla/runtime-config.json", then the
// installed file, then the local run's "runtime-config.json".
[[nodiscard]] std::vector<std::filesystem::path> runtimeConfigPlaces(
    const RuntimeConfigEnvironment& environment);

// The values of the first place holding a file, under the keys "QuorlaServerBaseURL",
// "QuorlaPublicAssetsBaseURL", "QuorlaAttachmentDeliveryBaseURL",
// "QuorlaLegacyMigrationUniversalLinkOrigin" and "QuorlaInvitationWebOrigin": a member that is
// no string is absent, other members are ignored, nothing is trimmed. No file at any place gives
// every value absent. Throws RuntimeConfigFileError (unreadable: the file cannot be read or holds
// more than 64 KiB; malformed: it is no JSON object); the next place is never tried instead.
[[nodiscard]] RuntimeConfigInput readRuntimeConfigInput(
    const RuntimeConfigEnvironment& environment);

}  // namespace quorla::app_logic
