// Where the application's secure store keeps its items on this desktop.
#pragma once

#include <filesystem>
#include <memory>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// The user's own data folder for this application (`QStandardPaths::AppDataLocation`), never the
// application group's shared folder.
[[nodiscard]] std::filesystem::path userDataRoot();

// The file backend's folder below `userDataRoot`: "<root>/Secrets".
[[nodiscard]] std::filesystem::path secretsFolder(const std::filesystem::path& userDataRoot);

// Chosen once at start-up: a `SecretServiceBackend` when a Secret Service runs on the session bus,
// else a `FileSecretBackend` in `secretsFolder(userDataRoot)`. Items kept by one are not seen by
// the other.
[[nodiscard]] std::shared_ptr<SecretBackend> chooseSecretBackend(
    const std::filesystem::path& userDataRoot);

}  // namespace quorla::secrets
