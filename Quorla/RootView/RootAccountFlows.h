// The account flows of the root's screens: the account-link screen's actions over the current
// account-link store, and the settings' account deletion.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "Quorla/RootView/RootAccountDeletion.h"
#include "UI/Auth/AuthScreenPresentation.h"

namespace quorla::app_composition {
class AccountLinkStore;
}

namespace quorla::app_logic {
class ProductAnalyticsReporting;
}

namespace quorla::ui {
class AppNavigator;
class AuthScreenModel;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

// Main thread only. Follows the account-link store it is given until replaced; the screens' models
// it makes follow it too. The stores and actions outlive it; a link or deletion run under way
// keeps only what its inputs hold.
class RootAccountFlows final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        ui::AppNavigator* navigator = nullptr;
        ui::NoticeStore* notices = nullptr;
        // The task list store's reporter, read at each continuation; none: nothing is reported.
        std::function<std::shared_ptr<app_logic::ProductAnalyticsReporting>()> analytics;
        bool appleAvailable = false;
        // The deletion run's inputs, read at each run; none: deleting does nothing.
        std::function<RootAccountDeletionInputs()> deletion;
    };

    explicit RootAccountFlows(Inputs inputs, QObject* parent = nullptr);
    ~RootAccountFlows() override;

    void setAccountLink(app_composition::AccountLinkStore* accountLink);
    [[nodiscard]] ui::AuthScreenPresentation presentation() const;

    // Reports the skipped onboarding when the task list has a reporter, then shows the bootstrap.
    void continueWithoutLinking() const;
    // Each started on its own; the screen follows the link store's state, not their results.
    void link(app_logic::FederatedAuthProvider provider) const;
    void confirmSwitch() const;
    // At once, without a task.
    void cancelSwitch() const;
    // The settings' deletion run (RootAccountDeletion.h).
    [[nodiscard]] QCoro::Task<void> deleteAccount() const;

    // An account-link screen's model over these flows, kept current with the link store and
    // owned by `owner`.
    [[nodiscard]] ui::AuthScreenModel* makeAuthScreenModel(QObject* owner);

Q_SIGNALS:
    // The link store's state or user changed, or the store was replaced.
    void presentationChanged();

private:
    Inputs inputs_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QMetaObject::Connection stateConnection_;
    QMetaObject::Connection userConnection_;
};

}  // namespace quorla::app
