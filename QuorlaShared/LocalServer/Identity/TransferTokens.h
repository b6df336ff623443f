// The signatures of this server's object transfers: upload URLs, and the grant and resource tokens
// of attachment downloads. HMAC-SHA-256 under keys derived from the data folder's key, one per
// use, so no token of one use is taken for another (nor for an ID token).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// What a download grant permits: the user, the attachment and the moment it ends.
struct AttachmentGrantClaims {
    std::string uid;
    std::string workspaceId;
    std::string taskId;
    std::string attachmentId;
    std::int64_t expiresMicroseconds = 0;

    bool operator==(const AttachmentGrantClaims&) const = default;
};

// Thread-safe: it holds only constants.
class TransferSigner {
public:
    explicit TransferSigner(std::string_view folderKey);

    // The base64url signature of an upload URL for `objectKey` that ends at `expiresMicroseconds`.
    [[nodiscard]] std::string uploadSignature(std::string_view objectKey,
                                              std::int64_t expiresMicroseconds) const;
    [[nodiscard]] bool isUploadSignature(std::string_view signature, std::string_view objectKey,
                                         std::int64_t expiresMicroseconds) const;

    // Signed tokens (SignedToken.h) of kind "grant" and "resource": three base64url parts joined by
    // dots, as the client requires.
    [[nodiscard]] std::string grantToken(const AttachmentGrantClaims& claims) const;
    // The resource token names the download's path ("workspaces/<w>/attachments/<a>").
    [[nodiscard]] std::string resourceToken(std::string_view resource,
                                            std::int64_t expiresMicroseconds) const;

    // The claims of a grant token this signer made that has not ended at `nowMicroseconds`; none
    // for anything else (it throws for no token).
    [[nodiscard]] std::optional<AttachmentGrantClaims> verifyGrant(
        std::string_view token, std::int64_t nowMicroseconds) const;
    // The resource of such a resource token.
    [[nodiscard]] std::optional<std::string> verifyResource(std::string_view token,
                                                            std::int64_t nowMicroseconds) const;

private:
    std::string uploadKey_;
    std::string grantKey_;
    std::string resourceKey_;
};

}  // namespace quorla::local_server
