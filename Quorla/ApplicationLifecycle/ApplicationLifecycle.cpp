#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

namespace quorla::app {

ApplicationLifecycle::ApplicationLifecycle(app_logic::AppLifecyclePhase phase)
    : phase_(phase), subscribers_(std::make_shared<Subscribers>()) {}

app_logic::AppLifecyclePhase ApplicationLifecycle::currentPhase() const {
    return phase_;
}

runtime::AsyncStream<app_logic::AppLifecyclePhase> ApplicationLifecycle::phases() {
    Q_ASSERT(QCoreApplication::instance() != nullptr &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    const std::int64_t number = ++subscribers_->nextID;
    auto [stream, continuation] = runtime::AsyncStream<app_logic::AppLifecyclePhase>::create(
        runtime::StreamBuffering::unbounded);
    subscribers_->continuations.emplace(number, continuation);
    // The handler runs inside the stream's termination, which may be this very map's entry being
    // destroyed; the removal therefore waits for a later turn of the loop. A posted call, unlike a
    // suspended task, is freed with the application when the loop never turns again (at exit).
    continuation.onTermination([weak = std::weak_ptr<Subscribers>(subscribers_), number] {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [weak, number] {
                if (const auto subscribers = weak.lock()) {
                    subscribers->continuations.erase(number);
                }
            },
            Qt::QueuedConnection);
    });
    return std::move(stream);
}

void ApplicationLifecycle::setPhase(app_logic::AppLifecyclePhase phase) {
    if (phase == phase_) {
        return;
    }
    phase_ = phase;
    for (const auto& [number, continuation] : subscribers_->continuations) {
        continuation.yield(phase);
    }
}

std::vector<std::int64_t> ApplicationLifecycle::subscriberNumbers() const {
    std::vector<std::int64_t> numbers;
    for (const auto& [number, continuation] : subscribers_->continuations) {
        numbers.push_back(number);
    }
    return numbers;
}

}  // namespace quorla::app
