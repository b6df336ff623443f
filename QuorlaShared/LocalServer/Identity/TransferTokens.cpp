#include "LocalServer/Identity/TransferTokens.h"

#include <nlohmann/json.hpp>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/TokenPart.h"

namespace quorla::local_server {
namespace {

std::string signedToken(const std::string& key, std::string_view type,
                        const nlohmann::ordered_json& claims) {
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", type}};
    const auto signingInput = encodeBase64Url(header.dump()) + "." + encodeBase64Url(claims.dump());
    return signingInput + "." + encodeBase64Url(hmacSha256(key, signingInput));
}

// The claims of a token signed under `key` whose "exp_us" lies after `nowMicroseconds`.
std::optional<nlohmann::json> verifiedClaims(const std::string& key, std::string_view token,
                                             std::int64_t nowMicroseconds) {
    if (token.size() > TransferSigner::kMaxTokenBytes) {
        return std::nullopt;
    }
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    if (firstDot == std::string_view::npos || firstDot == lastDot ||
        token.find('.', firstDot + 1) != lastDot) {
        return std::nullopt;
    }
    const auto signature = decodeBase64Url(token.substr(lastDot + 1));
    if (!signature || !constantTimeEqual(*signature, hmacSha256(key, token.substr(0, lastDot)))) {
        return std::nullopt;
    }
    auto claims = tokenJsonPart(token.substr(firstDot + 1, lastDot - firstDot - 1));
    if (!claims) {
        return std::nullopt;
    }
    const auto expires = claims->find("exp_us");
    if (expires == claims->end() || !expires->is_number_integer() ||
        expires->get<std::int64_t>() <= nowMicroseconds) {
        return std::nullopt;
    }
    return claims;
}

std::optional<std::string> textClaimOf(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

TransferSigner::TransferSigner(std::string_view folderKey)
    : uploadKey_(hmacSha256(folderKey, "quorla-local-server upload url")),
      grantKey_(hmacSha256(folderKey, "quorla-local-server attachment grant")),
      resourceKey_(hmacSha256(folderKey, "quorla-local-server attachment resource")) {}

std::string TransferSigner::uploadSignature(std::string_view objectKey,
                                            std::int64_t expiresMicroseconds) const {
    return encodeBase64Url(hmacSha256(
        uploadKey_, std::string(objectKey) + "\n" + std::to_string(expiresMicroseconds)));
}

bool TransferSigner::isUploadSignature(std::string_view signature, std::string_view objectKey,
                                       std::int64_t expiresMicroseconds) const {
    return constantTimeEqual(signature, uploadSignature(objectKey, expiresMicroseconds));
}

std::string TransferSigner::grantToken(const AttachmentGrantClaims& claims) const {
    return signedToken(grantKey_, "grant",
                       {{"sub", claims.uid},
                        {"ws", claims.workspaceId},
                        {"task", claims.taskId},
                        {"att", claims.attachmentId},
                        {"exp_us", claims.expiresMicroseconds}});
}

std::string TransferSigner::resourceToken(std::string_view resource,
                                          std::int64_t expiresMicroseconds) const {
    return signedToken(resourceKey_, "resource",
                       {{"res", resource}, {"exp_us", expiresMicroseconds}});
}

std::optional<AttachmentGrantClaims> TransferSigner::verifyGrant(
    std::string_view token, std::int64_t nowMicroseconds) const {
    const auto claims = verifiedClaims(grantKey_, token, nowMicroseconds);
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
    return AttachmentGrantClaims{.uid = std::move(*uid),
                                 .workspaceId = std::move(*workspaceId),
                                 .taskId = std::move(*taskId),
                                 .attachmentId = std::move(*attachmentId),
                                 .expiresMicroseconds = claims->at("exp_us").get<std::int64_t>()};
}

std::optional<std::string> TransferSigner::verifyResource(std::string_view token,
                                                          std::int64_t nowMicroseconds) const {
    const auto claims = verifiedClaims(resourceKey_, token, nowMicroseconds);
    return claims ? textClaimOf(*claims, "res") : std::nullopt;
}

}  // namespace quorla::local_server
