// Our client of the identity service's public REST API: the process's signed-in user, its ID
// tokens, sign-in, linking, re-authentication, sign-out and the Apple token revocation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "FirebaseAdapters/Auth/CloudAuthAnswers.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "FirebaseAdapters/Config/CloudConfig.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/CallContext.h"
#include "Runtime/TaskHandle.h"

namespace quorla::secrets {
class KeychainStore;
class SecretBackend;
}  // namespace quorla::secrets

namespace quorla::firebase_adapters {

// The adapters of one process share one client. The signed-in user is one record in the secure
// store under the access group, read when the client is made (see FirstRead) and written before a
// sign-in, link, re-authentication or sign-out is reported; the record and the tokens are never
// logged. Requests carry "?key=<apiKey>", run 60 s on the HTTP client's clock, follow no redirect
// and read at most 256 KiB of answer. Failures are AuthServiceError (no answer: 17020; none by
// the deadline after the service took the whole request: 17999; a record that cannot be written:
// 17995), AuthenticationSDKError for answers without user or token, and
// runtime::CancellationError when the context is cancelled. Main thread only; a running operation
// keeps the client alive.
class CloudAuthClient final : public std::enable_shared_from_this<CloudAuthClient> {
public:
    // Called with the signed-in user, or none.
    using UserHandler = std::function<void(const std::optional<app_logic::AuthenticationUser>&)>;
    // Ends an observation; harmless after the client has gone.
    using CancelObservation = std::function<void()>;

    // How the made client first reads the stored user.
    enum class FirstRead {
        // In create(), on the calling thread, so currentUser() answers at once: for a store that
        // answers without asking anyone.
        atCreation,
        // On a worker thread, for a keyring that may first ask to be unlocked and wait for the
        // person: nobody is signed in until storedUserRead() ends, then the stored user is (and
        // the observers are told), unless a sign-in, sign-out or another access group came first.
        inBackground,
    };

    // `wallClock` dates the tokens' expiry and must outlive the client; `appleRedirectURI` is the
    // redirect URI of the Apple sign-in, which the revocation repeats.
    [[nodiscard]] static std::shared_ptr<CloudAuthClient> create(
        CloudConfig config, rpc::RPCHttpClient http, runtime::Clock& wallClock,
        std::string accessGroup, std::shared_ptr<secrets::SecretBackend> backend,
        std::string appleRedirectURI, FirstRead firstRead = FirstRead::atCreation);

    ~CloudAuthClient();
    CloudAuthClient(const CloudAuthClient&) = delete;
    CloudAuthClient& operator=(const CloudAuthClient&) = delete;

    [[nodiscard]] std::optional<app_logic::AuthenticationUser> currentUser() const;

    // Ends once the first read of the stored user has ended; at once after a read at creation.
    // A store that failed in the background read (a keyring left locked) leaves nobody signed in
    // and throws its secrets::KeychainStoreError here, so the caller need not take the person for
    // a new user; the next call reads again (the keyring may have been unlocked meanwhile).
    [[nodiscard]] QCoro::Task<void> storedUserRead();

    // Keeps the signed-in user's record under `accessGroup` from now on and reads it there, off
    // the main thread and after the store's operations already called: the user stored there is
    // signed in, or nobody (observers are told when that changes who is); operations already
    // running apply nothing. Under the same group, a sign-in or sign-out that ends during the read
    // is newer and stays. A store that cannot be read throws its secrets::KeychainStoreError
    // unchanged, and nothing changes.
    [[nodiscard]] QCoro::Task<void> setAccessGroup(std::string accessGroup);

    // The uid of the user stored now under the access group, read afresh off the main thread
    // (another process may have changed it); none without a record or for one that does not
    // read. A store failure is thrown unchanged.
    [[nodiscard]] QCoro::Task<std::optional<std::string>> storedUserID() const;

    // Creates and signs in a new anonymous user ("accounts:signUp").
    [[nodiscard]] QCoro::Task<app_logic::AuthenticationUser> signInAnonymously(
        runtime::CallContext context);

    // The ID token of the signed-in user `userID` (else 17021): the held one until five minutes
    // before it expires, else, or with `forceRefresh`, a new one. A refresh the service refuses
    // for an expired, invalid, unknown or disabled user signs the user out and fails 17021; a
    // refresh that ends after the user changed fails 17021 and stores nothing.
    [[nodiscard]] QCoro::Task<std::string> idToken(std::string userID, bool forceRefresh,
                                                   runtime::CallContext context);

    // Adds the credential's provider to the signed-in user `userID` (else 17021) and returns the
    // user afterwards; the provider account of another user fails 17025.
    [[nodiscard]] QCoro::Task<app_logic::AuthenticationUser> linkWithCredential(
        CloudAuthCredential credential, std::string userID, runtime::CallContext context);

    // Signs in as the user of the credential, in place of whoever was signed in.
    [[nodiscard]] QCoro::Task<app_logic::AuthenticationUser> signInWithCredential(
        CloudAuthCredential credential, runtime::CallContext context);

    // Signs `userID` in again with the credential (else 17021); a credential of another user
    // fails 17024 and changes nothing.
    [[nodiscard]] QCoro::Task<app_logic::AuthenticationUser> reauthenticateWithCredential(
        CloudAuthCredential credential, std::string userID, runtime::CallContext context);

    // Revokes the Apple tokens behind `authorizationCode` for the signed-in user (else 17021).
    [[nodiscard]] QCoro::Task<void> revokeToken(std::string authorizationCode,
                                                runtime::CallContext context);

    // Nobody is signed in from now on; the record is removed, then the observers are told.
    void signOut();

    // Calls `handler` with the current user on a later turn of the loop, then after every
    // sign-in, link, re-authentication and sign-out; token refreshes are not reported.
    [[nodiscard]] CancelObservation observeUser(UserHandler handler);

    // How many observations are registered.
    [[nodiscard]] std::size_t observationCount() const noexcept { return observers_.size(); }

private:
    struct Endpoints;

    CloudAuthClient(CloudConfig config, rpc::RPCHttpClient http, runtime::Clock& wallClock,
                    std::string accessGroup, std::shared_ptr<secrets::SecretBackend> backend,
                    std::string appleRedirectURI);

    void checkUser(const std::string& userID) const;
    QCoro::Task<std::string> post(std::string url, std::string contentType, std::string body,
                                  runtime::CancellationToken cancellation);
    QCoro::Task<std::string> refresh(runtime::CallContext context);
    QCoro::Task<CloudAuthTokens> signInWithIdp(const CloudAuthCredential& credential,
                                               std::optional<std::string> linkedIDToken,
                                               runtime::CallContext context);
    QCoro::Task<app_logic::AuthenticationUser> adoptSignIn(CloudAuthTokens tokens,
                                                           std::uint64_t generation,
                                                           runtime::CallContext context);
    QCoro::Task<app_logic::AuthenticationUser> adoptUser(CloudAuthTokens tokens,
                                                         std::vector<std::string> providerIDs,
                                                         std::uint64_t generation);
    QCoro::Task<void> store(CloudAuthUser user, std::uint64_t generation);
    void report(const std::optional<app_logic::AuthenticationUser>& user);
    void readStoredUser();
    void readStoredUserInBackground();

    std::unique_ptr<Endpoints> endpoints_;
    rpc::RPCHttpClient http_;
    runtime::Clock& wallClock_;
    std::shared_ptr<secrets::SecretBackend> backend_;
    std::shared_ptr<secrets::KeychainStore> store_;
    std::string appleRedirectURI_;
    std::optional<CloudAuthUser> user_;
    // Moves on at every sign-out and every change of who is signed in, so an operation that
    // began before it applies nothing.
    std::uint64_t generation_ = 0;
    std::map<std::uint64_t, std::shared_ptr<const UserHandler>> observers_;
    std::uint64_t nextObservation_ = 0;
    // The first read of the stored user, when it runs in the background.
    std::optional<runtime::TaskHandle<void>> firstRead_;
    bool firstReadFailed_ = false;
};

}  // namespace quorla::firebase_adapters
