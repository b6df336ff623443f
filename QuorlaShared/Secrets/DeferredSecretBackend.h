// A secret backend chosen on a worker thread: the choice may move the file's items into the
// keyring, which can wait for its unlock prompt, so it never runs on the caller's thread.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>

#include "Secrets/SecretBackend.h"

namespace quorla::secrets {

class SecretServiceBackend;

// Each operation waits (on its own thread, as the store's operations run on workers) until the
// choice has ended, then goes to the backend chosen, so none reaches a backend before the items
// have moved. The choice runs on the global thread pool, started before any operation can queue
// there, so the exit's bounded wait for the pool covers it.
class DeferredSecretBackend final : public SecretBackend {
public:
    // `choose` runs once on a worker; `secretService` is the Secret Service it may choose (its
    // waits and give-up are the keyring's), none where no keyring is a candidate.
    DeferredSecretBackend(std::function<std::shared_ptr<SecretBackend>()> choose,
                          std::shared_ptr<SecretServiceBackend> secretService);

    // The backend chosen, waiting for the choice.
    [[nodiscard]] std::shared_ptr<SecretBackend> chosen() const;
    [[nodiscard]] const std::shared_ptr<SecretServiceBackend>& secretService() const noexcept {
        return secretService_;
    }

    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    std::shared_future<std::shared_ptr<SecretBackend>> chosen_;
    std::shared_ptr<SecretServiceBackend> secretService_;
};

// `chooseSecretBackend(userDataRoot)` on a worker, over one Secret Service backend made now.
[[nodiscard]] std::shared_ptr<DeferredSecretBackend> chooseSecretBackendInBackground(
    const std::filesystem::path& userDataRoot);

}  // namespace quorla::secrets
