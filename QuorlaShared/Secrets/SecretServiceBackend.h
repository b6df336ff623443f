// A secret backend over the desktop's Secret Service (the freedesktop.org D-Bus API), reached
// through libsecret.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Clock.h"
#include "Secrets/SecretBackend.h"

// GLib's, named without its headers (they clash with Qt's).
struct _GCancellable;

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
    // Calls are timed on `clock`, which any thread may read (a monotonic clock by default).
    explicit SecretServiceBackend(std::shared_ptr<const runtime::Clock> clock = nullptr);
    ~SecretServiceBackend() override;
    SecretServiceBackend(const SecretServiceBackend&) = delete;
    SecretServiceBackend& operator=(const SecretServiceBackend&) = delete;

    // When the oldest call still waiting for the service began, on the clock; none when no call
    // waits. A call that waits long is waiting for a person: the keyring asks to be unlocked.
    [[nodiscard]] std::optional<double> waitingSinceMilliseconds() const;
    // The items that calls still waiting would write or remove, as "<service>/<account>" (key
    // names, never values), oldest first: what is lost when the process ends before they do.
    [[nodiscard]] std::vector<std::string> waitingChanges() const;
    // Stops waiting: the calls waiting end (their prompts dismissed) with a failure, and every
    // later call fails at once with `kSecretServiceStatusUnavailable`. Nothing moves elsewhere.
    void giveUp();

    SecretReadResult read(const std::string& service, const std::string& account) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    // The call's token (its start recorded) and the cancellable it waits on; none once given up.
    struct Waiting;
    // `change`: the item a write or removal changes; none for a read.
    [[nodiscard]] std::optional<Waiting> beginWaiting(std::optional<std::string> change);
    void endWaiting(std::uint64_t token);

    struct Call {
        double since = 0;
        std::optional<std::string> change;
    };

    std::shared_ptr<const runtime::Clock> clock_;
    // Keeps `update`'s look-up and store together within the process.
    std::mutex mutex_;
    // Guards what follows; never held while the service is asked.
    mutable std::mutex waitingMutex_;
    std::map<std::uint64_t, Call> waiting_;
    std::uint64_t nextToken_ = 0;
    bool givenUp_ = false;
    _GCancellable* cancellable_ = nullptr;
};

// Whether a Secret Service runs on the session bus now: one ping on a connection of its own, which
// neither starts a service that is only installed nor waits longer than `timeout`.
[[nodiscard]] bool secretServiceAnswers(std::chrono::milliseconds timeout);

}  // namespace quorla::secrets
