#include "Secrets/KeychainStore.h"

#include <utility>

#include "Domain/Text/UnicodeText.h"
#include "Runtime/Offload.h"
#include "Secrets/KeychainStoreError.h"

namespace quorla::secrets {
namespace {

bool isWellFormedUtf8(const std::string& bytes) {
    // Decoding replaces every ill-formed sequence, so only well-formed text comes back unchanged.
    return domain::fromScalars(domain::toScalars(bytes)) == bytes;
}

}  // namespace

KeychainStore::KeychainStore(std::string service, std::shared_ptr<SecretBackend> backend)
    : service_(std::move(service)), backend_(std::move(backend)) {
    if (service_.empty()) {
        throw KeychainStoreError::bundleIdentifierUnavailable();
    }
}

std::optional<std::string> KeychainStore::getNow(const std::string& key) {
    const std::lock_guard guard(turn_);
    auto result = backend_->read(service_, key);
    if (result.status == kSecretStatusItemNotFound) {
        return std::nullopt;
    }
    if (result.status != kSecretStatusSuccess) {
        throw KeychainStoreError::unexpectedStatus(result.status);
    }
    if (!result.data || !isWellFormedUtf8(*result.data)) {
        throw KeychainStoreError::invalidStoredValue();
    }
    return std::move(result.data);
}

void KeychainStore::setNow(const std::string& value, const std::string& key) {
    const std::lock_guard guard(turn_);
    auto status = backend_->update(service_, key, value);
    if (status == kSecretStatusItemNotFound) {
        status = backend_->add(service_, key, value);
    }
    if (status != kSecretStatusSuccess) {
        throw KeychainStoreError::unexpectedStatus(status);
    }
}

void KeychainStore::removeNow(const std::string& key) {
    const std::lock_guard guard(turn_);
    const auto status = backend_->remove(service_, key);
    if (status != kSecretStatusSuccess && status != kSecretStatusItemNotFound) {
        throw KeychainStoreError::unexpectedStatus(status);
    }
}

// The work is a named value: GCC 12 destroys a lambda temporary inside co_await twice.
QCoro::Task<std::optional<std::string>> KeychainStore::get(std::string key) {
    auto work = [this, key = std::move(key)] { return getNow(key); };
    co_return co_await runtime::offload(std::move(work));
}

QCoro::Task<void> KeychainStore::set(std::string value, std::string key) {
    auto work = [this, value = std::move(value), key = std::move(key)] { setNow(value, key); };
    co_await runtime::offload(std::move(work));
}

QCoro::Task<void> KeychainStore::remove(std::string key) {
    auto work = [this, key = std::move(key)] { removeNow(key); };
    co_await runtime::offload(std::move(work));
}

}  // namespace quorla::secrets
