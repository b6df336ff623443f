// The account services' view of the cloud authentication service.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"
#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Main thread only; the asynchronous operations fail with AuthAdapterError. The inherited
// idToken(forceRefresh) gives the signed-in user's token.
class AuthenticationAdapter : public IDTokenProvider {
public:
    using IDTokenProvider::idToken;

    // The user signed in now, or none; read afresh by every caller, never fails.
    [[nodiscard]] virtual std::optional<AuthenticationUser> currentUser() const = 0;

    // Creates and signs in a new anonymous user.
    [[nodiscard]] virtual QCoro::Task<AuthenticationSession> signInAnonymously(
        runtime::CallContext context) = 0;

    // Adds the credential's provider to the signed-in user `userID` and returns the user
    // afterwards; fails with credentialAlreadyInUse when the provider account has another user.
    [[nodiscard]] virtual QCoro::Task<AuthenticationUser> linkWithCredential(
        SharedAuthenticationCredential credential, std::string userID,
        runtime::CallContext context) = 0;

    // Signs in as the user the credential belongs to.
    [[nodiscard]] virtual QCoro::Task<AuthenticationUser> signInWithCredential(
        SharedAuthenticationCredential credential, runtime::CallContext context) = 0;

    // Proves again that the signed-in user `userID` controls the provider account; returns the
    // user it signed in, which callers compare with `userID`.
    [[nodiscard]] virtual QCoro::Task<AuthenticationUser> reauthenticateWithCredential(
        SharedAuthenticationCredential credential, std::string userID,
        runtime::CallContext context) = 0;

    // A token of the signed-in user only while its uid equals `forUser`, else a failure; with
    // `forceRefresh` fetched anew. This default fails at once with `configuration`.
    [[nodiscard]] virtual QCoro::Task<std::string> idToken(std::string forUser, bool forceRefresh,
                                                           runtime::CallContext context);

    // Signs the current user out on this device; throws when that fails.
    virtual void signOut() = 0;

    // The signed-in user, or none, after every change of the authentication state; nothing is
    // dropped.
    [[nodiscard]] virtual runtime::AsyncStream<std::optional<AuthenticationUser>>
    authStateChanges() = 0;
};

}  // namespace quorla::app_logic
