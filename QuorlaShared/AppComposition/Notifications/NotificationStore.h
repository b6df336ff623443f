// The application's push notifications: the device's registration with the server for the signed-in
// user, and where a tapped notification leads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/Account/SignOut/SignOutPorts.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/Notifications/NotificationPermissionStatus.h"
#include "AppLogic/Notifications/NotificationRegistrationResult.h"
#include "AppLogic/Notifications/NotificationRegistrationTrigger.h"
#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "AppLogic/Notifications/NotificationTapResponse.h"
#include "AppLogic/Notifications/NotificationTapState.h"
#include "AppLogic/Notifications/NotificationTapTarget.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CallContext.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace taskapp::v1 {
class RegisterDeviceRequest;
class RegisterDeviceResponse;
}  // namespace taskapp::v1

namespace quorla::app_logic {
class AppLifecycleSource;
class AuthenticationAdapter;
class NotificationAnalytics;
class NotificationPort;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

class SupportRequestDiagnosticsSource;

// Main thread only; one for the process, not observable: screens read the two getters. Registers
// the device on every authentication event, on becoming active, on a new push token, when the task
// list appears (the only moment the user is asked for permission) and when the locale changes.
// Registrations run one at a time in the order scheduled; one that a newer authentication event,
// `stop()` or the sign-out overtook changes nothing. After `unregisterDevice()` nothing is
// registered for that user until another one signs in.
class NotificationStore final : public app_logic::SignOutPushRegistrationPort,
                                public std::enable_shared_from_this<NotificationStore> {
public:
    using RegisterDevice = std::function<QCoro::Task<taskapp::v1::RegisterDeviceResponse>(
        std::string userID, taskapp::v1::RegisterDeviceRequest request,
        runtime::CallContext context)>;
    // The workspace as stored locally, none when it is not.
    using ReadTargetWorkspace =
        std::function<QCoro::Task<std::optional<app_logic::NotificationTapWorkspace>>(
            std::string workspaceID)>;
    // The task a task or comment target names, none when it is not stored.
    using ReadTargetTask = std::function<QCoro::Task<std::optional<app_logic::NotificationTapTask>>(
        app_logic::NotificationTapTarget target)>;
    using SelectWorkspace = std::function<QCoro::Task<void>(std::string workspaceID)>;

    struct Arguments {
        std::shared_ptr<app_logic::NotificationPort> port;
        std::shared_ptr<app_logic::AuthenticationAdapter> authentication;
        std::shared_ptr<app_logic::AppLifecycleSource> lifecycle;
        rpc_contract::BootstrapLocale locale = rpc_contract::BootstrapLocale::en;
        std::shared_ptr<app_logic::NotificationAnalytics> analytics;
        RegisterDevice registerDevice;
        ReadTargetWorkspace readTargetWorkspace;
        std::function<app_logic::TaskListRoute::Selection()> currentTaskListSelection;
        ReadTargetTask readTargetTask;
        SelectWorkspace selectWorkspace;
        std::function<void(app_logic::Route)> navigate;
        // Called each time a registration for the task list has read the permission.
        std::function<void()> onPermissionResolved;
        // Told which user's push token the server holds; the process-wide source in the
        // application. Not owned.
        SupportRequestDiagnosticsSource* diagnostics = nullptr;
    };

    // Shared, because its tasks hold it weakly. Nothing starts.
    [[nodiscard]] static std::shared_ptr<NotificationStore> create(Arguments arguments);
    ~NotificationStore() override;
    NotificationStore(const NotificationStore&) = delete;
    NotificationStore& operator=(const NotificationStore&) = delete;

    // The last registration attempt that ran to its end.
    [[nodiscard]] const std::optional<app_logic::NotificationRegistrationResult>&
    registrationResult() const {
        return registrationResult_;
    }
    [[nodiscard]] const std::optional<app_logic::NotificationPermissionStatus>& permissionStatus()
        const {
        return permissionStatus_;
    }

    // Follows the authentication, the push tokens and the lifecycle; nothing while it does.
    void start();
    // Ends the following and drops every registration scheduled so far; `start()` may follow.
    void stop();

    // Schedules a registration and waits for it; `token` cancels it. Failures end up in
    // `registrationResult`, never here. Returns at once when no registration may be scheduled.
    QCoro::Task<void> registerFor(app_logic::NotificationRegistrationTrigger trigger,
                                  std::optional<std::string> refreshedToken,
                                  runtime::CancellationToken token = {});
    // Registers, asking for permission when it is not determined, when `userID` is signed in.
    QCoro::Task<void> taskListDidAppear(std::string userID, runtime::CancellationToken token = {});
    // Reads the permission without asking; throws the port's error, keeping the stored status.
    QCoro::Task<app_logic::NotificationPermissionStatus> refreshPermissionStatus();

    // Takes in the task list's local state and the locale, decides a waiting tap again, and
    // registers again when the locale changed.
    QCoro::Task<void> update(app_logic::NotificationTapLocalState localState,
                             std::vector<std::string> knownWorkspaceIDs,
                             rpc_contract::BootstrapLocale locale,
                             runtime::CancellationToken token = {});
    // Handles one tap: navigates, selecting its workspace first, or keeps it waiting for that
    // workspace's data. A repeat of the last tap's identifier is ignored.
    QCoro::Task<void> receive(app_logic::NotificationTapResponse response);

    // Registers the device once more without a push token and refuses further registrations for
    // the signed-in user. Throws AuthAdapterError configuration without a user or when the user
    // changed meanwhile, the port's or the call's error, or
    // NotificationUnregistrationError::invalidResponse.
    QCoro::Task<void> unregisterDevice(runtime::CallContext context) override;

private:
    // What a registration captured when it was scheduled.
    struct Registration {
        app_logic::NotificationRegistrationTrigger trigger;
        std::string userID;
        std::optional<std::string> refreshedToken;
        std::uint64_t generation;
        std::uint64_t cancellationGeneration;
        std::uint64_t tokenDiagnosticsGeneration;
    };

    explicit NotificationStore(Arguments arguments);

    static QCoro::Task<void> observeAuthentication(
        std::weak_ptr<NotificationStore> weak,
        runtime::AsyncStream<std::optional<app_logic::AuthenticationUser>> changes,
        runtime::CancellationToken token);
    static QCoro::Task<void> observeTokens(std::weak_ptr<NotificationStore> weak,
                                           runtime::AsyncStream<std::string> tokens,
                                           runtime::CancellationToken token);
    static QCoro::Task<void> observeLifecycle(
        std::weak_ptr<NotificationStore> weak,
        runtime::AsyncStream<app_logic::AppLifecyclePhase> phases, bool wasActive,
        runtime::CancellationToken token);

    [[nodiscard]] bool isCurrentUser(const std::string& userID) const;
    void handleAuthenticationChange(const std::optional<std::string>& userID);
    std::optional<runtime::TaskHandle<>> scheduleRegistration(
        app_logic::NotificationRegistrationTrigger trigger,
        std::optional<std::string> refreshedToken);
    static QCoro::Task<void> runRegistration(std::weak_ptr<NotificationStore> weak,
                                             std::optional<runtime::TaskHandle<>> previous,
                                             Registration registration,
                                             runtime::CancellationToken token);
    static QCoro::Task<void> performRegistration(std::weak_ptr<NotificationStore> weak,
                                                 Registration registration,
                                                 runtime::CancellationToken token);
    void recordPushToken(const std::string& userID, bool registered) const;

    QCoro::Task<app_logic::NotificationTapLocalState> resolveLocalState(
        app_logic::NotificationTapTarget target);
    QCoro::Task<void> applyTapTransition(app_logic::NotificationTapTransition transition,
                                         std::uint64_t generation);
    QCoro::Task<void> retryPendingTap();

    Arguments arguments_;
    rpc_contract::BootstrapLocale locale_;
    std::optional<app_logic::NotificationRegistrationResult> registrationResult_;
    std::optional<app_logic::NotificationPermissionStatus> permissionStatus_;
    app_logic::NotificationTapLocalState localState_;
    std::vector<std::string> knownWorkspaceIDs_;
    app_logic::NotificationTapState taps_;
    std::uint64_t tapGeneration_ = 0;
    std::optional<std::uint64_t> pendingWorkspaceReadGeneration_;
    std::uint64_t registrationGeneration_ = 0;
    std::uint64_t registrationCancellationGeneration_ = 0;
    std::optional<std::string> observedUserID_;
    std::uint64_t tokenDiagnosticsGeneration_ = 0;
    std::vector<runtime::TaskHandle<>> observations_;
    std::optional<runtime::TaskHandle<>> registrationTask_;
    std::optional<std::string> suspendedUserID_;
};

}  // namespace quorla::app_composition
