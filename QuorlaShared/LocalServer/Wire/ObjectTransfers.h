// The object transfers on the server's own origin: one PUT per prepared upload
// ("/uploads/<object key>?signature=..."), attachment downloads under a grant
// ("/workspaces/<w>/attachments/<a>"), and the avatar images of the public assets origin
// ("/avatars/<22>/<22>" on a listener of their own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Identity/TransferTokens.h"
#include "LocalServer/Store/ObjectFiles.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {

class ServerClock;
class ServerStore;

// Main thread only (the HTTP side); the calls' rules read the constants from any thread.
class ObjectTransfers {
public:
    static constexpr std::int64_t kUploadLifetimeMicroseconds = 15LL * 60 * 1'000'000;
    static constexpr std::int64_t kGrantLifetimeMicroseconds = 5LL * 60 * 1'000'000;
    // The avatar the client uploads is a JPEG of at most this.
    static constexpr std::size_t kMaxAvatarBytes = 1'048'576;

    ObjectTransfers(ServerStore& store, const ServerClock& clock, std::string_view folderKey,
                    const std::filesystem::path& dataFolder);

    // The origin the upload and download URLs name, "http://127.0.0.1:<port>", once listening.
    void setOrigin(std::uint16_t port);
    [[nodiscard]] const std::string& origin() const { return origin_; }
    [[nodiscard]] const TransferSigner& signer() const { return signer_; }
    [[nodiscard]] const ObjectFiles& objects() const { return objects_; }
    // The server's clock, by which uploads and grants expire.
    [[nodiscard]] std::int64_t nowMicroseconds() const;

    [[nodiscard]] std::string uploadUrl(std::string_view objectKey,
                                        std::int64_t expiresMicroseconds) const;
    // The origin, "/workspaces/", the workspace id, "/attachments/" and the attachment id, each id
    // percent-encoded as the client expects; none for an id no URL can carry ("", ".", "..").
    [[nodiscard]] std::optional<std::string> downloadUrl(std::string_view workspaceId,
                                                         std::string_view attachmentId) const;

    [[nodiscard]] static bool serves(std::string_view path);
    // Decides a request's head before its body is read: the body limit of an upload PUT (its
    // declared size, an avatar's 1 MiB, never above 20 MiB), or the answer it gets at once (403 for
    // a signature, upload or expiry that does not hold, 412 for an object already stored, 428
    // without If-None-Match "*", 415 for another Content-Type, 413 above the limit), so that no
    // refused body is ever read. Other requests keep `defaultLimit`.
    [[nodiscard]] std::expected<std::size_t, HttpResponse> checkHead(
        const HttpRequest& head, std::size_t contentLength, std::size_t defaultLimit) const;

    // Stores an upload's bytes (201; 415 for an avatar that is no JPEG) or answers a download
    // (200 with the bytes; 403 without a valid grant and resource token for exactly that path or
    // for a user no longer a member, 404 for an attachment no longer held); 405 for other methods.
    [[nodiscard]] HttpResponse answer(const HttpRequest& request);
    // GET "/avatars/<22>/<22>" of a stored avatar upload: its JPEG; 404 otherwise.
    [[nodiscard]] HttpResponse answerAsset(const HttpRequest& request) const;

private:
    [[nodiscard]] HttpResponse storeUpload(const HttpRequest& request);
    [[nodiscard]] HttpResponse download(const HttpRequest& request) const;

    ServerStore& store_;
    const ServerClock& clock_;
    TransferSigner signer_;
    ObjectFiles objects_;
    std::string origin_;
};

}  // namespace quorla::local_server
