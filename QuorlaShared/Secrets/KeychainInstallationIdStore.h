// The installation identifier kept in the secure store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::secrets {

// Reads and writes the installation identifier's key; no check and no caching, and the store's
// errors pass through unchanged.
class KeychainInstallationIdStore final : public app_logic::InstallationIdStore {
public:
    explicit KeychainInstallationIdStore(std::shared_ptr<app_logic::SecureStore> store)
        : store_(std::move(store)) {}

    QCoro::Task<std::optional<std::string>> get() override;
    QCoro::Task<void> set(std::string installationId) override;

private:
    std::shared_ptr<app_logic::SecureStore> store_;
};

}  // namespace quorla::secrets
