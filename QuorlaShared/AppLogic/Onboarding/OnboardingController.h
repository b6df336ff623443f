// Runs onboarding's starts for the screens: the anonymous bootstrap or a provider sign-in with the
// authenticated bootstrap, then the preparation of the new account's data.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "AppLogic/AccountData/OnboardingAccountPreparing.h"
#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"
#include "AppLogic/Bootstrap/BootstrapProbing.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`); a running start keeps it alive. Every
// operation changes the state through OnboardingLogic and then tells `onStateChange`, also when
// nothing changed, except a start that the logic ignores. Nothing throws: every failure ends as a
// failed start carrying its bootstrap result, and a cancelled provider sign-in returns to idle.
// The preparing operation is the only guard against overlapping starts; it carries no attempt
// number, so a start's result applies whenever the same method is preparing when it arrives.
class OnboardingController : public std::enable_shared_from_this<OnboardingController> {
public:
    using StateChangeCallback = std::function<void(const OnboardingState&)>;

    // `onAccountSwitchStarted` is called right before a provider sign-in that may replace the
    // signed-in user; it should not throw, and a throw is ignored.
    [[nodiscard]] static std::shared_ptr<OnboardingController> create(
        OnboardingState state, std::shared_ptr<BootstrapProbing> anonymous,
        std::shared_ptr<AuthenticationAdapter> authentication,
        std::shared_ptr<FederatedCredentialSource> credentials,
        AuthenticatedAccountBootstrap authenticated,
        std::shared_ptr<OnboardingAccountPreparing> initialAccount,
        std::function<void()> onAccountSwitchStarted);

    OnboardingController(const OnboardingController&) = delete;
    OnboardingController& operator=(const OnboardingController&) = delete;

    [[nodiscard]] const OnboardingState& state() const { return state_; }

    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    void begin(bool initialPreparationRequired);
    void presentLogin(bool presented);
    void returnAfterSignOut();

    // Runs one start with `method` to its end: anonymous through the anonymous probe; federated
    // through the provider's credential, the sign-in and the authenticated bootstrap of the user it
    // signed in. A ready account then has its initial data prepared, whose failure fails the start
    // like a failed connection. Returns at once when the logic ignores the start.
    QCoro::Task<void> start(OnboardingMethod method, rpc_contract::BootstrapLocale initialLocale,
                            runtime::CallContext context = {});

    // Starts the failed method again; does nothing unless the last start failed.
    QCoro::Task<void> retry(rpc_contract::BootstrapLocale initialLocale,
                            runtime::CallContext context = {});

private:
    OnboardingController(OnboardingState state, std::shared_ptr<BootstrapProbing> anonymous,
                         std::shared_ptr<AuthenticationAdapter> authentication,
                         std::shared_ptr<FederatedCredentialSource> credentials,
                         AuthenticatedAccountBootstrap authenticated,
                         std::shared_ptr<OnboardingAccountPreparing> initialAccount,
                         std::function<void()> onAccountSwitchStarted);

    // The result of one start; none when the person abandoned the sign-in.
    QCoro::Task<std::optional<BootstrapResult>> attempt(OnboardingMethod method,
                                                        rpc_contract::BootstrapLocale initialLocale,
                                                        runtime::CallContext context);
    QCoro::Task<std::optional<BootstrapResult>> signInAndBootstrap(
        FederatedAuthProvider provider, rpc_contract::BootstrapLocale initialLocale,
        runtime::CallContext context);
    void publish(OnboardingState state);

    OnboardingState state_;
    StateChangeCallback onStateChange_;
    std::shared_ptr<BootstrapProbing> anonymous_;
    std::shared_ptr<AuthenticationAdapter> authentication_;
    std::shared_ptr<FederatedCredentialSource> credentials_;
    AuthenticatedAccountBootstrap authenticated_;
    std::shared_ptr<OnboardingAccountPreparing> initialAccount_;
    std::function<void()> onAccountSwitchStarted_;
};

}  // namespace quorla::app_logic
