#include "FirebaseAdapters/DocumentClient/CloudDocumentListener.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentLog.h"
#include "FirebaseAdapters/DocumentClient/CloudWatchView.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;
using app_logic::RPCStatusCode;

constexpr double kFirstBackoffMilliseconds = 1000;
constexpr double kBackoffFactor = 1.5;
constexpr double kMaxBackoffMilliseconds = 60000;

// Ends of a stream after which the listener resumes; 1 only when we did not cancel (ours end
// the wait with CancellationError instead).
bool resumesAfter(int code) {
    switch (app_logic::rpcStatusCode(code).value_or(RPCStatusCode::ok)) {
        case RPCStatusCode::canceled:
        case RPCStatusCode::unknown:
        case RPCStatusCode::deadlineExceeded:
        case RPCStatusCode::resourceExhausted:
        case RPCStatusCode::aborted:
        case RPCStatusCode::internalError:
        case RPCStatusCode::unavailable:
            return true;
        default:
            return false;
    }
}

FirestoreSyncError errorOfCode(int code) {
    return syncError(std::make_exception_ptr(CloudDocumentError(code, {})));
}

// One listener's state, shared by its task and the responses of its current stream.
struct Listener {
    Listener(std::size_t maxBytes, CloudListenCallback onSnapshot, runtime::CancellationToken stop)
        : view(maxBytes), callback(std::move(onSnapshot)), stopped(std::move(stop)) {}

    CloudWatchView view;
    CloudListenCallback callback;
    runtime::CancellationToken stopped;
    // The current stream's own cancellation, for a response that ends or restarts it.
    runtime::CancellationSource stream;
    bool answered = false;
    bool restart = false;
    std::optional<int> endCode;
    double backoff = kFirstBackoffMilliseconds;

    void deliver(std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError> result) const {
        if (!stopped.isCancelled()) {
            callback(std::move(result));
        }
    }

    void receive(const v1::ListenResponse& response) {
        answered = true;
        auto step = view.apply(response);
        if (step.becameCurrent) {
            backoff = kFirstBackoffMilliseconds;
        }
        if (step.raised) {
            deliver(std::move(*step.raised));
        }
        if (step.outgrewBound) {
            qCWarning(cloudDocumentLog,
                      "a listener's documents outgrew its bound; the listener ends");
        }
        if (step.endCode) {
            endCode = step.endCode;
            stream.cancel();
        } else if (step.restart) {
            restart = true;
            stream.cancel();
        }
    }
};

// When a refused token is refreshed: at once, unless the last refresh after a refusal was less
// than a refusal period ago; then once that period has passed, and the next period is 1.5 times
// longer (up to 60 s). A refusal a whole period after the last refresh (a token that expired
// during a long stream) starts again from 1 s. So a server that answers and then refuses every
// stream gets one refreshed token per period, never a stream after stream.
class RefusalBackoff {
public:
    // The time at which the refreshed stream opens.
    [[nodiscard]] double refreshAt(double now) {
        if (lastRefresh_ && now < *lastRefresh_ + period_) {
            const double at = *lastRefresh_ + period_;
            period_ = std::min(period_ * kBackoffFactor, kMaxBackoffMilliseconds);
            return at;
        }
        period_ = kFirstBackoffMilliseconds;
        return now;
    }

    void refreshed(double now) { lastRefresh_ = now; }

private:
    std::optional<double> lastRefresh_;
    double period_ = kFirstBackoffMilliseconds;
};

// Waits on the client's clock until `wakeAt`, raising the last consistent view from the cache
// first; false when the listener stopped meanwhile.
QCoro::Task<bool> waitToResume(const CloudDocumentClient& client, Listener& listener,
                               double wakeAt) {
    if (auto cached = listener.view.raiseFromCache()) {
        listener.deliver(std::move(*cached));
    }
    try {
        co_await client.clock().sleep(wakeAt, listener.stopped);
    } catch (const runtime::CancellationError&) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> runListener(std::shared_ptr<const CloudDocumentClient> client, v1::Target target,
                              std::shared_ptr<Listener> listener) {
    const auto stopStream = listener->stopped.onCancel([listener] { listener->stream.cancel(); });
    auto& clock = client->clock();
    bool refreshToken = false;
    RefusalBackoff refusals;
    while (!listener->stopped.isCancelled()) {
        auto attempt = target;
        attempt.set_target_id(CloudWatchView::kTargetId);
        const auto& resumeToken = listener->view.beginStream();
        if (!resumeToken.empty()) {
            attempt.set_resume_token(resumeToken);
        }
        listener->stream = runtime::CancellationSource();
        listener->answered = false;
        listener->restart = false;
        CloudListenEnd end;
        try {
            auto listening = client->listen(
                std::move(attempt), refreshToken,
                [listener](const v1::ListenResponse& response) { listener->receive(response); },
                listener->stream.token());
            end = co_await std::move(listening);
        } catch (const runtime::CancellationError&) {
            if (listener->stopped.isCancelled()) {
                co_return;
            }
            if (listener->endCode) {
                listener->deliver(std::unexpected(errorOfCode(*listener->endCode)));
                co_return;
            }
            refreshToken = false;
            continue;  // a restart from nothing
        } catch (const CloudDocumentError& error) {
            end = {.code = error.code, .message = error.message};
        }
        // A refreshed token refused before any answer is refused for good.
        const bool refusedAgain = refreshToken && !listener->answered;
        refreshToken = false;
        if (end.code == static_cast<int>(RPCStatusCode::unauthenticated) && end.carriedToken &&
            !refusedAgain) {
            const double wakeAt = refusals.refreshAt(clock.nowMilliseconds());
            if (wakeAt > clock.nowMilliseconds()) {
                auto waiting = waitToResume(*client, *listener, wakeAt);
                if (!co_await std::move(waiting)) {
                    co_return;
                }
            }
            refusals.refreshed(clock.nowMilliseconds());
            refreshToken = true;
            continue;
        }
        if (end.responseTooLarge) {
            // The server sends the same response again after the resume token: final.
            qCWarning(cloudDocumentLog,
                      "a Listen response was larger than the channel takes; the listener ends");
            listener->deliver(std::unexpected(errorOfCode(end.code)));
            co_return;
        }
        if (!resumesAfter(end.code)) {
            listener->deliver(std::unexpected(errorOfCode(end.code)));
            co_return;
        }
        const double wakeAt = clock.nowMilliseconds() + listener->backoff;
        listener->backoff = std::min(listener->backoff * kBackoffFactor, kMaxBackoffMilliseconds);
        auto waiting = waitToResume(*client, *listener, wakeAt);
        if (!co_await std::move(waiting)) {
            co_return;
        }
    }
}

// Cancels the listener's task when removed or dropped.
class CloudListenerRegistration final : public FirestoreSyncListenerRegistration {
public:
    explicit CloudListenerRegistration(runtime::TaskHandle<void> task) : task_(std::move(task)) {}
    CloudListenerRegistration(const CloudListenerRegistration&) = delete;
    CloudListenerRegistration& operator=(const CloudListenerRegistration&) = delete;
    ~CloudListenerRegistration() override { task_.cancel(); }

    void remove() override { task_.cancel(); }

private:
    runtime::TaskHandle<void> task_;
};

}  // namespace

std::unique_ptr<FirestoreSyncListenerRegistration> listenToTarget(
    std::shared_ptr<const CloudDocumentClient> client, std::optional<v1::Target> target,
    CloudListenCallback callback) {
    auto task = runtime::spawn(
        [client = std::move(client), target = std::move(target),
         callback = std::move(callback)](runtime::CancellationToken stopped) -> QCoro::Task<void> {
            auto listener =
                std::make_shared<Listener>(client->maxReadBytes(), callback, std::move(stopped));
            if (!target) {
                listener->deliver(std::unexpected(FirestoreSyncError::syncFailed));
                co_return;
            }
            co_await runListener(client, *target, listener);
        });
    return std::make_unique<CloudListenerRegistration>(std::move(task));
}

}  // namespace quorla::firebase_adapters
