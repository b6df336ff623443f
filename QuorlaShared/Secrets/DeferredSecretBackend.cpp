/*
 * Starts the choice of a backend on the global thread pool at construction and publishes the
 * outcome through a shared future. Each operation first gets that future, blocking until the
 * choice has ended, and then forwards its arguments and result unchanged.
 */
#include "Secrets/DeferredSecretBackend.h"

#include <utility>

#include <QThreadPool>

#include "Secrets/SecretBackendChoice.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::secrets {

DeferredSecretBackend::DeferredSecretBackend(std::function<std::shared_ptr<SecretBackend>()> choose,
                                             std::shared_ptr<SecretServiceBackend> secretService)
    : secretService_(std::move(secretService)) {
    // A promise cannot be copied, so the worker's lambda shares it by pointer. The lambda does not
    // capture this object, so the worker does not depend on its lifetime.
    auto promise = std::make_shared<std::promise<std::shared_ptr<SecretBackend>>>();
    // A plain future gives its value once; the shared one serves every operation, from several
    // threads.
    chosen_ = promise->get_future().share();
    QThreadPool::globalInstance()->start([promise, choose = std::move(choose)] {
        try {
            promise->set_value(choose());
        } catch (...) {
            // Keeps the error from escaping into the pool and stores it for the waiters: each
            // later chosen() call rethrows it, and so does each operation.
            promise->set_exception(std::current_exception());
        }
    });
}

std::shared_ptr<SecretBackend> DeferredSecretBackend::chosen() const {
    return chosen_.get();
}

SecretReadResult DeferredSecretBackend::read(const std::string& service,
                                             const std::string& account) {
    return chosen()->read(service, account);
}

std::int32_t DeferredSecretBackend::update(const std::string& service, const std::string& account,
                                           const std::string& data) {
    return chosen()->update(service, account, data);
}

std::int32_t DeferredSecretBackend::add(const std::string& service, const std::string& account,
                                        const std::string& data) {
    return chosen()->add(service, account, data);
}

std::int32_t DeferredSecretBackend::remove(const std::string& service, const std::string& account) {
    return chosen()->remove(service, account);
}

std::shared_ptr<DeferredSecretBackend> chooseSecretBackendInBackground(
    const std::filesystem::path& userDataRoot) {
    // One instance goes both to the choice and to the returned object, so secretService() gives
    // the very one the choice worked with, whichever backend wins.
    auto service = std::make_shared<SecretServiceBackend>();
    // The path is captured by copy, since the caller's reference may be gone when the worker runs.
    return std::make_shared<DeferredSecretBackend>(
        [userDataRoot, service] {
            return chooseSecretBackend(userDataRoot, desktopSecretService(service));
        },
        service);
}

}  // namespace quorla::secrets
