/*
 * Connects one account session to the widgets in both directions. Outwards, commits of the two
 * drivers hop to the main thread, where scheduleTimelineReload() folds a burst into one delayed
 * reload. Inwards, the bus signal and the foreground notification both start
 * handleExternalChange(), which refreshes the driver, requeues expired entries, asks for a push
 * and then looks for new rejections. The coroutines are static and hold the bridge weakly, locking
 * it only between awaits, so closing or dropping the session never waits for them.
 */
#include "AppComposition/Widget/WidgetDatabaseSessionBridge.h"

#include <cmath>
#include <exception>
#include <utility>

#include "AppComposition/Widget/WidgetDatabaseAppEvents.h"
#include "AppComposition/Widget/WidgetDatabaseObservation.h"
#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"
#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace {

// Commits at 0, 200 and 700 ms give one reload at 750 ms; a commit at 760 ms starts another wait,
// ending at 1510 ms.
constexpr double kTimelineReloadDelayMilliseconds = 750;

std::unordered_set<std::string> readRejectionsOrNone(persistence::SqlAccountDriver& driver) {
    try {
        return driver.readTaskMutationRejectionIDs();
    } catch (...) {
        // Every rejection recorded later is then new; none is lost.
        return {};
    }
}

}  // namespace

WidgetDatabaseSessionBridge::WidgetDatabaseSessionBridge(
    std::shared_ptr<persistence::SqlAccountDriver> driver,
    std::function<QCoro::Task<void>()> requestPush,
    std::function<QCoro::Task<void>()> permanentlyRejected,
    WidgetDatabaseBridgeEnvironment environment)
    : driver_(std::move(driver)),
      requestPush_(std::move(requestPush)),
      permanentlyRejected_(std::move(permanentlyRejected)),
      environment_(std::move(environment)) {}

std::shared_ptr<WidgetDatabaseSessionBridge> WidgetDatabaseSessionBridge::create(
    std::shared_ptr<persistence::SqlAccountDriver> driver,
    const std::shared_ptr<persistence::UserConfigDatabaseDriver>& userConfigDriver,
    std::function<QCoro::Task<void>()> requestPush,
    std::function<QCoro::Task<void>()> permanentlyRejected,
    WidgetDatabaseBridgeEnvironment environment) {
    std::shared_ptr<WidgetDatabaseSessionBridge> bridge(
        new WidgetDatabaseSessionBridge(std::move(driver), std::move(requestPush),
                                        std::move(permanentlyRejected), std::move(environment)));
    // The baseline is taken before any callback is registered, so rejections recorded in earlier
    // sessions are not reported again.
    bridge->knownRejections_ = readRejectionsOrNone(*bridge->driver_);

    const std::weak_ptr<WidgetDatabaseSessionBridge> weak = bridge;
    // The drivers call back on the thread that committed.
    const auto onCommit = [weak] {
        // `reload_` and `closed_` have no lock, so they are touched on the main thread only. The
        // weak reference is also locked there, which keeps the bridge from being destroyed on a
        // committing thread.
        runtime::runOnMainThread([weak] {
            if (const auto self = weak.lock()) {
                self->scheduleTimelineReload();
            }
        });
    };
    bridge->subscriptions_.push_back(bridge->driver_->subscribe(onCommit));
    bridge->subscriptions_.push_back(userConfigDriver->subscribe(onCommit));

    const auto onExternalChange = [weak] {
        if (const auto self = weak.lock()) {
            self->startExternalChangeHandling();
        }
    };
    // May be null; the bridge then takes in external changes on the foreground notification alone.
    bridge->databaseChanged_ =
        WidgetDatabaseObservation::create(onExternalChange, bridge->environment_.bundle);
    bridge->foreground_ = runtime::NotificationCenter::defaultCenter().addObserver(
        std::string(kDatabaseForegroundNotification), onExternalChange);

    bridge->environment_.timelines->reloadAllTimelines();
    return bridge;
}

WidgetDatabaseSessionBridge::~WidgetDatabaseSessionBridge() {
    if (reload_) {
        reload_->cancel();
    }
    for (const auto& subscription : subscriptions_) {
        subscription.unsubscribe();
    }
}

void WidgetDatabaseSessionBridge::close() {
    if (closed_) {
        return;
    }
    // Set before the teardown, because a commit may already have queued its hop to the main
    // thread; scheduleTimelineReload() then finds the flag and arms nothing.
    closed_ = true;
    if (reload_) {
        reload_->cancel();
        reload_.reset();
    }
    for (const auto& subscription : subscriptions_) {
        subscription.unsubscribe();
    }
    subscriptions_.clear();
    databaseChanged_.reset();
    foreground_.reset();
    // Stands in for the reload cancelled above, so the last commits still reach the widgets.
    environment_.timelines->reloadAllTimelines();
}

void WidgetDatabaseSessionBridge::scheduleTimelineReload() {
    // A set `reload_` means that a wait is running, and its reload will cover this commit too.
    if (closed_ || reload_) {
        return;
    }
    const double until =
        environment_.waitClock->nowMilliseconds() + kTimelineReloadDelayMilliseconds;
    reload_ = runtime::spawn([weak = weak_from_this(), until](runtime::CancellationToken token) {
        return reloadAfterWait(weak, until, std::move(token));
    });
}

QCoro::Task<void> WidgetDatabaseSessionBridge::reloadAfterWait(
    std::weak_ptr<WidgetDatabaseSessionBridge> weak, double untilMilliseconds,
    runtime::CancellationToken token) {
    // Only the clock is taken from the bridge; the strong reference ends before the sleep, so a
    // waiting reload does not keep a dropped bridge alive.
    std::shared_ptr<runtime::Clock> clock;
    if (const auto self = weak.lock()) {
        clock = self->environment_.waitClock;
    } else {
        co_return;
    }
    try {
        co_await clock->sleep(untilMilliseconds, token);
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    const auto self = weak.lock();
    if (!self || self->closed_) {
        co_return;
    }
    // Cleared before the reload, so the next commit can arm a new wait. Left set, it would make
    // scheduleTimelineReload() ignore every later commit.
    self->reload_.reset();
    self->environment_.timelines->reloadAllTimelines();
}

void WidgetDatabaseSessionBridge::startExternalChangeHandling() {
    // The task handle is not kept, so close() cannot cancel a handling; it runs on with its own
    // references.
    runtime::spawn([weak = weak_from_this()] { return handleExternalChange(weak); });
}

QCoro::Task<void> WidgetDatabaseSessionBridge::handleExternalChange(
    std::weak_ptr<WidgetDatabaseSessionBridge> weak) {
    std::shared_ptr<persistence::SqlAccountDriver> driver;
    std::shared_ptr<runtime::Clock> wallClock;
    {
        // The block releases the bridge before the first await. The driver and the clock are held
        // by shared copies, so the outbox work can finish even if the bridge goes away.
        const auto self = weak.lock();
        if (!self || self->closed_ || !WidgetDatabaseAppEvents::isApplicationActive()) {
            co_return;
        }
        driver = self->driver_;
        wallClock = self->environment_.wallClock;
    }
    // Comes before the steps that can end the handling early, so live queries read again even when
    // the retry fails.
    driver->invalidateExternalChanges();

    // Drops the fraction, 1700.9 becoming 1700, and owns the clock, since the repository may call
    // it after the bridge is gone.
    const auto wholeMilliseconds = [wallClock] { return std::floor(wallClock->nowMilliseconds()); };
    app_logic::OffloadedLocalTaskOutboxRepository outbox(local_db::LocalTaskOutboxRepository{
        .driver = driver, .nowMilliseconds = wholeMilliseconds});
    auto retrying = outbox.retryExpiredWidgetInFlight(wholeMilliseconds());
    const auto retried = co_await std::move(retrying);
    // Without a retry result the handling ends here: no push is requested and the rejections are
    // not read.
    if (!retried) {
        co_return;
    }
    for (const auto& row : retried->corruptRows) {
        driver->reportUnreadableRow(local_db::unreadableOutboxRow("outbox", row));
    }

    std::function<QCoro::Task<void>()> requestPush;
    // The closure is copied out, so the await below runs without holding the bridge.
    if (const auto self = weak.lock()) {
        requestPush = self->requestPush_;
    } else {
        co_return;
    }
    try {
        co_await requestPush();
    } catch (...) {
        // The workers report their own trouble; the rejection check does not depend on the push.
    }

    auto reading = [driver] { return driver->readTaskMutationRejectionIDs(); };
    std::unordered_set<std::string> recorded;
    try {
        recorded = co_await runtime::offload(std::move(reading));
    } catch (...) {
        // The known set is left as it was, so a later handling still sees the same rejections as
        // new.
        co_return;
    }
    std::function<QCoro::Task<void>()> permanentlyRejected;
    {
        const auto self = weak.lock();
        if (!self) {
            co_return;
        }
        bool anyNew = false;
        // With {a, b} known, a recorded {a, c} reports because of c and becomes the known set; a
        // recorded {a} reports nothing and leaves {a, b}.
        for (const auto& id : recorded) {
            if (!self->knownRejections_.contains(id)) {
                anyNew = true;
                break;
            }
        }
        if (!anyNew) {
            co_return;
        }
        // Replaced before the await and with no suspension since the comparison, so an overlapping
        // handling that read the same identifiers finds them known and does not report them twice.
        self->knownRejections_ = std::move(recorded);
        permanentlyRejected = self->permanentlyRejected_;
    }
    try {
        co_await permanentlyRejected();
    } catch (...) {
        // Nothing reports back through this closure.
    }
}

AccountWidgetBridgeFactory makeWidgetDatabaseSessionBridgeFactory(
    std::shared_ptr<runtime::Clock> waitClock, std::shared_ptr<runtime::Clock> wallClock,
    std::shared_ptr<WidgetTimelineCenter> timelines) {
    return
        [waitClock = std::move(waitClock), wallClock = std::move(wallClock),
         timelines = std::move(timelines)](
            std::shared_ptr<persistence::SqlAccountDriver> driver,
            std::shared_ptr<persistence::UserConfigDatabaseDriver> userConfigDriver,
            std::function<QCoro::Task<void>()> requestPush,
            std::function<QCoro::Task<void>()> rejected) -> std::shared_ptr<AccountWidgetBridge> {
            // The clocks and the timelines are copied, not moved, because the factory is called
            // once per opened account.
            return WidgetDatabaseSessionBridge::create(
                std::move(driver), userConfigDriver, std::move(requestPush), std::move(rejected),
                {.waitClock = waitClock, .wallClock = wallClock, .timelines = timelines});
        };
}

}  // namespace quorla::app_composition
