// Where the secure store's items live: a keyed byte store that answers with status codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla::secrets {

// The operation succeeded.
inline constexpr std::int32_t kSecretStatusSuccess = 0;
// No item has that service and account.
inline constexpr std::int32_t kSecretStatusItemNotFound = -25300;

// The stored bytes of an item, or the status that kept them from being read.
struct SecretReadResult {
    std::int32_t status = kSecretStatusSuccess;
    std::optional<std::string> data;

    bool operator==(const SecretReadResult&) const = default;
};

// One item per service and account. Called one operation at a time per store, from any thread.
// Every failure is a status, never an exception; no status carries or logs a value.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;

    [[nodiscard]] virtual SecretReadResult read(const std::string& service,
                                                const std::string& account) = 0;
    // Replaces the bytes of an existing item; item-not-found when there is none.
    [[nodiscard]] virtual std::int32_t update(const std::string& service,
                                              const std::string& account,
                                              const std::string& data) = 0;
    // Creates the item; called after `update` found none.
    [[nodiscard]] virtual std::int32_t add(const std::string& service, const std::string& account,
                                           const std::string& data) = 0;
    [[nodiscard]] virtual std::int32_t remove(const std::string& service,
                                              const std::string& account) = 0;
};

}  // namespace quorla::secrets
