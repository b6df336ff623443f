// A secret backend in memory for tests: items can be planted with any bytes, and any operation can
// be made to answer a chosen status.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets::testing {

class InMemorySecretBackend final : public SecretBackend {
public:
    using Key = std::pair<std::string, std::string>;  // service, account

    [[nodiscard]] std::map<Key, std::string> items() const;
    // The bytes of one item; none without it.
    [[nodiscard]] std::optional<std::string> item(const std::string& service,
                                                  const std::string& account) const;
    void plant(const std::string& service, const std::string& account, std::string data);
    // Every later operation answers `status` without touching the items; none stops that.
    void failWith(std::optional<std::int32_t> status);
    // From now on each read waits on its thread until releaseReads(), as a read waits for a
    // keyring's unlock prompt.
    void holdReads();
    void releaseReads();
    // Until a held read waits, on the calling thread; false when none did within `limit`.
    [[nodiscard]] bool readWaitsWithin(std::chrono::milliseconds limit) const;
    // How many update and add calls reached the backend.
    [[nodiscard]] int updates() const;
    [[nodiscard]] int adds() const;

    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    mutable std::mutex mutex_;
    // Told when reads are released and when a held read begins to wait.
    mutable std::condition_variable changed_;
    bool holdingReads_ = false;
    int readsWaiting_ = 0;
    std::map<Key, std::string> items_;
    std::optional<std::int32_t> failure_;
    int updates_ = 0;
    int adds_ = 0;
};

}  // namespace quorla::secrets::testing
