// A secret backend in one JSON file of the user's own data folder, readable by its owner only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// The file exists but cannot be read.
inline constexpr std::int32_t kFileSecretStatusUnreadable = -1;
// The folder or the file cannot be written; the stored items are unchanged.
inline constexpr std::int32_t kFileSecretStatusUnwritable = -3;

// Keeps every item in `folder`/"secrets.json" (created on the first write): the folder with mode
// 0700, the file with 0600, each write replacing the whole file atomically. Item bytes are stored
// in base64, so any bytes round-trip. A file that is not the backend's JSON is set aside (renamed
// "secrets.json.damaged-<UTC time>", kept at 0600), reported once, and the store goes on empty:
// a damaged file must not refuse every later operation for good. Thread-safe; instances over one
// folder in one process must not overlap (the composition root makes one).
class FileSecretBackend final : public SecretBackend {
public:
    // Service, then account, to the item's bytes.
    using Items = std::map<std::string, std::map<std::string, std::string>>;

    explicit FileSecretBackend(std::filesystem::path folder);

    [[nodiscard]] std::filesystem::path file() const;

    // Every stored item into `items`, or a failure status.
    [[nodiscard]] std::int32_t readAll(Items& items);
    // Removes the file and every item in it; no file is success.
    [[nodiscard]] std::int32_t removeAll();

    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    // The stored items (none without a file or after setting a damaged one aside), or a failure
    // status.
    std::int32_t load(Items& items) const;
    // Renames the damaged file aside; false when it could not be moved.
    bool setAside() const;
    std::int32_t store(const Items& items) const;

    std::filesystem::path folder_;
    std::mutex mutex_;
};

}  // namespace quorla::secrets
