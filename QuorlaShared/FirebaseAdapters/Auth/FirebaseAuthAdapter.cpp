/*
 * Runs the logic's authentication calls as coroutines that hold the shared client themselves, so
 * they can outlive the adapter. Calls for a named user first pass checkUser, and the token and
 * revocation paths repeat it after waiting, because the user can change while they are suspended.
 * Most operations translate their errors through `mapped`; the anonymous sign-in and the Apple
 * revocation do it themselves, as they also have a shared slot to clear or a failure to log.
 */
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"

#include <exception>
#include <utility>

#include <QLoggingCategory>

#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/CloudAuthClient.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {

using app_logic::AuthenticationSession;
using app_logic::AuthenticationUser;
using app_logic::SharedAuthenticationCredential;

// QLoggingCategory keeps the name's pointer, so the name lives beside it.
struct FirebaseAuthAdapter::AccountDeletionLog {
    explicit AccountDeletionLog(std::string categoryName)
        : name(std::move(categoryName)), category(name.c_str()) {}

    // Must stay declared before `category`: members are initialised in declaration order, and the
    // category is built from this string's pointer.
    std::string name;
    QLoggingCategory category;
};

namespace {

// A missing and an empty identifier are treated alike: both give "Quorla.account-deletion", while
// "a.b" gives "a.b.account-deletion".
std::string accountDeletionCategory(const runtime::BundleInfo& info) {
    auto subsystem = info.text(runtime::kBundleIdentifierInfoKey).value_or("");
    if (subsystem.empty()) {
        subsystem = "Quorla";
    }
    return subsystem + ".account-deletion";
}

// Throws unless `userID` is the user signed in at this moment. The empty test comes first so that
// an empty ID cannot match a user whose uid is empty.
void checkUser(const CloudAuthClient& client, const std::string& userID) {
    const auto user = client.currentUser();
    if (userID.empty() || !user || user->uid != userID) {
        throw userTokenExpiredError();
    }
}

// A null credential also ends as unsupportedCredential, since dynamic_cast of a null pointer gives
// null. The reference points into the credential, so the callers below copy the value before they
// suspend.
const CloudAuthCredential& cloudCredential(const SharedAuthenticationCredential& credential) {
    const auto* firebase = dynamic_cast<const FirebaseCredential*>(credential.get());
    if (firebase == nullptr) {
        throw AuthenticationSDKError::unsupportedCredential;
    }
    return firebase->value();
}

// Runs `task` and hands every failure on as the mapping's AuthAdapterError.
template <class T>
QCoro::Task<T> mapped(QCoro::Task<T> task) {
    // A check that throws before the task first suspends is kept in the task and rethrown by
    // co_await, so it is translated here like a later failure.
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            co_return co_await std::move(task);
        }
    } catch (...) {
        throw authAdapterError(std::current_exception());
    }
}

QCoro::Task<std::string> tokenForUser(std::shared_ptr<CloudAuthClient> client, std::string userID,
                                      bool forceRefresh, runtime::CallContext context) {
    checkUser(*client, userID);
    // `userID` is passed without a move because the second check still needs it.
    auto token = co_await client->idToken(userID, forceRefresh, std::move(context));
    // A sign-out or account switch during the wait fails here, so the earlier user's token is not
    // handed out.
    checkUser(*client, userID);
    if (token.empty()) {
        throw AuthenticationSDKError::incompleteSession;
    }
    co_return token;
}

// The body of the shared sign-in. It passes empty contexts to the client because several callers
// may depend on the result, and one caller's cancellation must not end it.
QCoro::Task<AuthenticationSession> anonymousSession(std::shared_ptr<CloudAuthClient> client) {
    auto user = client->currentUser();
    if (!user) {
        user = co_await client->signInAnonymously({});
    }
    auto token = co_await client->idToken(user->uid, false, {});
    if (user->uid.empty() || token.empty()) {
        throw AuthenticationSDKError::incompleteSession;
    }
    // The user was read before the token was awaited; this keeps a session from pairing them after
    // another user has signed in.
    checkUser(*client, user->uid);
    co_return AuthenticationSession{.user = std::move(*user), .idToken = std::move(token)};
}

QCoro::Task<AuthenticationUser> link(std::shared_ptr<CloudAuthClient> client,
                                     SharedAuthenticationCredential credential, std::string userID,
                                     runtime::CallContext context) {
    checkUser(*client, userID);
    // The copy lives in this coroutine, independent of the credential object it came from.
    auto value = cloudCredential(credential);
    co_return co_await client->linkWithCredential(std::move(value), std::move(userID),
                                                  std::move(context));
}

QCoro::Task<AuthenticationUser> reauthenticate(std::shared_ptr<CloudAuthClient> client,
                                               SharedAuthenticationCredential credential,
                                               std::string userID, runtime::CallContext context) {
    checkUser(*client, userID);
    auto value = cloudCredential(credential);
    co_return co_await client->reauthenticateWithCredential(std::move(value), std::move(userID),
                                                            std::move(context));
}

QCoro::Task<AuthenticationUser> signIn(std::shared_ptr<CloudAuthClient> client,
                                       SharedAuthenticationCredential credential,
                                       runtime::CallContext context) {
    // There is no checkUser here, as signing in does not require a current user.
    auto value = cloudCredential(credential);
    co_return co_await client->signInWithCredential(std::move(value), std::move(context));
}

QCoro::Task<void> revoke(std::shared_ptr<CloudAuthClient> client, std::string authorizationCode,
                         std::string userID, runtime::CallContext context) {
    checkUser(*client, userID);
    co_await client->revokeToken(std::move(authorizationCode), std::move(context));
    // The user may have changed during the wait; the call then fails even though the client's
    // revocation went through.
    checkUser(*client, userID);
}

}  // namespace

// `client` must not be null, as the methods use it unchecked. The sign-in slot is created empty
// and shared with running work, which clears it even when the adapter is gone.
FirebaseAuthAdapter::FirebaseAuthAdapter(std::shared_ptr<CloudAuthClient> client,
                                         const runtime::BundleInfo& info)
    : client_(std::move(client)),
      anonymousSignIn_(std::make_shared<AnonymousSignIn>()),
      log_(std::make_shared<const AccountDeletionLog>(accountDeletionCategory(info))) {}

FirebaseAuthAdapter::~FirebaseAuthAdapter() = default;

QCoro::Task<std::string> FirebaseAuthAdapter::idToken(bool forceRefresh) {
    const auto user = client_->currentUser();
    if (!user) {
        // Translated by hand because this check runs outside `mapped`; the overload called below
        // already translates its own failures.
        throw authAdapterError(std::make_exception_ptr(AuthenticationSDKError::missingCurrentUser));
    }
    co_return co_await idToken(user->uid, forceRefresh, {});
}

std::optional<AuthenticationUser> FirebaseAuthAdapter::currentUser() const {
    return client_->currentUser();
}

QCoro::Task<AuthenticationSession> FirebaseAuthAdapter::signInAnonymously(
    runtime::CallContext context) {
    // An empty slot means no sign-in is running. If A and B overlap, A fills the slot and starts
    // the work, and B finds it filled and waits on the same promise. A later call C starts new
    // work, which finds the user already signed in.
    if (!*anonymousSignIn_) {
        runtime::Promise<AuthenticationSession> signIn;
        *anonymousSignIn_ = signIn;
        // The work holds the client and the field, not the adapter, and settles before it ends.
        runtime::spawn([client = client_, slot = anonymousSignIn_, signIn]() -> QCoro::Task<void> {
            try {
                signIn.resolve(co_await anonymousSession(client));
            } catch (...) {
                signIn.fail(std::make_exception_ptr(authAdapterError(std::current_exception())));
            }
            // Reset after success and failure alike, so a failed sign-in is not remembered and the
            // next call tries again.
            slot->reset();
        });
    }
    // Only the cancellation of the caller's context is used, and it ends this wait, not the work.
    // The wait is taken before suspending, since the slot is cleared when the work finishes.
    auto wait = (*anonymousSignIn_)->wait(context.cancellation);
    try {
        co_return co_await std::move(wait);
    } catch (...) {
        // Failures of the work arrive already translated; this also covers those raised by the
        // wait itself.
        throw authAdapterError(std::current_exception());
    }
}

QCoro::Task<AuthenticationUser> FirebaseAuthAdapter::linkWithCredential(
    SharedAuthenticationCredential credential, std::string userID, runtime::CallContext context) {
    // This is no coroutine: it hands back the task of `mapped`, and the work receives its own copy
    // of the client pointer.
    return mapped(link(client_, std::move(credential), std::move(userID), std::move(context)));
}

QCoro::Task<AuthenticationUser> FirebaseAuthAdapter::signInWithCredential(
    SharedAuthenticationCredential credential, runtime::CallContext context) {
    return mapped(signIn(client_, std::move(credential), std::move(context)));
}

QCoro::Task<AuthenticationUser> FirebaseAuthAdapter::reauthenticateWithCredential(
    SharedAuthenticationCredential credential, std::string userID, runtime::CallContext context) {
    return mapped(
        reauthenticate(client_, std::move(credential), std::move(userID), std::move(context)));
}

QCoro::Task<std::string> FirebaseAuthAdapter::idToken(std::string forUser, bool forceRefresh,
                                                      runtime::CallContext context) {
    return mapped(tokenForUser(client_, std::move(forUser), forceRefresh, std::move(context)));
}

void FirebaseAuthAdapter::signOut() {
    client_->signOut();
}

runtime::AsyncStream<std::optional<AuthenticationUser>> FirebaseAuthAdapter::authStateChanges() {
    // Unbounded buffering keeps each report for a slow consumer, so a sign-out followed by a
    // sign-in is seen as two changes.
    auto [stream, continuation] = runtime::AsyncStream<std::optional<AuthenticationUser>>::create(
        runtime::StreamBuffering::unbounded);
    // The observer captures the continuation and not the adapter, so the stream does not depend on
    // the adapter's lifetime.
    auto cancel =
        client_->observeUser([continuation](const std::optional<AuthenticationUser>& user) {
            continuation.yield(user);
        });
    // Ended on a later turn: the stream may terminate while the client is calling its observers.
    continuation.onTermination([cancel = std::move(cancel)] {
        // `cancel` is copied again so that the later turn does not rely on the termination handler
        // still existing.
        runtime::spawn([cancel]() -> QCoro::Task<void> {
            cancel();
            co_return;
        });
    });
    return std::move(stream);
}

QCoro::Task<void> FirebaseAuthAdapter::revokeAppleToken(std::string authorizationCode,
                                                        std::string userID,
                                                        runtime::CallContext context) {
    // Copied before the wait, because the adapter and its `log_` may be gone when the revocation
    // ends.
    const auto log = log_;
    std::exception_ptr failure;
    try {
        co_await revoke(client_, std::move(authorizationCode), std::move(userID),
                        std::move(context));
    } catch (...) {
        failure = std::current_exception();
    }
    // Failed user checks arrive here too, so a revocation refused before reaching the client is
    // logged like one the client failed.
    if (failure) {
        qCCritical(log->category, "appleTokenRevocation result=failed");
        throw authAdapterError(failure);
    }
}

}  // namespace quorla::firebase_adapters
