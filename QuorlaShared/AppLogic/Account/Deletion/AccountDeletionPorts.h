// The three ports an account deletion runs its steps through; sign-out shares the local purge.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Deletion/AccountDeletion.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Re-authentication and sign-out; both may throw.
class AccountDeletionAuthPort {
public:
    virtual ~AccountDeletionAuthPort() = default;

    // Proves again that the signed-in user controls the account: a fresh ID token, or why not.
    [[nodiscard]] virtual QCoro::Task<AccountDeletionReauthenticationResult> reauthenticate(
        runtime::CallContext context) = 0;

    [[nodiscard]] virtual QCoro::Task<void> signOut(runtime::CallContext context) = 0;
};

// The server request. May throw.
class AccountDeletionRemotePort {
public:
    virtual ~AccountDeletionRemotePort() = default;

    // Asks the server to delete the account of the token's user.
    [[nodiscard]] virtual QCoro::Task<AccountDeletionRemoteResult> deleteAccount(
        std::string idToken, runtime::CallContext context) = 0;
};

// The removal of the signed-in user's local data; both steps may throw.
class AccountDeletionLocalPurgePort {
public:
    virtual ~AccountDeletionLocalPurgePort() = default;

    // Runs first, before re-authentication and the server request, to get the purge ready. This
    // default does nothing.
    [[nodiscard]] virtual QCoro::Task<void> prepareForDeletion(runtime::CallContext context);

    [[nodiscard]] virtual QCoro::Task<void> purge(runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
