/*
 * Keeps secrets in one JSON file that maps service to account to the Base64 text of the bytes.
 * Public operations take the mutex, and those on single items load the whole file anew; a change
 * then writes the whole file back, so nothing is cached between calls. A missing file counts as
 * empty, and a damaged one is renamed aside and then counts as empty too. The load, set-aside and
 * store helpers take no lock themselves and rely on their callers holding it. Failures are mostly
 * reported as status codes.
 */
#include "Secrets/FileSecretBackend.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QString>

#include "Domain/Core/Json.h"

namespace quorla::secrets {
namespace {

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

Q_LOGGING_CATEGORY(secretsLog, "quorla.secrets")

std::string toBase64(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

// The items of the file's text; none for a text that is not the backend's JSON.
std::optional<FileSecretBackend::Items> parseItems(const std::string& text) {
    // The last argument turns parse exceptions off; bad text then gives a discarded value, which
    // is not an object and fails the next check.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    FileSecretBackend::Items items;
    for (const auto& [service, accounts] : json.items()) {
        // One malformed entry rejects the whole text. Skipping it would return a partial set, and
        // the next store would write that back and lose the entry.
        if (!accounts.is_object()) {
            return std::nullopt;
        }
        for (const auto& [account, encoded] : accounts.items()) {
            if (!encoded.is_string()) {
                return std::nullopt;
            }
            // Decoding must stop at an invalid character: the default mode skips it and would
            // return altered bytes as the secret.
            const auto result = QByteArray::fromBase64Encoding(
                QByteArray::fromStdString(encoded.get<std::string>()),
                QByteArray::AbortOnBase64DecodingErrors);
            if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok) {
                return std::nullopt;
            }
            // Filled per account, so a service with an empty object leaves no entry.
            items[service][account] = result.decoded.toStdString();
        }
    }
    return items;
}

}  // namespace

FileSecretBackend::FileSecretBackend(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FileSecretBackend::file() const {
    return folder_ / "secrets.json";
}

// Changes the given items only when a file was parsed, so callers pass an empty map and get it
// back empty for a missing or set-aside file.
std::int32_t FileSecretBackend::load(Items& items) const {
    QFile input(qtPath(file()));
    if (!input.exists()) {
        return kSecretStatusSuccess;
    }
    // A file that exists but cannot be opened is an error and not an empty store; otherwise the
    // next change would replace its secrets.
    if (!input.open(QIODevice::ReadOnly)) {
        return kFileSecretStatusUnreadable;
    }
    if (auto parsed = parseItems(input.readAll().toStdString())) {
        items = std::move(*parsed);
        return kSecretStatusSuccess;
    }
    // Closed before the rename, which some platforms refuse for an open file.
    input.close();
    return setAside() ? kSecretStatusSuccess : kFileSecretStatusUnreadable;
}

bool FileSecretBackend::setAside() const {
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
    std::filesystem::path aside = folder_ / ("secrets.json.damaged-" + stamp);
    // The stamp is only exact to the second, and a rename can replace an existing file. If the
    // plain name is taken, "-1" is tried, then "-2", until one is free.
    for (int attempt = 1; std::filesystem::exists(aside); ++attempt) {
        aside = folder_ / ("secrets.json.damaged-" + stamp + "-" + std::to_string(attempt));
    }
    std::error_code error;
    std::filesystem::rename(file(), aside, error);
    if (error) {
        qCWarning(secretsLog, "the secure store's file is damaged and could not be set aside");
        return false;
    }
    // The damaged file may still hold readable secrets, so only the owner gets access.
    std::filesystem::permissions(
        aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, error);
    qCWarning(secretsLog, "the secure store's file was damaged: set aside as %s, starting empty",
              aside.filename().c_str());
    return true;
}

// Replaces the file's whole contents: an item missing from the map is thereby deleted, so callers
// must pass everything they loaded.
std::int32_t FileSecretBackend::store(const Items& items) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return kFileSecretStatusUnwritable;
    }
    // Tightened on every write: a folder made by an older build or by hand may be wider.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (error) {
        return kFileSecretStatusUnwritable;
    }
    // Starts as an object so that an empty map is written as {}; a default value would be written
    // as null, which parseItems rejects as damaged.
    auto json = nlohmann::json::object();
    for (const auto& [service, accounts] : items) {
        for (const auto& [account, bytes] : accounts) {
            // Secrets may be any bytes, while JSON strings must be valid UTF-8, or dump throws.
            json[service][account] = toBase64(bytes);
        }
    }
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a return before
    // that leaves the old secrets in place.
    QSaveFile output(qtPath(file()));
    // Permissions are narrowed before any secret is written.
    if (!output.open(QIODevice::WriteOnly) ||
        !output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return kFileSecretStatusUnwritable;
    }
    const auto text = json.dump();
    if (output.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !output.commit()) {
        return kFileSecretStatusUnwritable;
    }
    return kSecretStatusSuccess;
}

std::int32_t FileSecretBackend::readAll(Items& items) {
    const std::lock_guard guard(mutex_);
    return load(items);
}

std::int32_t FileSecretBackend::removeAll() {
    const std::lock_guard guard(mutex_);
    std::error_code error;
    // Removing a file that does not exist sets no error, so it counts as success.
    std::filesystem::remove(file(), error);
    return error ? kFileSecretStatusUnwritable : kSecretStatusSuccess;
}

// A missing service and a missing account give the same status. Even a read can change the disk,
// as loading sets a damaged file aside.
SecretReadResult FileSecretBackend::read(const std::string& service, const std::string& account) {
    const std::lock_guard guard(mutex_);
    Items items;
    if (const auto status = load(items); status != kSecretStatusSuccess) {
        return SecretReadResult{.status = status, .data = std::nullopt};
    }
    const auto accounts = items.find(service);
    if (accounts == items.end() || !accounts->second.contains(account)) {
        return SecretReadResult{.status = kSecretStatusItemNotFound, .data = std::nullopt};
    }
    return SecretReadResult{.status = kSecretStatusSuccess, .data = accounts->second.at(account)};
}

std::int32_t FileSecretBackend::update(const std::string& service, const std::string& account,
                                       const std::string& data) {
    const std::lock_guard guard(mutex_);
    Items items;
    if (const auto status = load(items); status != kSecretStatusSuccess) {
        return status;
    }
    // Only an existing item is replaced; an absent one is reported and nothing is written.
    const auto accounts = items.find(service);
    if (accounts == items.end() || !accounts->second.contains(account)) {
        return kSecretStatusItemNotFound;
    }
    accounts->second[account] = data;
    return store(items);
}

std::int32_t FileSecretBackend::add(const std::string& service, const std::string& account,
                                    const std::string& data) {
    const std::lock_guard guard(mutex_);
    Items items;
    if (const auto status = load(items); status != kSecretStatusSuccess) {
        return status;
    }
    // Creates the service entry if needed and overwrites an existing account, so a duplicate is
    // not reported.
    items[service][account] = data;
    return store(items);
}

std::int32_t FileSecretBackend::remove(const std::string& service, const std::string& account) {
    const std::lock_guard guard(mutex_);
    Items items;
    if (const auto status = load(items); status != kSecretStatusSuccess) {
        return status;
    }
    const auto accounts = items.find(service);
    // erase returns how many entries it removed, so 0 means the account was absent and the file
    // stays untouched.
    if (accounts == items.end() || accounts->second.erase(account) == 0) {
        return kSecretStatusItemNotFound;
    }
    // Keeps the map as loading would build it, with no empty services. Removing the very last item
    // leaves a file holding {}, not a missing one.
    if (accounts->second.empty()) {
        items.erase(accounts);
    }
    return store(items);
}

}  // namespace quorla::secrets
