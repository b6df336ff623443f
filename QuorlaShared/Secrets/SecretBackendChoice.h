// Where the application's secure store keeps its items on this desktop.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// The user's own data folder for this application (`QStandardPaths::AppDataLocation`), never the
// application group's shared folder.
[[nodiscard]] std::filesystem::path userDataRoot();

// The file backend's folder below `userDataRoot`: "<root>/Secrets".
[[nodiscard]] std::filesystem::path secretsFolder(const std::filesystem::path& userDataRoot);

// The Secret Service as the choice sees it: whether one answers now, and its backend.
struct SecretServiceCandidate {
    std::function<bool()> answers;
    std::function<std::shared_ptr<SecretBackend>()> backend;
};

// Chosen once at start-up and remembered in a marker beside the file ("<folder>/backend": the
// text "secret-service" or "file", 0600). Once the Secret Service was chosen it stays chosen,
// answering or not, so a session without the keyring fails its operations instead of reading
// every item as missing. Otherwise the Secret Service is taken when it answers now, after the
// file's items have moved into it (each written over any item of its key there, then the file
// removed); a move that fails keeps the file and its items, and the file backend, for the next
// start. Without a Secret Service the file backend in `secretsFolder(userDataRoot)` is taken.
// A marker that cannot be written is reported and the choice stands for this start.
[[nodiscard]] std::shared_ptr<SecretBackend> chooseSecretBackend(
    const std::filesystem::path& userDataRoot, const SecretServiceCandidate& secretService);

// The desktop's Secret Service: whether it answers is `secretServiceAnswers` with a bounded wait,
// and `backend` is the backend over it.
[[nodiscard]] SecretServiceCandidate desktopSecretService(std::shared_ptr<SecretBackend> backend);

// The same over the desktop's Secret Service (a new `SecretServiceBackend`). Blocking: the move may
// wait for the keyring's unlock prompt (see `chooseSecretBackendInBackground`).
[[nodiscard]] std::shared_ptr<SecretBackend> chooseSecretBackend(
    const std::filesystem::path& userDataRoot);

}  // namespace quorla::secrets
