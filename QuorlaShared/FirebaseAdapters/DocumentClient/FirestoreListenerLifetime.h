// The life of one listener: its registration, the producing end of the stream it feeds, and the
// wait for its first answer from the server.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {

// Owns one listener registration and the continuation of the stream the listener feeds. A lifetime
// is waiting (for the first delivery from the server), live, or stopped for good. A waiting one
// gives up kServerWaitMilliseconds after armTimeout(): the stream gets `offline` (`syncFailed`
// when the server connection said it was up then: a slow server, not one out of reach) and ends,
// and the registration is removed. The registration is removed exactly once, by whichever of
// stop(), the time-out or attach() (finding the lifetime stopped) comes first; a lifetime released
// without either only drops it. Everything runs on the main thread, so its state needs no lock.
template <class Value>
class FirestoreListenerLifetime
    : public std::enable_shared_from_this<FirestoreListenerLifetime<Value>> {
public:
    using Element = std::expected<Value, FirestoreSyncError>;
    using Stream = runtime::AsyncStream<Element>;

    static constexpr double kServerWaitMilliseconds = 15000;

    // A stream (unbounded: a consumer that falls behind keeps every element) and the lifetime that
    // feeds it. A consumer that stops iterating, or is cancelled, stops the lifetime. The clock
    // must outlive the lifetime's time-out. `serverConnection` (FirestoreSyncTransport's) is asked
    // at the time-out; none reads as no connection.
    [[nodiscard]] static std::pair<Stream, std::shared_ptr<FirestoreListenerLifetime>> create(
        bool waitingForServer, runtime::Clock& clock, std::function<bool()> serverConnection = {}) {
        auto [stream, continuation] = Stream::create(runtime::StreamBuffering::unbounded);
        auto lifetime = std::shared_ptr<FirestoreListenerLifetime>(new FirestoreListenerLifetime(
            continuation, waitingForServer, clock, std::move(serverConnection)));
        continuation.onTermination([weak = lifetime->weak_from_this()] {
            if (auto self = weak.lock()) {
                self->stop();
            }
        });
        return {std::move(stream), std::move(lifetime)};
    }

    FirestoreListenerLifetime(const FirestoreListenerLifetime&) = delete;
    FirestoreListenerLifetime& operator=(const FirestoreListenerLifetime&) = delete;

    ~FirestoreListenerLifetime() {
        if (timeout_) {
            timeout_->cancel();
        }
    }

    // Starts the wait for the server: a task sleeping until now plus kServerWaitMilliseconds that
    // holds the lifetime weakly. Does nothing unless waiting.
    void armTimeout() {
        if (!waitingForServer_ || stopped_) {
            return;
        }
        cancelTimeout();
        const double deadline = clock_.nowMilliseconds() + kServerWaitMilliseconds;
        timeout_ = runtime::spawn([weak = this->weak_from_this(), &clock = clock_, deadline](
                                      runtime::CancellationToken token) -> QCoro::Task<void> {
            co_await clock.sleep(deadline, token);
            if (auto self = weak.lock()) {
                self->expire();
            }
        });
    }

    // Keeps the registration the listener was registered with, or removes it at once when the
    // lifetime has already stopped.
    void attach(std::unique_ptr<FirestoreSyncListenerRegistration> registration) {
        if (stopped_) {
            registration->remove();
            return;
        }
        registration_ = std::move(registration);
    }

    // Yields `element` in the order of the calls; dropped once stopped. A delivery from the server
    // (a failure included) ends the wait.
    void deliver(Element element, bool fromServer) {
        if (stopped_) {
            return;
        }
        if (fromServer) {
            waitingForServer_ = false;
            cancelTimeout();
        }
        continuation_.yield(std::move(element));
    }

    // Stops delivering and removes the registration; leaves the stream open for its owner to
    // finish. Idempotent.
    void stop() {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        cancelTimeout();
        if (auto registration = std::exchange(registration_, nullptr)) {
            registration->remove();
        }
    }

    [[nodiscard]] bool isStopped() const noexcept { return stopped_; }
    [[nodiscard]] bool isWaitingForServer() const noexcept { return waitingForServer_; }
    // The stream's producing end, for an owner that finishes it.
    [[nodiscard]] const typename Stream::Continuation& continuation() const noexcept {
        return continuation_;
    }

private:
    FirestoreListenerLifetime(typename Stream::Continuation continuation, bool waitingForServer,
                              runtime::Clock& clock, std::function<bool()> serverConnection)
        : continuation_(std::move(continuation)),
          clock_(clock),
          serverConnection_(std::move(serverConnection)),
          waitingForServer_(waitingForServer) {}

    void cancelTimeout() {
        if (timeout_) {
            timeout_->cancel();
            timeout_.reset();
        }
    }

    void expire() {
        if (!waitingForServer_ || stopped_) {
            return;
        }
        stopped_ = true;
        timeout_.reset();
        auto registration = std::exchange(registration_, nullptr);
        const bool serverReached = serverConnection_ && serverConnection_();
        continuation_.yield(std::unexpected(serverReached ? FirestoreSyncError::syncFailed
                                                          : FirestoreSyncError::offline));
        if (registration) {
            registration->remove();
        }
        continuation_.finish();
    }

    typename Stream::Continuation continuation_;
    runtime::Clock& clock_;
    std::function<bool()> serverConnection_;
    std::unique_ptr<FirestoreSyncListenerRegistration> registration_;
    std::optional<runtime::TaskHandle<void>> timeout_;
    bool waitingForServer_;
    bool stopped_ = false;
};

}  // namespace quorla::firebase_adapters
