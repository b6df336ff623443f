// The linking of an anonymous account and the signed-in user, as the screens follow them.
#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "AppLogic/Account/Link/AccountLink.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class AccountLinkController;
class AuthenticationAdapter;
class ProductAnalyticsReporting;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Takes over the controller's `onStateChange` (holding the store weakly): the
// provider of a link attempt is kept from linking or switching until ready, which reports it as
// linked to the analytics and refreshes the user, or idle; a failure reports an unavailable
// authentication. `stateChanged` and `userChanged` fire only on a real change.
class AccountLinkStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canLinkAnonymousAccount READ canLinkAnonymousAccount NOTIFY userChanged)
    Q_PROPERTY(bool hasLinkedAccount READ hasLinkedAccount NOTIFY userChanged)

public:
    explicit AccountLinkStore(
        std::shared_ptr<app_logic::AccountLinkController> controller,
        std::shared_ptr<app_logic::AuthenticationAdapter> authentication = nullptr,
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics = nullptr,
        QObject* parent = nullptr);
    ~AccountLinkStore() override;

    [[nodiscard]] const app_logic::AccountLinkState& state() const { return state_; }
    [[nodiscard]] const std::optional<app_logic::AuthenticationUser>& user() const { return user_; }
    [[nodiscard]] bool canLinkAnonymousAccount() const;
    [[nodiscard]] bool hasLinkedAccount() const;
    [[nodiscard]] const std::shared_ptr<app_logic::AccountLinkController>& controller() const {
        return controller_;
    }
    [[nodiscard]] const std::shared_ptr<app_logic::ProductAnalyticsReporting>& analytics() const {
        return analytics_;
    }
    void setAnalytics(std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics);

    // Follows the adapter's changes of the signed-in user until they end or the token is
    // cancelled; returns at once without an adapter.
    QCoro::Task<void> observeAuthentication(runtime::CancellationToken token);

    QCoro::Task<app_logic::AccountLinkActionResult> link(app_logic::FederatedAuthProvider provider);
    QCoro::Task<app_logic::AccountLinkActionResult> confirmAccountSwitch();
    void cancel();

Q_SIGNALS:
    void stateChanged();
    void userChanged();

private:
    void receive(const app_logic::AccountLinkState& state);
    void setUser(std::optional<app_logic::AuthenticationUser> user);

    app_logic::AccountLinkState state_;
    std::optional<app_logic::AuthenticationUser> user_;
    std::shared_ptr<app_logic::AccountLinkController> controller_;
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;
    std::optional<app_logic::FederatedAuthProvider> pendingProvider_;
};

}  // namespace quorla::app_composition
