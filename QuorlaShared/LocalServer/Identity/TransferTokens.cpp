/*
 * Signs and checks the proofs that object transfers carry. An upload URL's signature is a bare
 * HMAC over key and expiry, recomputed to check it; grants and resources are signed tokens whose
 * claims hold their own expiry. Both verify calls go through verifiedClaims, which checks key,
 * type and expiry before a text claim is read. The three keys are fixed at construction and the
 * methods are const.
 */
#include "LocalServer/Identity/TransferTokens.h"

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignedToken.h"

namespace quorla::local_server {
namespace {

// The type is signed into a token and demanded again on verification, so changing either text
// makes the tokens still in use fail.
constexpr std::string_view kGrantType = "grant";
constexpr std::string_view kResourceType = "resource";

// The claims of a token of `type` signed under `key` whose "exp_us" lies after `nowMicroseconds`.
std::optional<nlohmann::json> verifiedClaims(const std::string& key, std::string_view type,
                                             std::string_view token, std::int64_t nowMicroseconds) {
    auto claims = verifiedTokenClaims(key, type, token);
    if (!claims) {
        return std::nullopt;
    }
    const auto expires = tokenIntegerClaim(*claims, "exp_us");
    // The end itself is already too late: a token with "exp_us" 1000 passes at 999 and is refused
    // at 1000.
    if (!expires || *expires <= nowMicroseconds) {
        return std::nullopt;
    }
    return claims;
}

std::optional<std::string> textClaimOf(const nlohmann::json& claims, const char* name) {
    // The pointer leads into `claims`; the optional copies the text, so the result outlives them.
    const auto* text = tokenTextClaim(claims, name);
    return text != nullptr ? std::optional(*text) : std::nullopt;
}

}  // namespace

// Each key is the HMAC of a fixed label under the folder's key. The same folder key gives the same
// three keys after a restart, so earlier signatures still verify; editing a label ends those of
// its use.
TransferSigner::TransferSigner(std::string_view folderKey)
    : uploadKey_(hmacSha256(folderKey, "quorla-local-server upload url")),
      grantKey_(hmacSha256(folderKey, "quorla-local-server attachment grant")),
      resourceKey_(hmacSha256(folderKey, "quorla-local-server attachment resource")) {}

std::string TransferSigner::uploadSignature(std::string_view objectKey,
                                            std::int64_t expiresMicroseconds) const {
    // The newline keeps the two fields apart: without it, key "a1" with expiry 2 and key "a" with
    // expiry 12 would both sign "a12".
    return encodeBase64Url(hmacSha256(
        uploadKey_, std::string(objectKey) + "\n" + std::to_string(expiresMicroseconds)));
}

bool TransferSigner::isUploadSignature(std::string_view signature, std::string_view objectKey,
                                       std::int64_t expiresMicroseconds) const {
    // Tells only whether the signature belongs to this key and expiry; comparing the expiry with
    // the time is left to the caller.
    return constantTimeEqual(signature, uploadSignature(objectKey, expiresMicroseconds));
}

std::string TransferSigner::grantToken(const AttachmentGrantClaims& claims) const {
    return signToken(grantKey_, kGrantType,
                     {{"sub", claims.uid},
                      {"ws", claims.workspaceId},
                      {"task", claims.taskId},
                      {"att", claims.attachmentId},
                      {"exp_us", claims.expiresMicroseconds}});
}

std::string TransferSigner::resourceToken(std::string_view resource,
                                          std::int64_t expiresMicroseconds) const {
    return signToken(resourceKey_, kResourceType,
                     {{"res", resource}, {"exp_us", expiresMicroseconds}});
}

std::optional<AttachmentGrantClaims> TransferSigner::verifyGrant(
    std::string_view token, std::int64_t nowMicroseconds) const {
    const auto claims = verifiedClaims(grantKey_, kGrantType, token, nowMicroseconds);
    if (!claims) {
        return std::nullopt;
    }
    auto uid = textClaimOf(*claims, "sub");
    auto workspaceId = textClaimOf(*claims, "ws");
    auto taskId = textClaimOf(*claims, "task");
    auto attachmentId = textClaimOf(*claims, "att");
    if (!uid || !workspaceId || !taskId || !attachmentId) {
        return std::nullopt;
    }
    // The expiry can be dereferenced because verifiedClaims returns no claims without an integer
    // "exp_us".
    return AttachmentGrantClaims{.uid = std::move(*uid),
                                 .workspaceId = std::move(*workspaceId),
                                 .taskId = std::move(*taskId),
                                 .attachmentId = std::move(*attachmentId),
                                 .expiresMicroseconds = *tokenIntegerClaim(*claims, "exp_us")};
}

std::optional<std::string> TransferSigner::verifyResource(std::string_view token,
                                                          std::int64_t nowMicroseconds) const {
    const auto claims = verifiedClaims(resourceKey_, kResourceType, token, nowMicroseconds);
    return claims ? textClaimOf(*claims, "res") : std::nullopt;
}

}  // namespace quorla::local_server
