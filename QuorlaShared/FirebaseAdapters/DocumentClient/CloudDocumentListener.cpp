#include "FirebaseAdapters/DocumentClient/CloudDocumentListener.h"

#include <algorithm>
#include <utility>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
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
        if (step.endCode) {
            endCode = step.endCode;
            stream.cancel();
        } else if (step.restart) {
            restart = true;
            stream.cancel();
        }
    }
};

QCoro::Task<void> runListener(std::shared_ptr<const CloudDocumentClient> client, v1::Target target,
                              std::shared_ptr<Listener> listener) {
    const auto stopStream = listener->stopped.onCancel([listener] { listener->stream.cancel(); });
    bool refreshToken = false;
    bool refreshedAfterRefusal = false;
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
            end = {.code = error.code, .message = error.message, .carriedToken = false};
        }
        if (listener->answered) {
            refreshedAfterRefusal = false;
        }
        if (end.code == static_cast<int>(RPCStatusCode::unauthenticated) && end.carriedToken &&
            !refreshedAfterRefusal) {
            refreshedAfterRefusal = true;
            refreshToken = true;
            continue;
        }
        refreshToken = false;
        if (!resumesAfter(end.code)) {
            listener->deliver(std::unexpected(errorOfCode(end.code)));
            co_return;
        }
        if (auto cached = listener->view.raiseFromCache()) {
            listener->deliver(std::move(*cached));
        }
        auto& clock = client->clock();
        const double wakeAt = clock.nowMilliseconds() + listener->backoff;
        listener->backoff = std::min(listener->backoff * kBackoffFactor, kMaxBackoffMilliseconds);
        try {
            co_await clock.sleep(wakeAt, listener->stopped);
        } catch (const runtime::CancellationError&) {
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
