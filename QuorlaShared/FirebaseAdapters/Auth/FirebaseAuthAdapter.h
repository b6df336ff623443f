// The logic's authentication service over our authentication client.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/Promise.h"

namespace quorla::firebase_adapters {

class CloudAuthClient;

// Every failure leaves as the AuthAdapterError of authAdapterError; nothing is retried. Several
// adapters may share one client: they share its user, not their anonymous sign-ins. Main thread
// only; an operation keeps the client, not the adapter.
class FirebaseAuthAdapter final : public app_logic::AuthenticationAdapter,
                                  public app_logic::AppleTokenRevoking {
public:
    // The Apple revocation's failures are logged on "<bundle identifier>.account-deletion" (the
    // bundle identifier from `info`, "Quorla" without one).
    explicit FirebaseAuthAdapter(std::shared_ptr<CloudAuthClient> client,
                                 const runtime::BundleInfo& info = runtime::BundleInfo::main());
    ~FirebaseAuthAdapter() override;
    FirebaseAuthAdapter(const FirebaseAuthAdapter&) = delete;
    FirebaseAuthAdapter& operator=(const FirebaseAuthAdapter&) = delete;

    // The current user's token; nobody signed in fails `unavailable` with missingCurrentUser.
    QCoro::Task<std::string> idToken(bool forceRefresh) override;
    [[nodiscard]] std::optional<app_logic::AuthenticationUser> currentUser() const override;
    // The user already signed in, of any kind, with its token; else a new anonymous user.
    // Overlapping calls share one sign-in; a cancelled caller leaves it running for the others.
    QCoro::Task<app_logic::AuthenticationSession> signInAnonymously(
        runtime::CallContext context) override;
    // A credential that is not a FirebaseCredential fails `unavailable` with
    // unsupportedCredential, after the check of `userID`.
    QCoro::Task<app_logic::AuthenticationUser> linkWithCredential(
        app_logic::SharedAuthenticationCredential credential, std::string userID,
        runtime::CallContext context) override;
    QCoro::Task<app_logic::AuthenticationUser> signInWithCredential(
        app_logic::SharedAuthenticationCredential credential,
        runtime::CallContext context) override;
    QCoro::Task<app_logic::AuthenticationUser> reauthenticateWithCredential(
        app_logic::SharedAuthenticationCredential credential, std::string userID,
        runtime::CallContext context) override;
    // The token only when `forUser` is the signed-in user both before and after it arrived.
    QCoro::Task<std::string> idToken(std::string forUser, bool forceRefresh,
                                     runtime::CallContext context) override;
    void signOut() override;
    // Every report of the client, repeats included, until the consumer stops.
    [[nodiscard]] runtime::AsyncStream<std::optional<app_logic::AuthenticationUser>>
    authStateChanges() override;

    // Logs "appleTokenRevocation result=failed" once for every failure, and nothing else.
    QCoro::Task<void> revokeAppleToken(std::string authorizationCode, std::string userID,
                                       runtime::CallContext context) override;

private:
    struct AccountDeletionLog;
    using AnonymousSignIn = std::optional<runtime::Promise<app_logic::AuthenticationSession>>;

    std::shared_ptr<CloudAuthClient> client_;
    std::shared_ptr<AnonymousSignIn> anonymousSignIn_;
    std::shared_ptr<const AccountDeletionLog> log_;
};

}  // namespace quorla::firebase_adapters
