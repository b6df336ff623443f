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

std::optional<std::string> readItem(SecretBackend& backend, const std::string& service,
                                    const std::string& key) {
    auto result = backend.read(service, key);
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

void writeItem(SecretBackend& backend, const std::string& service, const std::string& key,
               const std::string& value) {
    auto status = backend.update(service, key, value);
    if (status == kSecretStatusItemNotFound) {
        status = backend.add(service, key, value);
    }
    if (status != kSecretStatusSuccess) {
        throw KeychainStoreError::unexpectedStatus(status);
    }
}

void removeItem(SecretBackend& backend, const std::string& service, const std::string& key) {
    const auto status = backend.remove(service, key);
    if (status != kSecretStatusSuccess && status != kSecretStatusItemNotFound) {
        throw KeychainStoreError::unexpectedStatus(status);
    }
}

}  // namespace

KeychainStore::KeychainStore(std::string service, std::shared_ptr<SecretBackend> backend)
    : service_(std::move(service)), backend_(std::move(backend)) {
    if (service_.empty()) {
        throw KeychainStoreError::bundleIdentifierUnavailable();
    }
}

// The work is a named value: GCC 12 destroys a lambda temporary inside co_await twice. What the
// work uses is copied before the first suspension, so nothing of the store is touched after it:
// the store may be gone by the time the turn comes or the work ends.
QCoro::Task<std::optional<std::string>> KeychainStore::get(std::string key) {
    auto work = [backend = backend_, service = service_, key = std::move(key)] {
        return readItem(*backend, service, key);
    };
    const auto turn = co_await turn_.lock();
    co_return co_await runtime::offload(std::move(work));
}

std::optional<std::string> KeychainStore::getNow(const std::string& key) const {
    return readItem(*backend_, service_, key);
}

QCoro::Task<void> KeychainStore::set(std::string key, std::string value) {
    auto work = [backend = backend_, service = service_, key = std::move(key),
                 value = std::move(value)] { writeItem(*backend, service, key, value); };
    const auto turn = co_await turn_.lock();
    co_await runtime::offload(std::move(work));
}

QCoro::Task<void> KeychainStore::remove(std::string key) {
    auto work = [backend = backend_, service = service_, key = std::move(key)] {
        removeItem(*backend, service, key);
    };
    const auto turn = co_await turn_.lock();
    co_await runtime::offload(std::move(work));
}

}  // namespace quorla::secrets
