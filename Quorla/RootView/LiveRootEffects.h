// The effects of the signed-in application, attached around the root content: the account link's
// observation, the update gate and the account start, the announcements loop, the preparation of
// the account deletion, the return from the account-link screen, the disabling of the content
// during a sign-out and the window's state reported as the application's lifecycle phase.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {
class AccountLinkStore;
class ClientUpdateGateStore;
class SignOutStore;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class ProductAnalyticsReporting;
}

namespace quorla::ui {
class AppNavigator;
}

namespace quorla::app {

class ApplicationLifecycle;
class NotificationLifecycle;
class RootUserConfigHost;

// Main thread only. The tasks start when the content appears and are cancelled when it
// disappears or the effects go away; each keyed task is started again only when its key changes.
class LiveRootEffects final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root runtime")
    // False while the sign-out store signs out: the content is disabled.
    Q_PROPERTY(bool contentEnabled READ contentEnabled NOTIFY contentEnabledChanged)
    // What NotificationLifecycleModifier attaches to the content; null without one.
    Q_PROPERTY(quorla::app::NotificationLifecycle* notifications READ notifications CONSTANT)
    Q_MOC_INCLUDE("Quorla/ApplicationLifecycle/NotificationLifecycle.h")

public:
    struct Inputs {
        app_composition::ClientUpdateGateStore* updateGate = nullptr;
        ApplicationLifecycle* lifecycle = nullptr;
        ui::AppNavigator* navigator = nullptr;
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics;
        // Joins a start that runs.
        std::function<QCoro::Task<void>()> ensureAccountStarted;
        // Prepares the deletion store of the user; none without a user.
        std::function<QCoro::Task<void>(std::optional<std::string> userID)> prepareDeletion;
        // The announcements loop in `language` until the token is cancelled.
        std::function<QCoro::Task<void>(std::string language, runtime::CancellationToken)>
            observeAnnouncements;
        // Shown and hidden with the content and told the window's state; none: no user
        // configuration is kept.
        RootUserConfigHost* userConfig = nullptr;
        NotificationLifecycle* notifications = nullptr;
    };

    explicit LiveRootEffects(Inputs inputs, QObject* parent = nullptr);
    ~LiveRootEffects() override;

    // The environment's current account link store and sign-out store (none while nobody signs
    // out); a replaced link store is observed afresh.
    void setAccountLink(app_composition::AccountLinkStore* accountLink);
    void setSignOut(app_composition::SignOutStore* signOut);

    [[nodiscard]] bool contentEnabled() const;
    [[nodiscard]] NotificationLifecycle* notifications() const { return inputs_.notifications; }
    // Raised by one for every change of the window's state.
    [[nodiscard]] std::uint64_t lifecycleGeneration() const { return lifecycleGeneration_; }

    // The content came on screen in the window `state` and `locale`: every task starts and the
    // state is reported.
    Q_INVOKABLE void appeared(Qt::ApplicationState state, quorla::l10n::AppLocale locale);
    Q_INVOKABLE void disappeared();
    // Active is reported active, every other state inactive, after the tasks of earlier changes.
    Q_INVOKABLE void applicationStateChanged(Qt::ApplicationState state);
    Q_INVOKABLE void localeChanged(quorla::l10n::AppLocale locale);

    // The lifecycle phase the root reports for a window state: never background.
    [[nodiscard]] static app_logic::AppLifecyclePhase phaseOf(Qt::ApplicationState state);

Q_SIGNALS:
    void contentEnabledChanged();

private:
    void startKeyedTasks();
    void followUpdateGate();
    void followAccountUser();
    void followAccountLink();
    void accountLinkStateChanged();

    Inputs inputs_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QPointer<app_composition::SignOutStore> signOut_;
    QMetaObject::Connection accountLinkStateConnection_;
    QMetaObject::Connection accountLinkUserConnection_;
    QMetaObject::Connection signOutConnection_;
    bool shown_ = false;
    bool contentEnabled_ = true;
    l10n::AppLocale locale_ = l10n::fallback;
    std::uint64_t lifecycleGeneration_ = 0;
    RootKeyedTask<const app_composition::AccountLinkStore*> authenticationTask_;
    RootKeyedTask<bool> updateGateStartTask_;
    RootKeyedTask<l10n::AppLocale> announcementsTask_;
    RootKeyedTask<std::optional<std::string>> deletionTask_;
    RootKeyedTask<app_logic::ClientUpdateGateState> accountStartTask_;
};

}  // namespace quorla::app
