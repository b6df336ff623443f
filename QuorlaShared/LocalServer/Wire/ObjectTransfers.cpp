/*
 * Takes uploads, gives out attachment downloads to holders of a grant, and serves avatar images
 * openly. An upload is judged in checkHead against its stored record, then its bytes go into the
 * object store and the record receives their digest. Downloads and assets go the other way: the
 * request leads to a record, and the record's digest to the bytes. Upload and download addresses
 * start with the origin, so setOrigin has to run before they are handed out.
 */
#include "LocalServer/Wire/ObjectTransfers.h"

#include <algorithm>
#include <utility>

#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Workspace/AvatarObjectKeyLogic.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Wire/UploadPath.h"
#include "RPCContract/Common/UrlPathSegment.h"

namespace quorla::local_server {
namespace {

constexpr std::string_view kDownloadsPrefix = "/workspaces/";
constexpr std::string_view kBearerPrefix = "Bearer ";
constexpr auto kLargestObject =
    static_cast<std::size_t>(domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES);

// Every refusal also closes the connection, so a client has to open a new one to try again.
HttpResponse transferRefusal(int status, std::string text) {
    auto response = HttpResponse::text(status, std::move(text));
    response.close = true;
    return response;
}

// The nosniff header keeps a browser to the stored type instead of guessing one from the bytes.
HttpResponse objectAnswer(std::string bytes, const std::string& mimeType,
                          std::string_view cacheControl) {
    HttpResponse response;
    response.headers = {{"Content-Type", mimeType},
                        {"Cache-Control", std::string(cacheControl)},
                        {"X-Content-Type-Options", "nosniff"}};
    response.body = std::move(bytes);
    return response;
}

}  // namespace

ObjectTransfers::ObjectTransfers(ServerStore& store, const ServerClock& clock,
                                 std::string_view folderKey,
                                 const std::filesystem::path& dataFolder)
    : store_(store), clock_(clock), signer_(folderKey), objects_(dataFolder) {}

void ObjectTransfers::setOrigin(std::uint16_t port) {
    origin_ = "http://127.0.0.1:" + std::to_string(port);
}

std::int64_t ObjectTransfers::nowMicroseconds() const {
    return clock_.nowMicroseconds();
}

// The address carries the signature but not the expiry. checkHead verifies against the expiry in
// the stored record, so the value passed here must equal the stored one or the address is refused.
std::string ObjectTransfers::uploadUrl(std::string_view objectKey,
                                       std::int64_t expiresMicroseconds) const {
    return origin_ + std::string(kUploadsPathPrefix) + std::string(objectKey) +
           "?signature=" + signer_.uploadSignature(objectKey, expiresMicroseconds);
}

// None when either id cannot be written as a path segment.
std::optional<std::string> ObjectTransfers::downloadUrl(std::string_view workspaceId,
                                                        std::string_view attachmentId) const {
    const auto workspace = rpc_contract::urlPathSegment(workspaceId);
    const auto attachment = rpc_contract::urlPathSegment(attachmentId);
    if (!workspace || !attachment) {
        return std::nullopt;
    }
    return origin_ + std::string(kDownloadsPrefix) + *workspace + "/attachments/" + *attachment;
}

// Asset paths are not among these; they are answered by answerAsset.
bool ObjectTransfers::serves(std::string_view path) {
    return path.starts_with(kUploadsPathPrefix) || path.starts_with(kDownloadsPrefix);
}

// Gives the body limit for an upload, or the refusal to send. It needs nothing but the head and a
// length, so it can run before the body is read; storeUpload runs it again with the real size.
// Other requests just get the default limit.
std::expected<std::size_t, HttpResponse> ObjectTransfers::checkHead(
    const HttpRequest& head, std::size_t contentLength, std::size_t defaultLimit) const {
    if (head.method != "PUT" || !head.path.starts_with(kUploadsPathPrefix)) {
        return defaultLimit;
    }
    const auto key = uploadObjectKeyOf(head.path);
    const auto signature = formValue(head.query, "signature");
    std::optional<StoredUpload> upload;
    if (key && signature) {
        store_.read([&](const StoreReader& reader) { upload = reader.upload(*key); });
    }
    // A record was looked up only if the path gave a key and the query a signature, so testing it
    // first makes reading the signature valid. Malformed, unknown and wrongly signed addresses all
    // get the same answer.
    if (!upload ||
        !signer_.isUploadSignature(*signature, upload->objectKey, upload->expiresMicroseconds)) {
        return std::unexpected(transferRefusal(403, "this upload address is not valid"));
    }
    // The expiry instant itself already counts as expired.
    if (clock_.nowMicroseconds() >= upload->expiresMicroseconds) {
        return std::unexpected(transferRefusal(403, "this upload address has expired"));
    }
    if (upload->objectSha256) {
        return std::unexpected(transferRefusal(412, "this object is stored already"));
    }
    // The client must state that it only creates and never overwrites; a missing header comes back
    // as null.
    const auto* ifNoneMatch = head.header("if-none-match");
    if (ifNoneMatch == nullptr || *ifNoneMatch != "*") {
        return std::unexpected(transferRefusal(428, "an upload needs If-None-Match: *"));
    }
    // The comparison is exact: for a declared "image/png", a header of "image/png; q=1" is
    // refused.
    const auto* contentType = head.header("content-type");
    if (contentType == nullptr || *contentType != upload->mimeType) {
        return std::unexpected(transferRefusal(415, "the upload is not of its declared type"));
    }
    // An attachment declared as 5000 bytes may send 5000 but not 5001; an avatar's limit ignores
    // its declared size.
    const std::size_t limit =
        std::min(upload->kind == "avatar" ? kMaxAvatarBytes
                                          : static_cast<std::size_t>(upload->declaredBytes),
                 kLargestObject);
    if (contentLength > limit) {
        return std::unexpected(transferRefusal(413, "the upload is larger than declared"));
    }
    return limit;
}

// Expects a path that serves accepts, as whatever is not an upload is treated as a download.
HttpResponse ObjectTransfers::answer(const HttpRequest& request) {
    if (request.path.starts_with(kUploadsPathPrefix)) {
        return request.method == "PUT" ? storeUpload(request)
                                       : transferRefusal(405, "uploads take PUT only");
    }
    return request.method == "GET" ? download(request)
                                   : transferRefusal(405, "downloads take GET only");
}

HttpResponse ObjectTransfers::storeUpload(const HttpRequest& request) {
    // Checked again because the address may have expired, or the object been stored, since the
    // head was judged. The default limit of 0 is never used, as answer passes only PUT requests
    // for upload paths.
    const auto checked = checkHead(request, request.body.size(), 0);
    if (!checked) {
        return checked.error();
    }
    if (request.body.empty()) {
        return transferRefusal(400, "an upload carries the object's bytes");
    }
    const auto key = *uploadObjectKeyOf(request.path);
    if (domain::AvatarObjectKeyLogic::isValid(key) &&
        !app_logic::AttachmentIntegrityLogic::matchesMime(request.body,
                                                          domain::AttachmentMimeType::jpeg)) {
        return transferRefusal(415, "an avatar is a JPEG image");
    }
    // The bytes are put before the record names their digest, so the record is not marked stored
    // if putting them throws.
    const auto digest = objects_.put(request.body);
    bool stored = false;
    store_.write([&](StoreWriter& writer) {
        // Looked up again inside the write, since the earlier check was a separate read: only the
        // first of two uploads to one key is recorded.
        const auto upload = writer.upload(key);
        if (upload && !upload->objectSha256) {
            writer.markUploadStored(key, digest, static_cast<std::int64_t>(request.body.size()));
            stored = true;
        }
    });
    if (!stored) {
        return transferRefusal(412, "this object is stored already");
    }
    return HttpResponse::text(201, "stored");
}

// Failures of the headers, grant, address or membership share one 403, so the answer does not tell
// which check failed.
HttpResponse ObjectTransfers::download(const HttpRequest& request) const {
    const auto refused = transferRefusal(403, "this download needs a valid grant");
    const auto* authorization = request.header("authorization");
    const auto* resource = request.header("x-task-app-attachment-resource");
    if (authorization == nullptr || resource == nullptr ||
        !authorization->starts_with(kBearerPrefix)) {
        return refused;
    }
    const auto now = clock_.nowMicroseconds();
    const auto grant =
        signer_.verifyGrant(std::string_view(*authorization).substr(kBearerPrefix.size()), now);
    const auto resourcePath = signer_.verifyResource(*resource, now);
    const auto url = grant ? downloadUrl(grant->workspaceId, grant->attachmentId) : std::nullopt;
    // The grant, the resource header and the path must all name the same attachment. With plain
    // ids "w1" and "a1", the path is "/workspaces/w1/attachments/a1" and the resource is the same
    // without its leading slash.
    if (!grant || !resourcePath || !url || !request.query.empty() ||
        origin_ + request.path != *url || "/" + *resourcePath != request.path) {
        return refused;
    }
    bool member = false;
    std::optional<StoredUpload> upload;
    store_.read([&](const StoreReader& reader) {
        // Membership is read at each download, so a grant still in date stops working once its
        // user leaves the workspace.
        member = reader.isMember(grant->workspaceId, grant->uid);
        upload =
            reader.upload(std::string(domain::AttachmentLogic::TASK_ATTACHMENT_OBJECT_KEY_PREFIX) +
                          grant->attachmentId);
    });
    if (!member) {
        return refused;
    }
    // Reached by members only, so others cannot learn from a 404 whether an attachment exists.
    if (!upload || !upload->completed || !upload->objectSha256 ||
        upload->workspaceId != grant->workspaceId || upload->taskId != grant->taskId) {
        return transferRefusal(404, "no such attachment");
    }
    auto bytes = objects_.get(*upload->objectSha256, kLargestObject);
    if (!bytes) {
        return transferRefusal(404, "the attachment's object is gone");
    }
    return objectAnswer(std::move(*bytes), upload->mimeType, "private, no-store");
}

// Asks for no grant or signature: the path after its slash is the object key, and only valid
// avatar keys are looked up.
HttpResponse ObjectTransfers::answerAsset(const HttpRequest& request) const {
    if (request.method != "GET") {
        return transferRefusal(405, "assets take GET only");
    }
    const std::string_view path = request.path;
    if (!path.starts_with('/') || !domain::AvatarObjectKeyLogic::isValid(path.substr(1)) ||
        !request.query.empty()) {
        return transferRefusal(404, "not found");
    }
    std::optional<StoredUpload> upload;
    store_.read([&](const StoreReader& reader) { upload = reader.upload(path.substr(1)); });
    if (!upload || upload->kind != "avatar" || !upload->objectSha256) {
        return transferRefusal(404, "not found");
    }
    auto bytes = objects_.get(*upload->objectSha256, kMaxAvatarBytes);
    if (!bytes) {
        return transferRefusal(404, "not found");
    }
    // Each upload has a key of its own, so an image under a key never changes.
    return objectAnswer(std::move(*bytes), upload->mimeType, "public, max-age=86400");
}

}  // namespace quorla::local_server
