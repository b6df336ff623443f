/*
 * Mints and checks ID tokens under one key, with the signing and parsing left to the signed-token
 * functions. Both directions use the same key, token type, issuer and project, so a signer accepts
 * what it or another with equal constants has made. The caller passes in the time, which leaves
 * the results dependent on the arguments and the two stored texts alone.
 */
#include "LocalServer/Identity/IdToken.h"

#include "LocalServer/Identity/SignedToken.h"

namespace quorla::local_server {
namespace {

// Applies to the issue time alone; expiry has no leeway.
constexpr std::int64_t kLeewaySeconds = 60;
constexpr std::size_t kMaxUidBytes = 128;
constexpr std::string_view kTokenType = "JWT";

}  // namespace

IdTokenSigner::IdTokenSigner(std::string key, std::string projectId)
    : key_(std::move(key)), projectId_(std::move(projectId)) {}

std::string IdTokenSigner::mint(std::string_view uid, std::int64_t nowSeconds) const {
    const nlohmann::ordered_json claims = {
        {"iss", kIssuer},
        {"aud", projectId_},
        {"auth_time", nowSeconds},
        {"user_id", uid},
        {"sub", uid},
        {"iat", nowSeconds},
        {"exp", nowSeconds + kLifetimeSeconds},
        {"firebase",
         {{"identities", nlohmann::ordered_json::object()}, {"sign_in_provider", "anonymous"}}}};
    return signToken(key_, kTokenType, claims);
}

std::optional<std::string> IdTokenSigner::verify(std::string_view token,
                                                 std::int64_t nowSeconds) const {
    // The claims are looked at only after the token has been verified under the key and type.
    const auto claims = verifiedTokenClaims(key_, kTokenType, token);
    if (!claims) {
        return std::nullopt;
    }
    const auto* issuer = tokenTextClaim(*claims, "iss");
    const auto* audience = tokenTextClaim(*claims, "aud");
    const auto* subject = tokenTextClaim(*claims, "sub");
    const auto expires = tokenIntegerClaim(*claims, "exp");
    const auto issued = tokenIntegerClaim(*claims, "iat");
    // Each null test stands before the dereference it guards. A token minted at 1000 expires at
    // 4600: it passes at 4599 and fails at 4600. Its issue time is accepted from 940 on.
    if (issuer == nullptr || *issuer != kIssuer || audience == nullptr || *audience != projectId_ ||
        subject == nullptr || subject->empty() || subject->size() > kMaxUidBytes || !expires ||
        !issued || *expires <= nowSeconds || *issued > nowSeconds + kLeewaySeconds) {
        return std::nullopt;
    }
    return *subject;
}

}  // namespace quorla::local_server
