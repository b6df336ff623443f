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
// The file is not the backend's JSON: left as it is, and nothing is written over it.
inline constexpr std::int32_t kFileSecretStatusDamaged = -2;
// The folder or the file cannot be written; the stored items are unchanged.
inline constexpr std::int32_t kFileSecretStatusUnwritable = -3;

// Keeps every item in `folder`/"secrets.json" (created on the first write): the folder with mode
// 0700, the file with 0600, each write replacing the whole file atomically. Item bytes are stored
// in base64, so any bytes round-trip. Thread-safe; instances over one folder in one process must
// not overlap (the composition root makes one).
class FileSecretBackend final : public SecretBackend {
public:
    explicit FileSecretBackend(std::filesystem::path folder);

    [[nodiscard]] std::filesystem::path file() const;

    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    // Service, then account, to the item's bytes.
    using Items = std::map<std::string, std::map<std::string, std::string>>;

    // The stored items (none without a file), or a failure status.
    std::int32_t load(Items& items) const;
    std::int32_t store(const Items& items) const;

    std::filesystem::path folder_;
    std::mutex mutex_;
};

}  // namespace quorla::secrets
