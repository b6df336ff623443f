// When the application's one notification store exists and runs: made once the application
// delegate is there and an interrupted account exit has been finished, published in the
// environment, wired to the delegate, told the local account data and the language, started for
// every signed-in user and stopped when the root goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "L10n/Runtime/AppLocale.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {
class AccountLinkStore;
class NotificationStore;
class SupportRequestDiagnosticsSource;
}  // namespace quorla::app_composition

namespace quorla::firebase_adapters {
class FirebaseNotificationAdapter;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class NotificationApplicationDelegate;

// Main thread only; owned by the root, over an environment that outlives it. The store it makes
// lives as long as this object, so a change of user keeps it: the run keyed by the signed-in
// user's uid ("" without one) only re-attaches and starts it. One object publishes at most one
// store: nothing suspends between the check for a cancelled run and the publication.
class NotificationLifecycle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root runtime")

public:
    // Given the action that registers for remote notifications through the delegate.
    using MakeAdapter =
        std::function<std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter>(
            std::function<QCoro::Task<void>()> registerForRemoteNotifications)>;

    struct Inputs {
        // None: no store is ever made.
        std::shared_ptr<NotificationApplicationDelegate> delegate;
        // Whose locale, for the system's languages, the store registers in; none: the fallback.
        ui::DisplaySettingsStore* displaySettings = nullptr;
        // The push adapter over the delegate's registration; none: the desktop's, timed on the
        // environment's wait clock.
        MakeAdapter makeAdapter{};
        // None: the process's.
        app_composition::SupportRequestDiagnosticsSource* diagnostics = nullptr;
    };

    NotificationLifecycle(AppEnvironment& environment, Inputs inputs, QObject* parent = nullptr);
    // Stops the store when still shown.
    ~NotificationLifecycle() override;

    // The root appeared: the run for the signed-in user starts.
    Q_INVOKABLE void appeared();
    // Cancels the run, stops the store (kept here and in the environment) and detaches it from
    // the delegate, which holds the taps that come meanwhile.
    Q_INVOKABLE void disappeared();

    [[nodiscard]] const std::shared_ptr<app_composition::NotificationStore>& store() const {
        return store_;
    }

private:
    static QCoro::Task<void> run(QPointer<NotificationLifecycle> self,
                                 runtime::CancellationToken token);
    [[nodiscard]] std::shared_ptr<app_composition::NotificationStore> makeStore(
        std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter>& adapter) const;
    // What the store is told: the snapshot of the local data and the locale, both read now.
    [[nodiscard]] QCoro::Task<void> refresh(
        std::shared_ptr<app_composition::NotificationStore> store) const;
    void followAccountLink();
    void followUser();
    void localDataChanged();
    void localeChanged();
    void refreshLater();
    [[nodiscard]] std::string userKey() const;
    [[nodiscard]] l10n::AppLocale locale() const;

    AppEnvironment& environment_;
    Inputs inputs_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QMetaObject::Connection accountUserConnection_;
    bool shown_ = false;
    // What the change observers compare against, taken at each appearance.
    local_db::LocalInitialTaskListState local_;
    l10n::AppLocale locale_ = l10n::fallback;
    std::shared_ptr<app_composition::NotificationStore> store_;
    RootKeyedTask<std::string> task_;
};

}  // namespace quorla::app
