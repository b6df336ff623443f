// Where the cloud configuration file is looked for, and its loading.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/Config/CloudConfig.h"

namespace quorla::firebase_adapters {

// What decides the places: environment values as found (absent when unset) and the installed file.
struct CloudConfigEnvironment {
    std::optional<std::string> cloudConfigFile{};  // $QUORLA_CLOUD_CONFIG
    std::optional<std::string> xdgConfigHome{};    // $XDG_CONFIG_HOME
    std::optional<std::string> home{};             // $HOME
    // <prefix>/share/quorla/cloud-config.json of this build.
    std::filesystem::path installedConfigFile{};
    // The local run's folder while it stands in for the user's configuration
    // (AppLogic/Config/LocalRunConfig.h).
    std::optional<std::filesystem::path> localRunFolder{};

    // This process's environment and build.
    [[nodiscard]] static CloudConfigEnvironment current();
};

// The places in the order they are tried. A non-empty $QUORLA_CLOUD_CONFIG is the only place: a
// file named on purpose is never silently replaced by another. Otherwise
// "$XDG_CONFIG_HOME/quorla/cloud-config.json" ("~/.config" when that is unset, empty or relative),
// then the installed file, then the local run's "cloud-config.json".
[[nodiscard]] std::vector<std::filesystem::path> cloudConfigPlaces(
    const CloudConfigEnvironment& environment);

// The configuration of the first place holding a file. Throws CloudConfigError: notFound (naming
// the places), unreadable for a file that cannot be read or holds more than 64 KiB, else as
// parseCloudConfig refuses it, with the file it read named (every reason but notFound).
[[nodiscard]] CloudConfig loadCloudConfig(const CloudConfigEnvironment& environment);

// Whether some place holds a file for loadCloudConfig to read (the user's, the packager's or a
// local run's): without one the application looks for the computer's local server.
[[nodiscard]] bool holdsCloudConfig(const CloudConfigEnvironment& environment);

// Whether the file loadCloudConfig reads is the local run's: no place of the user's or the
// packager's holds one, and the local run's folder does.
[[nodiscard]] bool readsLocalRunConfig(const CloudConfigEnvironment& environment);

// Whether that file is the local run's and names no Google authorization endpoint: its server
// (of a run before the local server had a sign-in page) signs nobody in with Google. False for a
// file that does not read, which the app refuses anyway.
[[nodiscard]] bool localRunLacksGoogleSignIn(const CloudConfigEnvironment& environment);

}  // namespace quorla::firebase_adapters
