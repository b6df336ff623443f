// Runs the deletion machine for one signed-in user: each command through its port, each outcome
// back as the next event, every new state to the owner.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`); a running deletion keeps it alive.
// Nothing of a run is stored: a new controller starts from the initial machine.
class AccountDeletionController : public std::enable_shared_from_this<AccountDeletionController> {
public:
    using StateChangeCallback = std::function<void(const AccountDeletionState&)>;

    [[nodiscard]] static std::shared_ptr<AccountDeletionController> create(
        std::shared_ptr<AccountDeletionAuthPort> auth,
        std::shared_ptr<AccountDeletionRemotePort> remote,
        std::shared_ptr<AccountDeletionLocalPurgePort> local, StateChangeCallback onStateChange);

    AccountDeletionController(const AccountDeletionController&) = delete;
    AccountDeletionController& operator=(const AccountDeletionController&) = delete;

    [[nodiscard]] const AccountDeletionState& state() const { return machine_.state; }
    [[nodiscard]] const AccountDeletionMachine& machine() const { return machine_; }

    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    // Runs the whole chain and answers how it ended; `ignored` at once while a run is going on.
    // Never throws: every port failure becomes the failure of its step.
    QCoro::Task<AccountDeletionControllerResult> deleteAccount(runtime::CallContext context = {});

    // Returns a finished or failed run to idle; does nothing while a run is going on.
    void reset();

private:
    AccountDeletionController(std::shared_ptr<AccountDeletionAuthPort> auth,
                              std::shared_ptr<AccountDeletionRemotePort> remote,
                              std::shared_ptr<AccountDeletionLocalPurgePort> local,
                              StateChangeCallback onStateChange);

    AccountDeletionTransition apply(const AccountDeletionEvent& event);
    QCoro::Task<AccountDeletionEvent> run(AccountDeletionCommand command,
                                          runtime::CallContext context);

    std::shared_ptr<AccountDeletionAuthPort> auth_;
    std::shared_ptr<AccountDeletionRemotePort> remote_;
    std::shared_ptr<AccountDeletionLocalPurgePort> local_;
    StateChangeCallback onStateChange_;
    AccountDeletionMachine machine_;
};

}  // namespace quorla::app_logic
