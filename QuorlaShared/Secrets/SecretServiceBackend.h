// A secret backend over the desktop's Secret Service (the freedesktop.org D-Bus API), reached
// through libsecret.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// No Secret Service answers on the session bus, or the bus connection failed.
inline constexpr std::int32_t kSecretServiceStatusUnavailable = -10;
// The collection is locked and was not unlocked (the user dismissed the prompt, or none could be
// shown).
inline constexpr std::int32_t kSecretServiceStatusLocked = -11;
// Any other failure that the service or libsecret reported.
inline constexpr std::int32_t kSecretServiceStatusFailed = -12;

// Keeps each item as one secret of the default collection, found by the attributes "service" and
// "account" of our own schema and labelled with the account; the bytes round-trip unchanged.
// Blocking: each call waits for the service (and for any unlock prompt it shows), so callers run
// it off the main thread, as `KeychainStore`'s coroutines do. Thread-safe; no status or log carries
// a value.
class SecretServiceBackend final : public SecretBackend {
public:
    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    // Keeps `update`'s look-up and store together within the process.
    std::mutex mutex_;
};

// Whether a Secret Service runs on the session bus now: one ping on a connection of its own, which
// neither starts a service that is only installed nor waits longer than `timeout`.
[[nodiscard]] bool secretServiceAnswers(std::chrono::milliseconds timeout);

}  // namespace quorla::secrets
