// Runs linking and account switching for the screens: the machine's commands through the
// federated authentication port, the application lifecycle, and the hand-off of a new account.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Link/AccountLink.h"
#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/CallContext.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`). A running request keeps the
// controller alive; the lifecycle observation holds it weakly and ends with it. Port failures
// become outcome events and never escape; `onStateChange` is told only of a changed state.
class AccountLinkController : public std::enable_shared_from_this<AccountLinkController> {
public:
    // Takes the application over to the account now signed in; the state becomes ready only
    // after it finishes. It should not throw: a throw counts as finished.
    using AccountSwitchedCallback = std::function<QCoro::Task<void>(FederatedAccountSession)>;
    using StateChangeCallback = std::function<void(const AccountLinkState&)>;

    [[nodiscard]] static std::shared_ptr<AccountLinkController> create(
        std::shared_ptr<FederatedAccountAuthPort> auth, AccountSwitchedCallback onAccountSwitched,
        StateChangeCallback onStateChange, std::function<void()> onAccountSwitchStarted);

    AccountLinkController(const AccountLinkController&) = delete;
    AccountLinkController& operator=(const AccountLinkController&) = delete;
    ~AccountLinkController();

    [[nodiscard]] const AccountLinkState& state() const { return machine_.state; }
    [[nodiscard]] const AccountLinkMachine& machine() const { return machine_; }

    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    // Starts a link from idle or a failure in the foreground and returns once its outcome has
    // been applied; `ignored` at once otherwise.
    QCoro::Task<AccountLinkActionResult> link(FederatedAuthProvider provider,
                                              runtime::CallContext context = {});

    // Switches to the existing account that waits for confirmation and returns after the
    // switch, the hand-off and the final state; `ignored` at once otherwise.
    QCoro::Task<AccountLinkActionResult> confirmAccountSwitch(runtime::CallContext context = {});

    // Abandons linking, a failure or a waiting confirmation; a running switch goes on.
    void cancel();

    void setAppActive(bool active);

    // Follows `source` from now on, replacing an earlier observation; the application counts as
    // active unless it is in the background now.
    void observeLifecycle(const std::shared_ptr<AppLifecycleSource>& source);

private:
    AccountLinkController(std::shared_ptr<FederatedAccountAuthPort> auth,
                          AccountSwitchedCallback onAccountSwitched,
                          StateChangeCallback onStateChange,
                          std::function<void()> onAccountSwitchStarted);

    AccountLinkTransition apply(const AccountLinkEvent& event);
    // Applies an event that yields no commands but discards, and runs those.
    void applyAndDiscard(const AccountLinkEvent& event);
    QCoro::Task<AccountLinkActionResult> perform(AccountLinkEvent event,
                                                 runtime::CallContext context);
    QCoro::Task<void> execute(AccountLinkCommand command, runtime::CallContext context);

    std::shared_ptr<FederatedAccountAuthPort> auth_;
    AccountSwitchedCallback onAccountSwitched_;
    std::function<void()> onAccountSwitchStarted_;
    StateChangeCallback onStateChange_;
    AccountLinkMachine machine_;
    std::optional<runtime::TaskHandle<void>> lifecycleTask_;
};

}  // namespace quorla::app_logic
