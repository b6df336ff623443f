/*
 * Mints and checks the sign-in page's ID tokens by putting claims on top of signToken and
 * verifiedTokenClaims. Those two handle the signature and the token kind, while this code decides
 * what the claims must say. Both directions use the same key, client id and kind, so a signer
 * accepts only tokens made with the same three.
 */
#include "LocalServer/Identity/SignInToken.h"

#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/SignedToken.h"

namespace quorla::local_server {
namespace {

constexpr std::int64_t kSignInLeewaySeconds = 60;
constexpr std::size_t kMaxSignInSubjectBytes = 128;
constexpr std::string_view kSignInTokenType = "sign-in";

}  // namespace

SignInTokenSigner::SignInTokenSigner(std::string key, std::string clientId)
    : key_(std::move(key)), clientId_(std::move(clientId)) {}

// The caller supplies the clock reading in seconds. The texts in `identity` have to be valid
// UTF-8, or serializing the claims throws.
std::string SignInTokenSigner::mint(const SignInIdentity& identity, std::int64_t nowSeconds,
                                    const std::optional<std::string>& nonce) const {
    nlohmann::ordered_json claims = {{"iss", IdTokenSigner::kIssuer},
                                     {"aud", clientId_},
                                     {"sub", identity.subject},
                                     {"email", identity.email},
                                     {"email_verified", true},
                                     {"name", identity.name},
                                     {"iat", nowSeconds},
                                     {"exp", nowSeconds + kLifetimeSeconds}};
    if (nonce) {
        claims["nonce"] = *nonce;
    }
    return signToken(key_, kSignInTokenType, claims);
}

std::optional<SignInIdentity> SignInTokenSigner::verify(std::string_view token,
                                                        std::int64_t nowSeconds) const {
    // The issuer is the one IdTokenSigner names, so it does not tell the two kinds of token apart;
    // the kind passed here does.
    const auto claims = verifiedTokenClaims(key_, kSignInTokenType, token);
    if (!claims) {
        return std::nullopt;
    }
    const auto* issuer = tokenTextClaim(*claims, "iss");
    const auto* audience = tokenTextClaim(*claims, "aud");
    const auto* subject = tokenTextClaim(*claims, "sub");
    const auto* email = tokenTextClaim(*claims, "email");
    const auto* name = tokenTextClaim(*claims, "name");
    const auto expires = tokenIntegerClaim(*claims, "exp");
    const auto issued = tokenIntegerClaim(*claims, "iat");
    // Expiry has no leeway: a token minted at 1000 carries "exp" 4600, passes at 4599 and is
    // refused at 4600. Only "iat" may run ahead, by up to 60 seconds.
    if (issuer == nullptr || *issuer != IdTokenSigner::kIssuer || audience == nullptr ||
        *audience != clientId_ || subject == nullptr || subject->empty() ||
        subject->size() > kMaxSignInSubjectBytes || email == nullptr || name == nullptr ||
        !expires || !issued || *expires <= nowSeconds ||
        *issued > nowSeconds + kSignInLeewaySeconds) {
        return std::nullopt;
    }
    return SignInIdentity{.subject = *subject, .email = *email, .name = *name};
}

}  // namespace quorla::local_server
