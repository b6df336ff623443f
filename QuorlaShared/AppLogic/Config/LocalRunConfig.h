// The configuration `scripts/run` writes for the local server it starts, which the application,
// the share tool and the widget read when the user has no cloud configuration of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorla::app_logic {

// What decides whether the local run's folder is read: environment values as found (absent when
// unset), the installed cloud configuration of this build and the user's id.
struct LocalRunConfigEnvironment {
    std::optional<std::string> xdgRuntimeDir{};    // $XDG_RUNTIME_DIR
    std::optional<std::string> cloudConfigFile{};  // $QUORLA_CLOUD_CONFIG
    std::optional<std::string> xdgConfigHome{};    // $XDG_CONFIG_HOME
    std::optional<std::string> home{};             // $HOME
    // <prefix>/share/quorla/cloud-config.json of this build.
    std::filesystem::path installedCloudConfigFile{};
    unsigned userID = 0;

    // This process's environment, build and user.
    [[nodiscard]] static LocalRunConfigEnvironment current();
};

// "<runtime folder>/quorla-local", the runtime folder being $XDG_RUNTIME_DIR when it is an
// absolute path to a folder, else "/tmp/quorla-runtime-<user id>" (where `scripts/run` goes then).
[[nodiscard]] std::filesystem::path localRunFolder(const LocalRunConfigEnvironment& environment);

// The local run's folder, when it may stand in for the user's configuration: no cloud
// configuration at any of the user's or the packager's places (a non-empty $QUORLA_CLOUD_CONFIG,
// the config home's "quorla/cloud-config.json", the installed file), and the folder a real one
// (no symbolic link) of this user that no one else may read, write or enter. None otherwise.
[[nodiscard]] std::optional<std::filesystem::path> localRunConfigFolder(
    const LocalRunConfigEnvironment& environment);

}  // namespace quorla::app_logic
