// Signing out of the authentication service directly, without the durable exit record.
#pragma once

#include <memory>

#include "AppLogic/Account/SignOut/SignOutPorts.h"

namespace quorla::app_logic {
class AuthenticationAdapter;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// The adapter's sign-out; its error is passed on. The application's controllers use the exit
// recovery's port instead.
class SignOutAuthentication final : public app_logic::SignOutAuthPort {
public:
    explicit SignOutAuthentication(
        std::shared_ptr<app_logic::AuthenticationAdapter> authentication);

    QCoro::Task<void> signOut(runtime::CallContext context) override;

private:
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication_;
};

}  // namespace quorla::app_composition
