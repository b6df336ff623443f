// Links the signed-in anonymous user to Apple or Google, and keeps the credential of an identity
// that already has an account so that the user can switch to that account.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "AppLogic/Account/Link/FederatedAccountLink.h"
#include "AppLogic/Actions/UUIDGenerator.h"

namespace quorla::app_logic {

// Main thread only; callers keep it alive while a call runs. Every failure is a result, nothing
// throws. Pending switches live in memory only.
class FederatedAccountAuth final : public FederatedAccountAuthPort {
public:
    FederatedAccountAuth(std::shared_ptr<AuthenticationAdapter> authentication,
                         std::shared_ptr<FederatedCredentialSource> credentials,
                         std::shared_ptr<UUIDGenerator> uuid);

    // Fails with notAnonymous unless an anonymous user with a non-empty uid is signed in; a
    // dismissed provider sheet is `cancelled`; a credential of another account is kept under a
    // fresh attempt identifier (an empty or already pending one fails with configuration).
    QCoro::Task<FederatedAccountLinkResult> linkAnonymousAccount(
        FederatedAuthProvider provider, runtime::CallContext context) override;

    // Consumes the pending switch before signing in, so an identifier works at most once; an
    // unknown identifier fails with authenticationUnavailable.
    QCoro::Task<ExistingAccountSwitchResult> switchToExistingAccount(
        std::string attemptID, runtime::CallContext context) override;

    void discardPendingAccountSwitch(const std::string& attemptID) override;

    // offline -> network, requiresRecentLogin -> reauthRequired, configuration -> configuration,
    // anything else (other adapter errors included) -> authenticationUnavailable.
    [[nodiscard]] static FederatedAccountLinkFailureReason failureReason(
        const std::exception_ptr& error);

private:
    std::shared_ptr<AuthenticationAdapter> authentication_;
    std::shared_ptr<FederatedCredentialSource> credentials_;
    std::shared_ptr<UUIDGenerator> uuid_;
    std::map<std::string, SharedAuthenticationCredential> pendingSwitches_;
};

}  // namespace quorla::app_logic
