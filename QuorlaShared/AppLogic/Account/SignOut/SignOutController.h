// Runs a sign-out attempt: each step through its port, in order, reporting every new state.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/Account/SignOut/SignOut.h"
#include "AppLogic/Account/SignOut/SignOutPorts.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`); a running attempt keeps it alive.
// An attempt cannot be stopped; a failed one resumes where it failed at the next sign-out.
class SignOutController : public std::enable_shared_from_this<SignOutController> {
public:
    using StateChangeCallback = std::function<void(const SignOutState&)>;

    [[nodiscard]] static std::shared_ptr<SignOutController> create(
        std::shared_ptr<SignOutAuthPort> auth,
        std::shared_ptr<SignOutPushRegistrationPort> pushRegistration,
        std::shared_ptr<AccountDeletionLocalPurgePort> local, StateChangeCallback onStateChange,
        std::function<void()> onSignOutStarted);

    SignOutController(const SignOutController&) = delete;
    SignOutController& operator=(const SignOutController&) = delete;

    [[nodiscard]] const SignOutState& state() const { return machine_.state; }
    [[nodiscard]] const SignOutMachine& machine() const { return machine_; }

    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    // Runs one attempt to its end; `ignored` at once while one runs. `onSignOutStarted` is called
    // at the start of every attempt, before its first state change. Never throws.
    QCoro::Task<SignOutControllerResult> signOut(runtime::CallContext context = {});

    // Returns a finished or failed attempt to idle, keeping what the purge did; does nothing
    // while an attempt runs.
    void reset();

private:
    SignOutController(std::shared_ptr<SignOutAuthPort> auth,
                      std::shared_ptr<SignOutPushRegistrationPort> pushRegistration,
                      std::shared_ptr<AccountDeletionLocalPurgePort> local,
                      StateChangeCallback onStateChange, std::function<void()> onSignOutStarted);

    SignOutTransition apply(const SignOutEvent& event);
    QCoro::Task<SignOutEvent> run(SignOutCommand command, runtime::CallContext context);

    std::shared_ptr<SignOutAuthPort> auth_;
    std::shared_ptr<SignOutPushRegistrationPort> pushRegistration_;
    std::shared_ptr<AccountDeletionLocalPurgePort> local_;
    std::function<void()> onSignOutStarted_;
    StateChangeCallback onStateChange_;
    SignOutMachine machine_;
};

}  // namespace quorla::app_logic
