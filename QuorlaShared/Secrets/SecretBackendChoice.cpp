#include "Secrets/SecretBackendChoice.h"

#include <chrono>

#include <QStandardPaths>
#include <QString>

#include "Secrets/FileSecretBackend.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::secrets {
namespace {

// A running service answers a ping at once; this only bounds a hung bus at start-up.
constexpr std::chrono::milliseconds kSecretServiceProbeTimeout{2000};

}  // namespace

std::filesystem::path userDataRoot() {
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

std::filesystem::path secretsFolder(const std::filesystem::path& userDataRoot) {
    return userDataRoot / "Secrets";
}

std::shared_ptr<SecretBackend> chooseSecretBackend(const std::filesystem::path& userDataRoot) {
    if (secretServiceAnswers(kSecretServiceProbeTimeout)) {
        return std::make_shared<SecretServiceBackend>();
    }
    return std::make_shared<FileSecretBackend>(secretsFolder(userDataRoot));
}

}  // namespace quorla::secrets
