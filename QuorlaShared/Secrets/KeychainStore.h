// The secure store of the application: text values by key, one item per key under the
// application's service name, over a secret backend.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AppLogic/SecureStore/SecureStore.h"
#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// Runs one operation at a time per instance; instances over the same backend and service address
// the same items. Throws `KeychainStoreError` and never logs a value. An item that cannot be read
// as text stays stored: its owner decides whether to drop it.
class KeychainStore final : public app_logic::SecureStore {
public:
    // An empty `service` throws `KeychainStoreError::bundleIdentifierUnavailable`.
    KeychainStore(std::string service, std::shared_ptr<SecretBackend> backend);

    // None for a key without item; `invalidStoredValue` for bytes that are not UTF-8.
    [[nodiscard]] std::optional<std::string> getNow(const std::string& key);
    // Updates the item in place, or adds it when there is none.
    void setNow(const std::string& value, const std::string& key);
    // A key without item is removed successfully.
    void removeNow(const std::string& key);

    // The same three operations, run on a worker thread while the caller waits.
    QCoro::Task<std::optional<std::string>> get(std::string key) override;
    QCoro::Task<void> set(std::string value, std::string key) override;
    QCoro::Task<void> remove(std::string key) override;

private:
    std::string service_;
    std::shared_ptr<SecretBackend> backend_;
    std::mutex turn_;
};

}  // namespace quorla::secrets
