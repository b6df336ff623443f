// The configuration a local run writes for the local server it uses (the one `scripts/run` starts,
// or the computer's), which the application, the share tool and the widget read when the user has
// no cloud configuration of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "AppLogic/Config/LocalServerClientConfig.h"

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

// The local run's folder for writing: made owner-only (0700) where missing, with the runtime
// folder "/tmp/quorla-runtime-<user id>" too when that is the one. None when one of them is not a
// real folder of this user (a symbolic link, or another user's) or cannot be made.
[[nodiscard]] std::optional<std::filesystem::path> preparedLocalRunFolder(
    const LocalRunConfigEnvironment& environment);

// Writes "cloud-config.json" and "runtime-config.json" into `folder` for the local server at
// 127.0.0.1:`port` that answered `config`: its project and sign-in client, its endpoints on that
// origin, its documents and assets ports and its invitation origin (kLocalInvitationOrigin when it
// names none). Each file is written owner-only (0600) beside its place and renamed into it, so a
// reader finds the old file or the new one. Throws std::filesystem::filesystem_error.
void writeLocalRunConfig(const std::filesystem::path& folder, std::uint16_t port,
                         const LocalServerClientConfig& config);

}  // namespace quorla::app_logic
