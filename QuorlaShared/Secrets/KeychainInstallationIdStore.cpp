/*
 * Forwards reads and writes of one fixed secure-store key to the shared store, so turn-taking,
 * threading and errors are those of the store it holds.
 */
#include "Secrets/KeychainInstallationIdStore.h"

#include <utility>

#include "Secrets/SecureStoreKeys.h"

namespace quorla::secrets {

QCoro::Task<std::optional<std::string>> KeychainInstallationIdStore::get() {
    co_return co_await store_->get(std::string(SecureStoreKeys::installationId));
}

QCoro::Task<void> KeychainInstallationIdStore::set(std::string installationId) {
    co_await store_->set(std::string(SecureStoreKeys::installationId), std::move(installationId));
}

}  // namespace quorla::secrets
