/*
 * Picks the backend for this start and carries stored items over when the choice changes. A marker
 * naming the Secret Service settles it at once; otherwise the service is probed, the file's items
 * are copied into it, the file is removed and only then is the marker written. Any failure before
 * that leaves the file backend in charge.
 */
#include "Secrets/SecretBackendChoice.h"

#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include "Secrets/FileSecretBackend.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::secrets {
namespace {

Q_LOGGING_CATEGORY(secretBackendLog, "quorla.secrets")

// A running service answers a ping at once; this only bounds a hung bus at start-up.
constexpr std::chrono::milliseconds kSecretServiceProbeTimeout{2000};

// Both texts are compared byte for byte with the marker's whole content, so changing one, or
// adding a line break to a marker, makes existing markers count as absent.
constexpr char kSecretServiceMarker[] = "secret-service";
constexpr char kFileMarker[] = "file";

std::filesystem::path markerFile(const std::filesystem::path& folder) {
    return folder / "backend";
}

// The remembered choice, none without a marker or with one of another text.
std::optional<std::string> readMarker(const std::filesystem::path& folder) {
    QFile marker(QString::fromStdString(markerFile(folder).string()));
    if (!marker.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const std::string text = marker.readAll().toStdString();
    if (text == kSecretServiceMarker || text == kFileMarker) {
        return text;
    }
    return std::nullopt;
}

// Failure is only logged: the backend is already chosen, and a start without a marker simply
// probes again.
void writeMarker(const std::filesystem::path& folder, const std::string& choice) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    QSaveFile marker(QString::fromStdString(markerFile(folder).string()));
    // The order matters: permissions are narrowed before the text is written, and `commit` comes
    // last because QSaveFile replaces the old marker only then.
    if (error || !marker.open(QIODevice::WriteOnly) ||
        !marker.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        marker.write(choice.data(), static_cast<qint64>(choice.size())) !=
            static_cast<qint64>(choice.size()) ||
        !marker.commit()) {
        qCWarning(secretBackendLog, "the secure store could not remember its backend");
    }
}

// Writes every item of the file into `target`; false at the first item it does not take.
bool moveItems(FileSecretBackend& file, SecretBackend& target) {
    FileSecretBackend::Items items;
    if (file.readAll(items) != kSecretStatusSuccess) {
        return false;
    }
    // Update first, then add, as `KeychainStore` does, so a repeated move overwrites what an
    // earlier one left. If the second of three items is refused, the first is in both places, the
    // file still holds all three, and the next successful move writes them all again.
    for (const auto& [service, accounts] : items) {
        for (const auto& [account, data] : accounts) {
            auto status = target.update(service, account, data);
            if (status == kSecretStatusItemNotFound) {
                status = target.add(service, account, data);
            }
            if (status != kSecretStatusSuccess) {
                return false;
            }
        }
    }
    // Removed only after the last item was taken; a file that stays counts as a failed move, so it
    // remains the store in use.
    return file.removeAll() == kSecretStatusSuccess;
}

}  // namespace

// Qt builds this path from the application's organization and name, so both must be set before the
// first call.
std::filesystem::path userDataRoot() {
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

std::filesystem::path secretsFolder(const std::filesystem::path& userDataRoot) {
    return userDataRoot / "Secrets";
}

std::shared_ptr<SecretBackend> chooseSecretBackend(const std::filesystem::path& userDataRoot,
                                                   const SecretServiceCandidate& secretService) {
    const std::filesystem::path folder = secretsFolder(userDataRoot);
    // Only this marker ends the choice; "file" and no marker both lead to a new probe.
    if (readMarker(folder) == kSecretServiceMarker) {
        return secretService.backend();
    }
    auto file = std::make_shared<FileSecretBackend>(folder);
    if (secretService.answers()) {
        auto service = secretService.backend();
        if (moveItems(*file, *service)) {
            writeMarker(folder, kSecretServiceMarker);
            return service;
        }
        qCWarning(secretBackendLog,
                  "the secure store's items did not move into the Secret Service; the file "
                  "keeps them");
    }
    writeMarker(folder, kFileMarker);
    return file;
}

// Each call of `answers` probes again, while `backend` hands out the same instance every time.
SecretServiceCandidate desktopSecretService(std::shared_ptr<SecretBackend> backend) {
    return {.answers = [] { return secretServiceAnswers(kSecretServiceProbeTimeout); },
            .backend = [backend = std::move(backend)] { return backend; }};
}

std::shared_ptr<SecretBackend> chooseSecretBackend(const std::filesystem::path& userDataRoot) {
    return chooseSecretBackend(userDataRoot,
                               desktopSecretService(std::make_shared<SecretServiceBackend>()));
}

}  // namespace quorla::secrets
