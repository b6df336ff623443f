// The secure store of the application: text values by key, one item per key under the
// application's service name, over a secret backend.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AppLogic/SecureStore/SecureStore.h"
#include "Runtime/AsyncMutex.h"
#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

// Runs one operation at a time per instance, in the order they were called: each takes the
// instance's turn on the main thread, then runs the backend's blocking calls on a worker thread
// (the backend and service held by the work, so no pool thread waits on a lock for them). Instances
// over the same backend and service address the same items. Throws `KeychainStoreError` and never
// logs a value. An item that cannot be read as text stays stored: its owner decides whether to
// drop it. Main thread only.
class KeychainStore final : public app_logic::SecureStore {
public:
    // An empty `service` throws `KeychainStoreError::bundleIdentifierUnavailable`.
    KeychainStore(std::string service, std::shared_ptr<SecretBackend> backend);

    // The service name its items are kept under.
    [[nodiscard]] const std::string& service() const noexcept { return service_; }

    // None for a key without item; `invalidStoredValue` for bytes that are not UTF-8.
    QCoro::Task<std::optional<std::string>> get(std::string key) override;
    // As `get`, answered at once on the calling thread without waiting for the instance's turn:
    // for a reader that must know the item while it is being made. It blocks on the backend.
    [[nodiscard]] std::optional<std::string> getNow(const std::string& key) const;
    // Updates the item in place, or adds it when there is none.
    QCoro::Task<void> set(std::string key, std::string value) override;
    // A key without item is removed successfully.
    QCoro::Task<void> remove(std::string key) override;

private:
    std::string service_;
    std::shared_ptr<SecretBackend> backend_;
    runtime::AsyncMutex turn_;
};

}  // namespace quorla::secrets
