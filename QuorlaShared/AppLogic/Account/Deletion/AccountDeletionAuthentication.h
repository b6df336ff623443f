// Re-authentication and sign-out for an account deletion, over the authentication service and
// the provider sign-ins.
#pragma once

#include <memory>
#include <optional>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"

namespace quorla::app_logic {

// Main thread only.
class AccountDeletionAuthentication final : public AccountDeletionAuthPort {
public:
    AccountDeletionAuthentication(std::shared_ptr<AuthenticationAdapter> authentication,
                                  std::shared_ptr<FederatedCredentialSource> credentials,
                                  std::shared_ptr<AppleTokenRevoking> appleTokens);

    // An anonymous user only refreshes its token. Anybody else signs in again with the account's
    // provider and gets a fresh token; an Apple user's tokens are then revoked with the sign-in's
    // authorization code (a failed revocation is ignored, a missing code or a change of user
    // around it fails with authDeletionFailed). Never throws.
    QCoro::Task<AccountDeletionReauthenticationResult> reauthenticate(
        runtime::CallContext context) override;

    // The service's sign-out; its failure is thrown on.
    QCoro::Task<void> signOut(runtime::CallContext context) override;

    // Apple when the user has an Apple provider, else Google when it has a Google one, else none.
    [[nodiscard]] static std::optional<FederatedAuthProvider> provider(
        const AuthenticationUser& user);

private:
    std::shared_ptr<AuthenticationAdapter> authentication_;
    std::shared_ptr<FederatedCredentialSource> credentials_;
    std::shared_ptr<AppleTokenRevoking> appleTokens_;
};

}  // namespace quorla::app_logic
