// A secret backend in memory for tests: items can be planted with any bytes, and any operation can
// be made to answer a chosen status.
#pragma once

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
    std::map<Key, std::string> items_;
    std::optional<std::int32_t> failure_;
    int updates_ = 0;
    int adds_ = 0;
};

}  // namespace quorla::secrets::testing
