#include "FirebaseAdapters/Notifications/FreedesktopNotificationPermissionClient.h"

#include <memory>
#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>

#include "Runtime/Cancellation.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {
namespace {

// Stops the answer's deadline however the wait ends.
struct StopDeadlineOnExit {
    runtime::CancellationSource source;

    StopDeadlineOnExit() = default;
    StopDeadlineOnExit(const StopDeadlineOnExit&) = delete;
    StopDeadlineOnExit& operator=(const StopDeadlineOnExit&) = delete;
    ~StopDeadlineOnExit() { source.cancel(); }
};

// The watcher goes with the wait: a call the deadline gave up on must not keep it alive. Deleted
// later, as the wait may end inside the watcher's own signal.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// The bus's own timeout only bounds how long an unanswered call lingers after the deadline has
// decided; the deadline runs on the clock.
constexpr int kBusCallTimeoutMilliseconds = 5000;

// Whether a notification server answers on `bus` before `clock` passes the deadline.
QCoro::Task<bool> notificationServerAnswers(QDBusConnection bus,
                                            std::shared_ptr<runtime::Clock> clock) {
    const auto call = QDBusMessage::createMethodCall(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "GetServerInformation");
    const auto pending = bus.asyncCall(call, kBusCallTimeoutMilliseconds);
    // Without a connection the call has failed already and no watcher would ever hear of it.
    if (pending.isFinished()) {
        co_return !pending.isError();
    }

    runtime::Promise<bool> answered;
    StopDeadlineOnExit deadlineStop;
    runtime::spawn([clock, answered, token = deadlineStop.source.token(),
                    deadline = clock->nowMilliseconds() +
                               FreedesktopNotificationPermissionClient::kServerAnswerMilliseconds]()
                       -> QCoro::Task<void> {
        co_await clock->sleep(deadline, token);
        answered.resolve(false);
    });
    const std::unique_ptr<QDBusPendingCallWatcher, DeleteLater> watcher(
        new QDBusPendingCallWatcher(pending));
    QObject::connect(
        watcher.get(), &QDBusPendingCallWatcher::finished, watcher.get(),
        [answered](QDBusPendingCallWatcher* finished) { answered.resolve(!finished->isError()); });
    auto waiting = answered.wait();
    co_return co_await std::move(waiting);
}

}  // namespace

FreedesktopNotificationPermissionClient::FreedesktopNotificationPermissionClient(
    QDBusConnection bus, std::shared_ptr<runtime::Clock> clock)
    : bus_(std::move(bus)), clock_(std::move(clock)) {}

QCoro::Task<SystemNotificationStatus>
FreedesktopNotificationPermissionClient::authorizationStatus() {
    auto asking = notificationServerAnswers(bus_, clock_);
    const bool answers = co_await std::move(asking);
    co_return answers ? SystemNotificationStatus::authorized : SystemNotificationStatus::denied;
}

QCoro::Task<void> FreedesktopNotificationPermissionClient::requestAuthorization(
    NotificationAuthorizationOptions) {
    co_return;
}

}  // namespace quorla::firebase_adapters
