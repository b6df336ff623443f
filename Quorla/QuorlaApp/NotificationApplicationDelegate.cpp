/*
 * Coordinates three asynchronous exchanges: ending the process, obtaining a push token and
 * delivering notification taps. Termination stops the local server, gives the account a limited
 * time to flush, then replies. Token requests share one promise, which the platform's answer
 * settles for the callers waiting on it. A tap goes straight to a live store, or is kept until one
 * is attached.
 */
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"

#include "AppComposition/Notifications/NotificationStore.h"
#include "FirebaseAdapters/Notifications/FirebaseNotificationAdapter.h"
#include "FirebaseAdapters/Notifications/FirebaseNotificationPayload.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {

// The constructor is private, so `make_shared` could not reach it. The object must be owned by a
// shared pointer before `shared_from_this` or `weak_from_this` is of use.
std::shared_ptr<NotificationApplicationDelegate> NotificationApplicationDelegate::create(
    PlatformRegistration platformRegistration, std::shared_ptr<runtime::Clock> clock,
    std::function<void()> replyToTermination) {
    return std::shared_ptr<NotificationApplicationDelegate>(new NotificationApplicationDelegate(
        std::move(platformRegistration), std::move(clock), std::move(replyToTermination)));
}

NotificationApplicationDelegate::NotificationApplicationDelegate(
    PlatformRegistration platformRegistration, std::shared_ptr<runtime::Clock> clock,
    std::function<void()> replyToTermination)
    : platformRegistration_(std::move(platformRegistration)),
      clock_(std::move(clock)),
      replyToTermination_(std::move(replyToTermination)) {}

NotificationApplicationDelegate::TerminationReply
NotificationApplicationDelegate::applicationShouldTerminate() {
    if (!stopLocalMCP_) {
        return TerminationReply::terminateNow;
    }
    // Taking the action out before the task starts makes the stop run once for each installed
    // action.
    Action stop = std::exchange(stopLocalMCP_, nullptr);
    runtime::spawn([self = shared_from_this(), stop = std::move(stop)]() -> QCoro::Task<void> {
        co_await self->terminate(stop);
    });
    return TerminationReply::terminateLater;
}

// The action is a by-value parameter, so the coroutine's frame keeps it alive while it is awaited.
QCoro::Task<void> NotificationApplicationDelegate::terminate(Action stopLocalMCP) {
    // Held strongly: the process ends with this task.
    const auto self = shared_from_this();
    co_await stopLocalMCP();
    // Checked only after the server has stopped, so a flush action installed during that wait
    // still counts.
    if (flushAccount_) {
        // Whichever ends first, the flush or the time limit, lets the process end.
        runtime::Promise<void> ended;
        // Cancels the timer's sleep once the race is decided, so a quick flush does not leave the
        // process waiting out the whole limit.
        runtime::CancellationSource limit;
        runtime::spawn([flush = flushAccount_, ended]() -> QCoro::Task<void> {
            try {
                co_await flush();
            } catch (...) {
                // A flush that failed keeps the outbox for the next start.
            }
            ended.resolve();
        });
        const auto timer = runtime::spawn([clock = clock_, ended,
                                           token = limit.token()]() -> QCoro::Task<void> {
            try {
                // The clock takes a deadline, not a duration: at a reading of 12000 the sleep ends
                // at 17000. A flush that takes 800 ms ends the wait then; one that needs 9000 ms
                // is left unfinished after 5000.
                co_await clock->sleep(clock->nowMilliseconds() + kAccountFlushMilliseconds, token);
            } catch (...) {
                // A cancelled sleep leaves without resolving, as the flush has already done so.
                co_return;
            }
            ended.resolve();
        });
        co_await ended.wait();
        limit.cancel();
        // The cancelled wait ends on a later turn; the process ends only after it, so nothing of
        // it is left behind.
        co_await timer.value();
    }
    replyToTermination_();
}

QCoro::Task<void> NotificationApplicationDelegate::registerForRemoteNotifications() {
    if (apnsToken_) {
        co_return;
    }
    if (!registration_) {
        // Set before the task is spawned, so a second caller finds the promise and waits on it
        // instead of starting another platform request.
        registration_ = runtime::Promise<void>();
        runtime::spawn([weak = weak_from_this()]() -> QCoro::Task<void> {
            if (const auto self = weak.lock()) {
                co_await self->askPlatform();
            }
        });
    }
    // The waiter needs its own copy, which shares the outcome: both answer methods empty
    // `registration_` before they settle the promise.
    const runtime::Promise<void> registration = *registration_;
    co_await registration.wait();
}

QCoro::Task<void> NotificationApplicationDelegate::askPlatform() {
    const auto weak = weak_from_this();
    // The copy keeps the callable in this frame for as long as its task is awaited.
    const PlatformRegistration request = platformRegistration_;
    std::optional<QByteArray> token;
    std::exception_ptr error;
    try {
        token = co_await request();
    } catch (...) {
        error = std::current_exception();
    }
    const auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // The token is missing only after a throw, so `error` is set whenever the other branch runs.
    if (token) {
        self->didRegisterForRemoteNotifications(*token);
    } else {
        self->didFailToRegisterForRemoteNotifications(error);
    }
}

void NotificationApplicationDelegate::didRegisterForRemoteNotifications(
    const QByteArray& deviceToken) {
    // Stored before the promise resolves, so a resumed caller that asks again finds the token and
    // returns at once.
    apnsToken_ = deviceToken;
    if (adapter_) {
        adapter_->setAPNSToken(deviceToken);
    }
    if (auto waiting = std::exchange(registration_, std::nullopt)) {
        waiting->resolve();
    }
}

void NotificationApplicationDelegate::didFailToRegisterForRemoteNotifications(
    std::exception_ptr error) {
    // Clearing the promise, with no token stored, is what lets a later call start a new request.
    // With no request waiting, the error is dropped.
    if (auto waiting = std::exchange(registration_, std::nullopt)) {
        waiting->fail(std::move(error));
    }
}

QCoro::Task<void> NotificationApplicationDelegate::didReceiveNotificationResponse(
    std::string identifier, QVariantMap userInfo) {
    app_logic::NotificationTapResponse response{
        .identifier = std::move(identifier),
        .data = firebase_adapters::FirebaseNotificationPayload::data(userInfo)};
    // The locked pointer holds the store alive until it has taken in the tap.
    if (const auto store = store_.lock()) {
        co_await store->receive(std::move(response));
        co_return;
    }
    initialResponse_ = std::move(response);
}

void NotificationApplicationDelegate::attach(
    const std::shared_ptr<app_composition::NotificationStore>& store) {
    // Set before the waiting tap is looked at, so taps from now on go directly to the store.
    store_ = store;
    if (!initialResponse_) {
        return;
    }
    // The tap is moved out of the member, so attaching again does not deliver it twice. The task
    // holds the store weakly: if the store is gone before the task runs, the tap is dropped.
    runtime::spawn(
        [store = std::weak_ptr(store),
         response = *std::exchange(initialResponse_, std::nullopt)]() -> QCoro::Task<void> {
            if (const auto live = store.lock()) {
                co_await live->receive(response);
            }
        });
}

}  // namespace quorla::app
