/*
 * Answers the identity REST endpoints out of the server's own store. `answer` checks path, method,
 * API key and body size in that order, hands over to one handler per path and turns a database
 * error into a 500. Sign-up and federated sign-in put the account and the hash of a new refresh
 * token into one store write and mint the ID token only afterwards; `refresh` later finds the
 * account by that hash. `lookup` and the linking form of `signInWithIdp` learn their caller
 * through `authenticatedUser`, which also asks the store whether the account still exists.
 */
#include "LocalServer/Identity/IdentityService.h"

#include <QLoggingCategory>

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/AccountIds.h"
#include "LocalServer/Identity/IdentityRequests.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(identityLog, "quorla.local-server.identity")

constexpr char kInvalidAPIKey[] = "API key not valid. Please pass a valid API key.";

HttpResponse jsonResponse(int status, const nlohmann::ordered_json& body) {
    return {.status = status,
            .headers = {{"content-type", "application/json; charset=UTF-8"}},
            .body = body.dump()};
}

// The service's refusal: "CODE : text" in the message, the code alone where the client compares.
HttpResponse refusal(int status, std::string_view code, std::string_view text) {
    const std::string message =
        text.empty() ? std::string(code) : std::string(code) + " : " + std::string(text);
    // The extra pair of braces after "errors" makes nlohmann build an array with one object in it;
    // with one pair fewer it would build a plain object.
    return jsonResponse(
        status,
        {{"error",
          {{"code", status},
           {"message", message},
           {"errors", {{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}}}}}});
}

HttpResponse invalidAPIKey() {
    return jsonResponse(
        400, {{"error",
               {{"code", 400},
                {"message", kInvalidAPIKey},
                {"errors",
                 {{{"message", kInvalidAPIKey}, {"domain", "global"}, {"reason", "badRequest"}}}},
                {"status", "INVALID_ARGUMENT"},
                {"details", {{{"reason", "API_KEY_INVALID"}, {"domain", "googleapis.com"}}}}}}});
}

// Whole seconds, the fraction cut off: 1'999'999 microseconds give 1. Minting and verifying both
// take their time from here, so they count alike.
std::int64_t secondsOf(const ServerClock& clock) {
    return clock.nowMicroseconds() / 1'000'000;
}

}  // namespace

// The store, both signers and the clock are held by reference and must outlive the service.
IdentityService::IdentityService(ServerStore& store, const IdTokenSigner& signer,
                                 const SignInTokenSigner& signInSigner, const ServerClock& clock,
                                 std::string apiKey, bool testIdentity)
    : store_(store),
      signer_(signer),
      signInSigner_(signInSigner),
      clock_(clock),
      apiKey_(std::move(apiKey)),
      testIdentity_(testIdentity) {}

bool IdentityService::serves(std::string_view path) {
    const auto below = [path](std::string_view root) {
        // The size test must come first, as it makes the index valid. "/identity/v1" passes;
        // "/identity" alone and "/identityx/v1" do not.
        return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/';
    };
    return below(kIdentityRoot) || below(kSecureTokenRoot);
}

HttpResponse IdentityService::answer(const HttpRequest& request) {
    const bool known = request.path == "/identity/v1/accounts:signUp" ||
                       request.path == "/identity/v1/accounts:lookup" ||
                       request.path == "/identity/v1/accounts:signInWithIdp" ||
                       request.path == "/securetoken/v1/token";
    // The path is judged before the method and the key, so an unknown path gets its 404 whatever
    // else the request carries.
    if (!known) {
        return refusal(404, "NOT_FOUND", "");
    }
    if (request.method != "POST") {
        return refusal(405, "METHOD_NOT_ALLOWED", "the endpoint takes POST");
    }
    if (formValue(request.query, "key") != apiKey_) {
        return invalidAPIKey();
    }
    // The limit itself still passes: 65536 bytes are taken, 65537 refused.
    if (request.body.size() > kMaxBodyBytes) {
        return refusal(400, "INVALID_ARGUMENT", "the request is too large");
    }
    try {
        if (request.path == "/identity/v1/accounts:signUp") {
            return signUp();
        }
        if (request.path == "/securetoken/v1/token") {
            return refresh(request);
        }
        if (request.path == "/identity/v1/accounts:lookup") {
            return lookup(request);
        }
        // No test is needed, as the list above leaves only this path. A path added to that list
        // without a branch of its own would end up here.
        return signInWithIdp(request);
    } catch (const persistence::SqlDatabaseError& error) {
        // The error's text goes to the log alone; the client gets a general sentence. Exceptions
        // of another type pass on to the caller.
        qCWarning(identityLog, "an identity request failed in the store: %s", error.what());
        return refusal(500, "INTERNAL_ERROR", "the server could not complete the request");
    }
}

HttpResponse IdentityService::signUp() {
    std::string uid;
    // The plain token exists only here and in the response. The store gets its hash, so a lost
    // token cannot be read back from it.
    const auto refreshToken = newRefreshToken();
    store_.write([&](StoreWriter& writer) {
        // The search for a free uid runs inside the write that creates the account, so the uid is
        // still free when it is used.
        do {
            uid = newAccountUid();
        } while (writer.accountExists(uid));
        // True for an account without a provider; `signInWithIdp` passes false for one it links to
        // a provider straight away.
        writer.createAccount(uid, true);
        writer.addRefreshToken(sha256Hex(refreshToken), uid);
    });
    // Minted after the write, so a write that throws leaves no ID token for an account that was
    // never stored.
    return jsonResponse(200, {{"kind", "identitytoolkit#SignupNewUserResponse"},
                              {"idToken", signer_.mint(uid, secondsOf(clock_))},
                              {"refreshToken", refreshToken},
                              {"expiresIn", std::to_string(IdTokenSigner::kLifetimeSeconds)},
                              {"localId", uid}});
}

HttpResponse IdentityService::refresh(const HttpRequest& request) {
    const auto refreshToken = readRefreshRequest(request.body);
    if (!refreshToken) {
        return refusal(400, refreshToken.error().code, refreshToken.error().text);
    }
    std::optional<std::string> owner;
    bool ended = false;
    // Both answers come from one read, so the owner and the ended state belong to the same moment
    // of the store.
    store_.read([&](const StoreReader& reader) {
        const auto hash = sha256Hex(*refreshToken);
        owner = reader.refreshTokenOwner(hash);
        // A token counts as ended when the store marks it so, or when it still has an owner whose
        // account is gone.
        ended = reader.refreshTokenEnded(hash) || (owner && !reader.accountExists(*owner));
    });
    // Must precede the test of `owner`: an ended token without an owner would otherwise be
    // reported as INVALID_REFRESH_TOKEN, not as a deleted account.
    if (ended) {
        // The account was deleted: the client signs out.
        return refusal(400, "USER_NOT_FOUND", "the account no longer exists");
    }
    if (!owner) {
        return refusal(400, "INVALID_REFRESH_TOKEN", "the refresh token is not known here");
    }
    const auto idToken = signer_.mint(*owner, secondsOf(clock_));
    // One ID token goes out under both names. The refresh token is handed back unchanged, so
    // nothing is written to the store.
    return jsonResponse(200, {{"access_token", idToken},
                              {"expires_in", std::to_string(IdTokenSigner::kLifetimeSeconds)},
                              {"token_type", "Bearer"},
                              {"refresh_token", *refreshToken},
                              {"id_token", idToken},
                              {"user_id", *owner}});
}

HttpResponse IdentityService::lookup(const HttpRequest& request) {
    const auto idToken = readLookupRequest(request.body);
    // An unreadable body, a token that does not verify and a deleted account all end in the same
    // INVALID_ID_TOKEN.
    const auto uid = idToken ? authenticatedUser(*idToken) : std::nullopt;
    if (!uid) {
        return refusal(400, "INVALID_ID_TOKEN", "");
    }
    std::vector<std::string> providers;
    store_.read([&](const StoreReader& reader) { providers = reader.linkedProviders(*uid); });
    // Made an array explicitly, so an account without providers answers [] and not null.
    auto infos = nlohmann::ordered_json::array();
    for (const auto& provider : providers) {
        infos.push_back({{"providerId", provider}});
    }
    return jsonResponse(200, {{"kind", "identitytoolkit#GetAccountInfoResponse"},
                              {"users", {{{"localId", *uid}, {"providerUserInfo", infos}}}}});
}

// Turns the credential into a provider's subject, finds the caller when linking, settles the
// account in one write and then answers. Nothing is stored before the credential and the caller
// have been accepted.
HttpResponse IdentityService::signInWithIdp(const HttpRequest& request) {
    const auto read = readIdpRequest(request.body);
    if (!read) {
        return refusal(400, read.error().code, read.error().text);
    }
    const auto& providerId = read->providerId;
    const auto& credential = read->credential;
    // Each branch below either sets this or returns, so the write can dereference it. An absent
    // provider matches neither constant and is refused by the last branch, and an absent
    // credential by its own.
    std::optional<std::string> subject;
    // Stays an empty object for the test identity, whose answer then has no profile fields.
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    if (providerId == SignInTokenSigner::kProviderId) {
        const auto identity =
            credential ? signInSigner_.verify(*credential, secondsOf(clock_)) : std::nullopt;
        if (!identity) {
            return refusal(400, "INVALID_IDP_RESPONSE",
                           "the token was not issued by this server's sign-in");
        }
        subject = identity->subject;
        profile = {
            {"email", identity->email}, {"emailVerified", true}, {"displayName", identity->name}};
    } else if (testIdentity_ && providerId == kTestIdentityProviderId) {
        subject = credential ? testIdentitySubject(*credential) : std::nullopt;
        if (!subject) {
            return refusal(400, "INVALID_IDP_RESPONSE", "the test identity token does not read");
        }
    } else {
        return refusal(400, "OPERATION_NOT_ALLOWED",
                       "only this server's own sign-in is reachable from here");
    }
    std::optional<std::string> caller;
    if (read->linking) {
        caller = read->linkedIdToken ? authenticatedUser(*read->linkedIdToken) : std::nullopt;
        // Linking without a valid caller is refused and not treated as a plain sign-in, which
        // could create a second account for the same person.
        if (!caller) {
            return refusal(400, "INVALID_ID_TOKEN", "");
        }
    }
    std::string uid;
    bool linkedElsewhere = false;
    const auto refreshToken = newRefreshToken();
    store_.write([&](StoreWriter& writer) {
        const auto owner = writer.accountOfProvider(*providerId, *subject);
        // If the subject belongs to account A, caller B is refused, while caller A or no caller at
        // all is signed in to A.
        linkedElsewhere = caller && owner && *owner != *caller;
        if (linkedElsewhere) {
            // Leaves before anything is written, so the refresh token made above is neither stored
            // nor sent.
            return;
        }
        if (owner) {
            uid = *owner;
        } else {
            if (caller) {
                // The caller's account keeps its uid and gains the provider; only a sign-in
                // without a caller makes a new account.
                uid = *caller;
            } else {
                do {
                    uid = newAccountUid();
                } while (writer.accountExists(uid));
                writer.createAccount(uid, false);
            }
            // Reached only when the subject has no owner yet, so an existing link is never
            // replaced.
            writer.linkProvider(uid, *providerId, *subject);
        }
        // Every successful sign-in adds a token of its own, also for an account that exists
        // already; earlier tokens are left alone.
        writer.addRefreshToken(sha256Hex(refreshToken), uid);
    });
    if (linkedElsewhere) {
        // A 200 with neither "localId" nor tokens: the client has to look at "errorMessage" to
        // tell it from a sign-in.
        return jsonResponse(200, {{"kind", "identitytoolkit#VerifyAssertionResponse"},
                                  {"errorMessage", "FEDERATED_USER_ID_ALREADY_LINKED"},
                                  {"providerId", *providerId},
                                  {"oauthIdToken", *credential}});
    }
    nlohmann::ordered_json answer = {{"kind", "identitytoolkit#VerifyAssertionResponse"},
                                     {"providerId", *providerId},
                                     {"localId", uid}};
    answer.update(profile);
    answer.update({{"idToken", signer_.mint(uid, secondsOf(clock_))},
                   {"refreshToken", refreshToken},
                   {"expiresIn", std::to_string(IdTokenSigner::kLifetimeSeconds)}});
    return jsonResponse(200, answer);
}

std::optional<std::string> IdentityService::authenticatedUser(std::string_view idToken) const {
    auto uid = signer_.verify(idToken, secondsOf(clock_));
    if (!uid) {
        return std::nullopt;
    }
    // A deleted account's ID token still verifies until it expires, so the signature alone does
    // not settle it.
    bool exists = false;
    store_.read([&](const StoreReader& reader) { exists = reader.accountExists(*uid); });
    return exists ? uid : std::nullopt;
}

}  // namespace quorla::local_server
