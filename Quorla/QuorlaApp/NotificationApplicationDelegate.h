// The application's answers to the desktop and to the notification centre: the termination
// request, the push registration the messaging adapter awaits, and tapped notifications.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QVariantMap>

#include "AppLogic/Notifications/NotificationTapResponse.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"

namespace quorla::app_composition {
class NotificationStore;
}

namespace quorla::firebase_adapters {
class FirebaseNotificationAdapter;
}

namespace quorla::app {

// One per process, held by a shared pointer; main thread only. Its tasks hold it weakly.
class NotificationApplicationDelegate final
    : public std::enable_shared_from_this<NotificationApplicationDelegate> {
public:
    // Asks the platform once for a device token; on Linux it always throws.
    using PlatformRegistration = std::function<QCoro::Task<QByteArray>()>;
    using Action = std::function<QCoro::Task<void>()>;

    enum class TerminationReply { terminateNow, terminateLater };

    // Banner, list and sound: every notification is shown while the application is in front.
    static constexpr std::uint32_t kPresentationOptions = 26;
    // How long the termination waits for the open account to push what it holds.
    static constexpr double kAccountFlushMilliseconds = 5000;

    // `replyToTermination` ends the process once a later termination is ready; `clock` never
    // steps (monotonic).
    [[nodiscard]] static std::shared_ptr<NotificationApplicationDelegate> create(
        PlatformRegistration platformRegistration, std::shared_ptr<runtime::Clock> clock,
        std::function<void()> replyToTermination);

    // Installed once the environment exists; consumed by the first termination request.
    void setStopLocalMCP(Action stopLocalMCP) { stopLocalMCP_ = std::move(stopLocalMCP); }
    // What the termination awaits after the server stopped, for at most
    // kAccountFlushMilliseconds.
    void setFlushAccount(Action flushAccount) { flushAccount_ = std::move(flushAccount); }
    void setAdapter(std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter> adapter) {
        adapter_ = std::move(adapter);
    }

    // Without a stop action: now. Otherwise the action is taken, a task stops the server, then
    // awaits the account's flush against the time limit, then replies: later. A second request
    // while that runs finds no action: now.
    TerminationReply applicationShouldTerminate();

    // Returns at once once a device token is known. Otherwise waits for the running platform
    // request, or starts one on the next turn of the loop; every caller waiting when it answers
    // gets its outcome, and after a failure the next call asks again.
    QCoro::Task<void> registerForRemoteNotifications();
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken);
    void didFailToRegisterForRemoteNotifications(std::exception_ptr error);

    [[nodiscard]] std::uint32_t willPresentNotification() const { return kPresentationOptions; }
    // A tap goes to the attached store; without one it waits, replacing an earlier waiting tap.
    QCoro::Task<void> didReceiveNotificationResponse(std::string identifier, QVariantMap userInfo);
    // The store gets the waiting tap, if any, in a task of its own.
    void attach(const std::shared_ptr<app_composition::NotificationStore>& store);
    void detach() { store_.reset(); }

    [[nodiscard]] const std::optional<QByteArray>& apnsToken() const { return apnsToken_; }

private:
    NotificationApplicationDelegate(PlatformRegistration platformRegistration,
                                    std::shared_ptr<runtime::Clock> clock,
                                    std::function<void()> replyToTermination);
    QCoro::Task<void> terminate(Action stopLocalMCP);
    QCoro::Task<void> askPlatform();

    PlatformRegistration platformRegistration_;
    std::shared_ptr<runtime::Clock> clock_;
    std::function<void()> replyToTermination_;
    std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter> adapter_;
    std::weak_ptr<app_composition::NotificationStore> store_;
    std::optional<app_logic::NotificationTapResponse> initialResponse_;
    std::optional<QByteArray> apnsToken_;
    // The waiters of the running platform request share its outcome.
    std::optional<runtime::Promise<void>> registration_;
    Action stopLocalMCP_;
    Action flushAccount_;
};

}  // namespace quorla::app
