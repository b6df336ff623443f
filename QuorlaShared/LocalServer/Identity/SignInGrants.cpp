/*
 * Carries one sign-in from the shown page to the issued tokens. The page token needs no memory:
 * `pageToken` signs the request into it, and `pageRequest` checks it and reads the request back.
 * Codes do need it: `issueCode` keeps each grant in `codes_` under the code's SHA-256, and
 * `exchange` takes it out again, so a code works once. Page tokens and codes are both bound to a
 * local user and expire by the same clock.
 */
#include "LocalServer/Identity/SignInGrants.h"

#include <algorithm>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignedToken.h"
#include "LocalServer/Store/ServerClock.h"

namespace quorla::local_server {
namespace {

// Signing and checking must name the same type, or `pageRequest` could not accept what `pageToken`
// made.
constexpr std::string_view kPageTokenType = "sign-in-page";
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// RFC 7636: 43 to 128 of the unreserved characters.
constexpr std::size_t kMinVerifierBytes = 43;
constexpr std::size_t kMaxVerifierBytes = 128;

bool isVerifier(std::string_view verifier) {
    // Both limits are inclusive: 43 and 128 characters pass, 42 and 129 do not. The ranges are
    // spelled out so that no locale can widen them.
    return verifier.size() >= kMinVerifierBytes && verifier.size() <= kMaxVerifierBytes &&
           std::ranges::all_of(verifier, [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
           });
}

}  // namespace

SignInGrants::SignInGrants(std::string key, const SignInTokenSigner& signer,
                           const ServerClock& clock)
    : key_(std::move(key)), signer_(signer), clock_(clock) {}

std::string SignInGrants::pageToken(const AuthorizationRequest& request,
                                    std::uint32_t localUser) const {
    nlohmann::ordered_json claims = {
        {"local_user", localUser},
        {"client_id", request.clientId},
        {"redirect_uri", request.redirectUri},
        {"state", request.state},
        {"code_challenge", request.codeChallenge},
        {"scope", request.scope},
        {"exp", clock_.nowMicroseconds() / kMicrosecondsPerSecond + kPageSeconds}};
    // Left out when absent, so `pageRequest` gives back an absent nonce and not an empty one.
    if (request.nonce) {
        claims["nonce"] = *request.nonce;
    }
    return signToken(key_, kPageTokenType, claims);
}

std::optional<AuthorizationRequest> SignInGrants::pageRequest(std::string_view token,
                                                              std::uint32_t localUser) const {
    const auto claims = verifiedTokenClaims(key_, kPageTokenType, token);
    if (!claims) {
        return std::nullopt;
    }
    const auto expires = tokenIntegerClaim(*claims, "exp");
    // Stays empty when the claim is missing, and then equals no user. The comparison below is made
    // in 64 bits, so an oversized claim cannot wrap round to a valid user.
    const auto shownTo = tokenIntegerClaim(*claims, "local_user");
    // Gives a pointer to the claim's text, or null when there is none; the request returned below
    // takes copies.
    const auto text = [&claims](const char* name) { return tokenTextClaim(*claims, name); };
    if (!expires || *expires <= clock_.nowMicroseconds() / kMicrosecondsPerSecond ||
        shownTo != std::optional<std::int64_t>(localUser) || text("client_id") == nullptr ||
        text("redirect_uri") == nullptr || text("state") == nullptr ||
        text("code_challenge") == nullptr || text("scope") == nullptr) {
        // The expiry second itself is already too late: with "exp" 1000 the token passes at 999
        // and fails at 1000.
        return std::nullopt;
    }
    // The one claim that may be missing without the token being refused.
    const auto* nonce = text("nonce");
    return AuthorizationRequest{.clientId = *text("client_id"),
                                .redirectUri = *text("redirect_uri"),
                                .state = *text("state"),
                                .codeChallenge = *text("code_challenge"),
                                .scope = *text("scope"),
                                .nonce = nonce ? std::optional(*nonce) : std::nullopt};
}

std::string SignInGrants::issueCode(const AuthorizationRequest& request,
                                    const SignInIdentity& identity, std::uint32_t localUser) {
    const auto now = clock_.nowMicroseconds();
    // Expired grants go first, so the limit below costs a live one its place only when the map is
    // full of live ones.
    std::erase_if(codes_,
                  [now](const auto& entry) { return entry.second.expiresMicroseconds <= now; });
    // Makes room for one more, so the map never grows beyond kMaxCodes. All codes live equally
    // long, so the one expiring soonest is the one issued first.
    while (codes_.size() >= kMaxCodes) {
        codes_.erase(std::ranges::min_element(
            codes_, {}, [](const auto& entry) { return entry.second.expiresMicroseconds; }));
    }
    // 32 random bytes give 43 base64url digits. Only the hash becomes the key, so the map never
    // holds a usable code.
    auto code = encodeBase64Url(randomBytes(32));
    codes_.insert_or_assign(
        sha256Hex(code), Grant{.request = request,
                               .identity = identity,
                               .localUser = localUser,
                               .expiresMicroseconds = now + kCodeSeconds * kMicrosecondsPerSecond});
    return code;
}

std::expected<SignInTokens, std::string> SignInGrants::exchange(const FormPairs& form,
                                                                std::uint32_t localUser) {
    std::map<std::string, std::string, std::less<>> fields;
    for (const auto& [name, value] : form) {
        // Any name given twice refuses the form, also one that is not used below.
        if (!fields.emplace(name, value).second) {
            return std::unexpected("invalid_request");
        }
    }
    const auto field = [&fields](std::string_view name) -> const std::string* {
        const auto found = fields.find(name);
        return found == fields.end() ? nullptr : &found->second;
    };
    const auto* grantType = field("grant_type");
    const auto* code = field("code");
    const auto* verifier = field("code_verifier");
    const auto* clientId = field("client_id");
    const auto* redirect = field("redirect_uri");
    // This check and the next come before the lookup, so an incomplete form or another grant type
    // leaves the code usable.
    if (grantType == nullptr || code == nullptr || verifier == nullptr || clientId == nullptr ||
        redirect == nullptr) {
        return std::unexpected("invalid_request");
    }
    if (*grantType != "authorization_code") {
        return std::unexpected("unsupported_grant_type");
    }
    // Used up now: a second exchange of the code fails whatever this one's outcome.
    const auto found = codes_.find(sha256Hex(*code));
    if (found == codes_.end()) {
        // With no grant to compare against, the client id alone decides which error is reported.
        return std::unexpected(*clientId == signer_.clientId() ? "invalid_grant"
                                                               : "invalid_client");
    }
    // Moved out first, because erasing the entry destroys what `found` points to.
    const auto grant = std::move(found->second);
    codes_.erase(found);
    // The client must be the one the signer serves and also the one the code was issued for.
    if (*clientId != signer_.clientId() || grant.request.clientId != *clientId) {
        return std::unexpected("invalid_client");
    }
    // Proves that the exchange comes from whoever began the sign-in: the request carried only the
    // hash, and the verifier is shown for the first time here.
    const auto challenge = isVerifier(*verifier) ? encodeBase64Url(sha256(*verifier)) : "";
    // A person of one user is never signed in by another user's program.
    if (grant.expiresMicroseconds <= clock_.nowMicroseconds() || grant.localUser != localUser ||
        grant.request.redirectUri != *redirect ||
        !constantTimeEqual(challenge, grant.request.codeChallenge)) {
        // Expiry, another user, another redirect and a wrong verifier share one error, so the
        // answer does not tell which of them failed.
        return std::unexpected("invalid_grant");
    }
    const auto now = clock_.nowMicroseconds() / kMicrosecondsPerSecond;
    // The request's nonce goes into the ID token, where the app can match it to its own request.
    // The access token is plain random text that this class does not record.
    return SignInTokens{.idToken = signer_.mint(grant.identity, now, grant.request.nonce),
                        .accessToken = encodeBase64Url(randomBytes(32)),
                        .scope = grant.request.scope};
}

}  // namespace quorla::local_server
