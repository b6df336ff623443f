// The application's side of the shared account database: the widget timelines reloaded after the
// account's commits, and what the extensions wrote taken in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppComposition/AccountSession/AccountWidgetBridge.h"
#include "AppComposition/Widget/WidgetTimelineCenter.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/Clock.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/TaskHandle.h"

namespace quorla::persistence {
class SqlAccountDriver;
class UserConfigDatabaseDriver;
}  // namespace quorla::persistence

namespace quorla::app_composition {

class WidgetDatabaseObservation;

// What a bridge needs besides its account: `waitClock` never steps (runtime::MonotonicClock) and
// times the reload; `wallClock` tells when widget leases have expired; `bundle` names the
// database-changed signal.
struct WidgetDatabaseBridgeEnvironment {
    std::shared_ptr<runtime::Clock> waitClock;
    std::shared_ptr<runtime::Clock> wallClock;
    std::shared_ptr<WidgetTimelineCenter> timelines;
    runtime::BundleInfo bundle = runtime::BundleInfo::main();
};

// One per open account session, from its creation until `close()`. Main thread only; held by a
// shared_ptr, whose weak references its callbacks and tasks hold, so none keeps it alive.
//
// Reloads the timelines once when created, once when closed, and 750 ms (on the wait clock) after
// the first commit of a burst of the account driver or the user-configuration driver: commits
// during the wait are absorbed. On the database-changed signal and on the foreground notification,
// while the application is active, it tells the driver that another process wrote (every live
// query reads again), queues again the widget entries whose lease has expired, awaits
// `requestPush` and, when the recorded rejections hold one it has not reported, awaits
// `permanentlyRejected`. Handlings are not serialised; no error leaves the bridge.
class WidgetDatabaseSessionBridge final
    : public AccountWidgetBridge,
      public std::enable_shared_from_this<WidgetDatabaseSessionBridge> {
public:
    // Reads the recorded rejections at once (none when the read fails), subscribes to both
    // drivers, observes the signal (when the bundle names one and a session bus runs) and the
    // foreground notification, then reloads the timelines.
    [[nodiscard]] static std::shared_ptr<WidgetDatabaseSessionBridge> create(
        std::shared_ptr<persistence::SqlAccountDriver> driver,
        const std::shared_ptr<persistence::UserConfigDatabaseDriver>& userConfigDriver,
        std::function<QCoro::Task<void>()> requestPush,
        std::function<QCoro::Task<void>()> permanentlyRejected,
        WidgetDatabaseBridgeEnvironment environment);
    // Without close(): ends the subscriptions, the observations and the pending reload, reloading
    // nothing.
    ~WidgetDatabaseSessionBridge() override;
    WidgetDatabaseSessionBridge(const WidgetDatabaseSessionBridge&) = delete;
    WidgetDatabaseSessionBridge& operator=(const WidgetDatabaseSessionBridge&) = delete;

    // Closed for good: the pending reload is cancelled, the subscriptions and observations end,
    // and the timelines are reloaded once. A handling already past its first step goes on. A
    // second call does nothing.
    void close() override;

    // Whether the database-changed signal is observed now.
    [[nodiscard]] bool observesDatabaseChanges() const { return databaseChanged_ != nullptr; }

private:
    WidgetDatabaseSessionBridge(std::shared_ptr<persistence::SqlAccountDriver> driver,
                                std::function<QCoro::Task<void>()> requestPush,
                                std::function<QCoro::Task<void>()> permanentlyRejected,
                                WidgetDatabaseBridgeEnvironment environment);

    void scheduleTimelineReload();
    void startExternalChangeHandling();

    static QCoro::Task<void> reloadAfterWait(std::weak_ptr<WidgetDatabaseSessionBridge> weak,
                                             double untilMilliseconds,
                                             runtime::CancellationToken token);
    static QCoro::Task<void> handleExternalChange(std::weak_ptr<WidgetDatabaseSessionBridge> weak);

    std::shared_ptr<persistence::SqlAccountDriver> driver_;
    std::function<QCoro::Task<void>()> requestPush_;
    std::function<QCoro::Task<void>()> permanentlyRejected_;
    WidgetDatabaseBridgeEnvironment environment_;
    std::unordered_set<std::string> knownRejections_;
    std::vector<local_db::ReactiveQuerySubscription> subscriptions_;
    std::unique_ptr<WidgetDatabaseObservation> databaseChanged_;
    std::optional<runtime::NotificationCenter::Token> foreground_;
    std::optional<runtime::TaskHandle<>> reload_;
    bool closed_ = false;
};

// The factory the composition root installs in place of makeInactiveWidgetBridge: a bridge per
// opened account over these clocks and timelines, its signal named by the main bundle.
[[nodiscard]] AccountWidgetBridgeFactory makeWidgetDatabaseSessionBridgeFactory(
    std::shared_ptr<runtime::Clock> waitClock, std::shared_ptr<runtime::Clock> wallClock,
    std::shared_ptr<WidgetTimelineCenter> timelines);

}  // namespace quorla::app_composition
