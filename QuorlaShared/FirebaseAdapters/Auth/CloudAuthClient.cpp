#include "FirebaseAdapters/Auth/CloudAuthClient.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <QLoggingCategory>

#include "AppLogic/Account/Authentication/AuthenticationProviderIDs.h"
#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/CloudAuthForm.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"
#include "Secrets/KeychainStore.h"

namespace quorla::firebase_adapters {
namespace {

Q_LOGGING_CATEGORY(cloudAuthLog, "quorla.cloud-auth")

constexpr double kRequestTimeoutSeconds = 60;
constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
// A held ID token is used until this long before it expires.
constexpr double kTokenRefreshMarginMilliseconds = 5 * 60 * 1000;
constexpr char kJSON[] = "application/json";
constexpr char kForm[] = "application/x-www-form-urlencoded";
// The service refuses a refresh with these when the user's session has ended for good.
constexpr std::array<std::string_view, 4> kSessionEndingRefusals = {
    "TOKEN_EXPIRED", "INVALID_REFRESH_TOKEN", "USER_NOT_FOUND", "USER_DISABLED"};

// The endpoint's canonical host and port, never its text read again.
std::string baseURL(const std::optional<CloudEndpoint>& endpoint, const char* production) {
    if (!endpoint) {
        return production;
    }
    auto path = endpoint->path;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return std::string(endpoint->plain ? "http" : "https") + "://" + endpoint->host + ":" +
           std::to_string(endpoint->port) + path;
}

// The user of the stored record `text`, none without a record or for one that does not read
// (which is logged, never shown).
std::optional<CloudAuthUser> userOfRecord(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    auto user = decodeCloudAuthUser(*text);
    if (!user) {
        qCWarning(cloudAuthLog, "the signed-in user's record does not read; nobody is signed in");
    }
    return user;
}

// The user recorded in `store`, read on this thread. Store failures are thrown.
std::optional<CloudAuthUser> readUserRecord(const secrets::KeychainStore& store) {
    return userOfRecord(store.getNow(kCloudAuthUserKey));
}

void warnUnreadableStore() {
    qCWarning(cloudAuthLog, "the signed-in user's record could not be read; nobody is signed in");
}

}  // namespace

struct CloudAuthClient::Endpoints {
    std::string identity;
    std::string secureToken;
    std::string keyQuery;

    [[nodiscard]] std::string identityURL(std::string_view method) const {
        return identity + "/" + std::string(method) + keyQuery;
    }
};

std::shared_ptr<CloudAuthClient> CloudAuthClient::create(
    CloudConfig config, rpc::RPCHttpClient http, runtime::Clock& wallClock, std::string accessGroup,
    std::shared_ptr<secrets::SecretBackend> backend, std::string appleRedirectURI,
    FirstRead firstRead) {
    auto client = std::shared_ptr<CloudAuthClient>(
        new CloudAuthClient(std::move(config), http, wallClock, std::move(accessGroup),
                            std::move(backend), std::move(appleRedirectURI)));
    if (firstRead == FirstRead::atCreation) {
        client->readStoredUser();
    } else {
        client->readStoredUserInBackground();
    }
    return client;
}

CloudAuthClient::CloudAuthClient(CloudConfig config, rpc::RPCHttpClient http,
                                 runtime::Clock& wallClock, std::string accessGroup,
                                 std::shared_ptr<secrets::SecretBackend> backend,
                                 std::string appleRedirectURI)
    : endpoints_(std::make_unique<Endpoints>(Endpoints{
          .identity = baseURL(config.endpoints.identity, "https://identitytoolkit.googleapis.com"),
          .secureToken =
              baseURL(config.endpoints.secureToken, "https://securetoken.googleapis.com"),
          .keyQuery = "?key=" + formValue(config.apiKey)})),
      http_(http),
      wallClock_(wallClock),
      backend_(std::move(backend)),
      store_(std::make_shared<secrets::KeychainStore>(std::move(accessGroup), backend_)),
      appleRedirectURI_(std::move(appleRedirectURI)) {}

CloudAuthClient::~CloudAuthClient() = default;

// A record that cannot be read stays stored (a later sign-in replaces it) and nobody is signed in.
void CloudAuthClient::readStoredUser() {
    try {
        user_ = readUserRecord(*store_);
    } catch (...) {
        warnUnreadableStore();
    }
}

// The store's own turn keeps a write that begins meanwhile after this read; the user is adopted
// only while nothing changed who is signed in since it began, and a sign-in that ends later
// replaces it as usual.
void CloudAuthClient::readStoredUserInBackground() {
    firstRead_ = runtime::spawn(
        [weak = weak_from_this(), store = store_, generation = generation_]() -> QCoro::Task<void> {
            std::optional<std::string> text;
            try {
                text = co_await store->get(kCloudAuthUserKey);
            } catch (...) {
                warnUnreadableStore();
                if (const auto self = weak.lock()) {
                    self->firstReadFailed_ = true;
                }
                // For storedUserRead(): a sign-in the keyring did not give is not nobody's.
                throw;
            }
            auto user = userOfRecord(text);
            const auto self = weak.lock();
            if (!self || !user || self->generation_ != generation) {
                co_return;
            }
            self->user_ = std::move(user);
            self->report(self->currentUser());
        });
}

QCoro::Task<void> CloudAuthClient::storedUserRead() {
    if (!firstRead_) {
        co_return;
    }
    if (firstReadFailed_) {
        firstReadFailed_ = false;
        readStoredUserInBackground();
    }
    const runtime::TaskHandle<void> reading = *firstRead_;
    co_await reading.value();
}

QCoro::Task<void> CloudAuthClient::setAccessGroup(std::string accessGroup) {
    auto self = shared_from_this();
    const auto generation = generation_;
    // The same group reads through the same store, so the read comes after its writes queued.
    auto store = accessGroup == store_->service()
                     ? store_
                     : std::make_shared<secrets::KeychainStore>(std::move(accessGroup), backend_);
    const std::optional<std::string> record = co_await store->get(kCloudAuthUserKey);
    auto user = userOfRecord(record);
    if (store == store_ && generation_ != generation) {
        co_return;
    }
    store_ = std::move(store);
    // Whatever began under the other group applies nothing here.
    ++generation_;
    const bool changed = (user_ ? user_->uid : std::string()) != (user ? user->uid : std::string());
    user_ = std::move(user);
    if (changed) {
        report(currentUser());
    }
}

QCoro::Task<std::optional<std::string>> CloudAuthClient::storedUserID() const {
    const auto store = store_;
    const std::optional<std::string> record = co_await store->get(kCloudAuthUserKey);
    auto user = userOfRecord(record);
    co_return user ? std::optional(std::move(user->uid)) : std::nullopt;
}

std::optional<app_logic::AuthenticationUser> CloudAuthClient::currentUser() const {
    if (!user_) {
        return std::nullopt;
    }
    return authenticationUser(*user_);
}

void CloudAuthClient::checkUser(const std::string& userID) const {
    if (!user_ || user_->uid != userID) {
        throw userTokenExpiredError();
    }
}

QCoro::Task<std::string> CloudAuthClient::post(std::string url, std::string contentType,
                                               std::string body,
                                               runtime::CancellationToken cancellation) {
    rpc::HttpPost request{.url = std::move(url),
                          .headers = {{"content-type", {std::move(contentType)}}},
                          .body = std::move(body),
                          .timeoutSeconds = kRequestTimeoutSeconds,
                          .maxAnswerBytes = kMaxAnswerBytes};
    const auto answer = co_await rpc::postOverHttp(http_, std::move(request), cancellation);
    if (!answer) {
        if (cancellation.isCancelled()) {
            throw runtime::CancellationError();
        }
        // A server that took the whole request and answered late is slow, not out of reach.
        if (answer.error() == rpc::NetworkError::Code::answerTimedOut) {
            throw AuthServiceError(kAuthErrorInternalError, "ANSWER_TIMED_OUT");
        }
        throw AuthServiceError(kAuthErrorNetworkError, "NETWORK_ERROR");
    }
    if (answer->bodyTooLarge) {
        throw AuthServiceError(kAuthErrorInternalError, "ANSWER_TOO_LARGE");
    }
    if (answer->httpStatus != 200) {
        throw refusalError(answer->body);
    }
    co_return answer->body;
}

QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::signInAnonymously(
    runtime::CallContext context) {
    auto self = shared_from_this();
    const auto generation = generation_;
    // Bodies are built before the co_await: GCC 12 miscompiles initializer lists in its operand.
    auto request = nlohmann::json{{"returnSecureToken", true}}.dump();
    const auto body = co_await post(endpoints_->identityURL("v1/accounts:signUp"), kJSON,
                                    std::move(request), context.cancellation);
    const auto tokens = readSignInAnswer(body);
    co_return co_await adoptUser(tokens, {}, generation);
}

QCoro::Task<std::string> CloudAuthClient::idToken(std::string userID, bool forceRefresh,
                                                  runtime::CallContext context) {
    auto self = shared_from_this();
    checkUser(userID);
    if (!forceRefresh && !user_->idToken.empty() &&
        wallClock_.nowMilliseconds() <
            user_->expiresAtMilliseconds - kTokenRefreshMarginMilliseconds) {
        // A copy: co_return of a member lvalue would move the held token out.
        co_return std::as_const(user_->idToken);
    }
    co_return co_await refresh(std::move(context));
}

QCoro::Task<std::string> CloudAuthClient::refresh(runtime::CallContext context) {
    const auto generation = generation_;
    const auto uid = user_->uid;
    const auto form =
        formEncoded({{"grant_type", "refresh_token"}, {"refresh_token", user_->refreshToken}});
    std::string body;
    try {
        body = co_await post(endpoints_->secureToken + "/v1/token" + endpoints_->keyQuery, kForm,
                             form, context.cancellation);
    } catch (const AuthServiceError& error) {
        if (std::ranges::find(kSessionEndingRefusals, error.message()) ==
            kSessionEndingRefusals.end()) {
            throw;
        }
        if (generation_ == generation) {
            signOut();
        }
        throw AuthServiceError(kAuthErrorUserTokenExpired, error.message());
    }
    const auto tokens = readRefreshAnswer(body);
    if (generation_ != generation || tokens.uid != uid) {
        throw userTokenExpiredError();
    }
    // The record is shared with the other executables: when the application signed out or
    // switched accounts meanwhile, a refresh here must not write the old user back over that.
    // Read off the main thread, as a keyring locked meanwhile waits for its unlock prompt.
    const auto keychain = store_;
    const std::optional<std::string> record = co_await keychain->get(kCloudAuthUserKey);
    const auto stored = userOfRecord(record);
    if (generation_ != generation || !stored || stored->uid != uid) {
        throw userTokenExpiredError();
    }
    auto user = *user_;
    user.idToken = tokens.idToken;
    user.refreshToken = tokens.refreshToken;
    user.expiresAtMilliseconds = wallClock_.nowMilliseconds() + tokens.expiresInSeconds * 1000;
    co_await store(user, generation);
    co_return user.idToken;
}

QCoro::Task<CloudAuthTokens> CloudAuthClient::signInWithIdp(
    const CloudAuthCredential& credential, std::optional<std::string> linkedIDToken,
    runtime::CallContext context) {
    auto fields = signInWithIdpFields(credential);
    nlohmann::json request = {{"requestUri", "http://localhost"},
                              {"postBody", std::move(fields.postBody)},
                              {"returnSecureToken", true},
                              {"returnIdpCredential", true}};
    if (fields.pendingToken) {
        request["pendingToken"] = std::move(*fields.pendingToken);
    }
    if (linkedIDToken) {
        request["idToken"] = std::move(*linkedIDToken);
    }
    auto text = request.dump();
    const auto body = co_await post(endpoints_->identityURL("v1/accounts:signInWithIdp"), kJSON,
                                    std::move(text), context.cancellation);
    co_return readSignInAnswer(body);
}

// Completes a signInWithIdp with the user's linked providers, stores and reports the user.
QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::adoptSignIn(
    CloudAuthTokens tokens, std::uint64_t generation, runtime::CallContext context) {
    auto request = nlohmann::json{{"idToken", tokens.idToken}}.dump();
    const auto body = co_await post(endpoints_->identityURL("v1/accounts:lookup"), kJSON,
                                    std::move(request), context.cancellation);
    co_return co_await adoptUser(tokens, readLookupAnswer(body, tokens.uid), generation);
}

// Stores and reports the user of `tokens`; one without providers is anonymous.
QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::adoptUser(
    CloudAuthTokens tokens, std::vector<std::string> providerIDs, std::uint64_t generation) {
    CloudAuthUser user{
        .uid = tokens.uid,
        .isAnonymous = providerIDs.empty(),
        .providerIDs = std::move(providerIDs),
        .refreshToken = tokens.refreshToken,
        .idToken = tokens.idToken,
        .expiresAtMilliseconds = wallClock_.nowMilliseconds() + tokens.expiresInSeconds * 1000,
        .displayName = std::move(tokens.displayName)};
    co_await store(user, generation);
    report(authenticationUser(user));
    co_return authenticationUser(user);
}

QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::linkWithCredential(
    CloudAuthCredential credential, std::string userID, runtime::CallContext context) {
    auto self = shared_from_this();
    checkUser(userID);
    const auto generation = generation_;
    auto token = co_await idToken(userID, false, context);
    auto tokens = co_await signInWithIdp(credential, std::move(token), context);
    if (tokens.uid != userID) {
        throw AuthServiceError(kAuthErrorUserMismatch, "USER_MISMATCH");
    }
    co_return co_await adoptSignIn(std::move(tokens), generation, std::move(context));
}

QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::signInWithCredential(
    CloudAuthCredential credential, runtime::CallContext context) {
    auto self = shared_from_this();
    const auto generation = generation_;
    auto tokens = co_await signInWithIdp(credential, std::nullopt, context);
    co_return co_await adoptSignIn(std::move(tokens), generation, std::move(context));
}

// As the vendor's clients do it: a sign-in with the credential, kept only when it is the user's.
QCoro::Task<app_logic::AuthenticationUser> CloudAuthClient::reauthenticateWithCredential(
    CloudAuthCredential credential, std::string userID, runtime::CallContext context) {
    auto self = shared_from_this();
    checkUser(userID);
    const auto generation = generation_;
    auto tokens = co_await signInWithIdp(credential, std::nullopt, context);
    if (tokens.uid != userID) {
        throw AuthServiceError(kAuthErrorUserMismatch, "USER_MISMATCH");
    }
    co_return co_await adoptSignIn(std::move(tokens), generation, std::move(context));
}

QCoro::Task<void> CloudAuthClient::revokeToken(std::string authorizationCode,
                                               runtime::CallContext context) {
    auto self = shared_from_this();
    if (!user_) {
        throw userTokenExpiredError();
    }
    auto token = co_await idToken(user_->uid, false, context);
    const nlohmann::json request = {{"providerId", app_logic::kAppleProviderID},
                                    {"tokenType", "CODE"},
                                    {"token", std::move(authorizationCode)},
                                    {"idToken", std::move(token)},
                                    {"redirectUri", appleRedirectURI_}};
    auto text = request.dump();
    co_await post(endpoints_->identityURL("v2/accounts:revokeToken"), kJSON, std::move(text),
                  context.cancellation);
}

void CloudAuthClient::signOut() {
    user_.reset();
    ++generation_;
    runtime::spawn([weak = weak_from_this(), store = store_]() -> QCoro::Task<void> {
        try {
            co_await store->remove(kCloudAuthUserKey);
        } catch (...) {
            qCWarning(cloudAuthLog, "the signed-in user's record could not be removed");
        }
        if (auto self = weak.lock()) {
            self->report(std::nullopt);
        }
    });
}

// Writes the record unless the user changed meanwhile; the user is adopted only once it is
// stored, so a failed write changes nothing.
QCoro::Task<void> CloudAuthClient::store(CloudAuthUser user, std::uint64_t generation) {
    if (generation_ != generation) {
        throw userTokenExpiredError();
    }
    // Held here: the access group may change the client's store while this write runs.
    const auto store = store_;
    try {
        co_await store->set(kCloudAuthUserKey, encodeCloudAuthUser(user));
    } catch (...) {
        throw AuthServiceError(kAuthErrorKeychainError, "KEYCHAIN_ERROR");
    }
    if (generation_ != generation) {
        throw userTokenExpiredError();
    }
    if (!user_ || user_->uid != user.uid) {
        ++generation_;
    }
    user_ = std::move(user);
}

CloudAuthClient::CancelObservation CloudAuthClient::observeUser(UserHandler handler) {
    const auto id = nextObservation_++;
    observers_.emplace(id, std::make_shared<const UserHandler>(std::move(handler)));
    runtime::spawn([weak = weak_from_this(), id]() -> QCoro::Task<void> {
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        if (const auto found = self->observers_.find(id); found != self->observers_.end()) {
            const auto handler = found->second;
            (*handler)(self->currentUser());
        }
    });
    return [weak = weak_from_this(), id] {
        if (auto self = weak.lock()) {
            self->observers_.erase(id);
        }
    };
}

// A handler may end observations, its own included, or sign in and out: each is called only
// while it is still registered.
void CloudAuthClient::report(const std::optional<app_logic::AuthenticationUser>& user) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, handler] : observers_) {
        ids.push_back(id);
    }
    for (const auto id : ids) {
        if (const auto found = observers_.find(id); found != observers_.end()) {
            const auto handler = found->second;
            (*handler)(user);
        }
    }
}

}  // namespace quorla::firebase_adapters
