/*
 * Runs a user's attachment and avatar transfers to their end on the event loop, so a caller sees
 * plain synchronous functions. An upload goes through a service built for that one call. A
 * download takes two steps: grant() obtains the authorization, and download() streams a request
 * into the cache and reads the bytes back by key. The RPC object, HTTP client and cache are shared
 * by the calls of one object.
 */
#include "LocalServer/testing/LocalAttachmentClient.h"

#include <stdexcept>
#include <utility>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageHttpUpload.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "Domain/Core/RawValue.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentHTTPClient.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {
namespace {

// The deleter does nothing, because the RPC classes take a shared pointer to an object that must
// not be deleted through it. The pointer therefore keeps nothing alive.
std::shared_ptr<app_logic::TaskAppRPC> attachmentTransportOf(LocalServerClient& client) {
    // The client owns its transport and outlives every call.
    return {&client.transport(), [](app_logic::TaskAppRPC*) {}};
}

}  // namespace

LocalAttachmentClient::LocalAttachmentClient(LocalServerClient& client)
    : client_(client),
      rpc_(
          attachmentTransportOf(client),
          [&client] { return static_cast<std::int64_t>(client.clock().nowMilliseconds()); },
          client.host()),
      http_(files::AttachmentHTTPClient::create(client.clock())) {
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder for the attachment cache");
    }
    // files_ is declared after folder_, so this reference to the store is released before the
    // folder is removed.
    files_ = files::AttachmentCacheFileStoreActor::create(files::AttachmentCacheFileStore::create(
        std::filesystem::path(folder_.path().toStdString())));
}

LocalAttachmentClient::~LocalAttachmentClient() = default;

LocalAttachmentClient::UploadOutcome LocalAttachmentClient::upload(
    std::string bytes, const std::string& fileName, domain::AttachmentMimeType mimeType,
    const std::string& workspaceId, const std::string& taskId) {
    auto transfer = app_composition::attachmentHTTPUploadTransfer(http_);
    app_composition::TaskAttachmentUploadService service(rpc_, transfer.upload,
                                                         transfer.cancelUpload);
    // Taken before the call below: arguments are evaluated in no fixed order, so a size read
    // beside the move could come from an emptied string.
    const auto size = static_cast<std::int64_t>(bytes.size());
    const bool started = runtime::runToCompletion(
        service.start(std::move(bytes), fileName, mimeType, size, domain::WorkspaceId{workspaceId},
                      domain::TaskId{taskId},
                      rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                               rpc_contract::UuidLetterCase::lower)));
    // A refusal to start throws, while the end of an upload that did start is reported through the
    // outcome's state and failure.
    if (!started) {
        throw std::runtime_error("the upload service did not start the upload");
    }
    return {.state = service.state(),
            .failure = service.failure(),
            .attachmentId = service.succeededAttachmentId()};
}

app_composition::AuthorizedTaskAttachmentDownload LocalAttachmentClient::grant(
    const std::string& workspaceId, const std::string& taskId, const domain::TaskAttachment& held) {
    // The metadata needs the enum value, not the raw one, so an unknown type stops here before a
    // grant is requested.
    const auto mimeType = domain::fromRawValue<domain::AttachmentMimeType>(held.mimeType.value);
    if (!mimeType) {
        throw std::runtime_error("the attachment's type is none the client knows");
    }
    const app_logic::AttachmentCacheMetadata metadata{
        .attachmentId = held.id,
        .byteSize = static_cast<std::int64_t>(held.byteSize),
        .contentHash = held.contentHash,
        .mimeType = *mimeType};
    return runtime::runToCompletion(rpc_.issue(domain::WorkspaceId{workspaceId},
                                               domain::TaskId{taskId}, metadata, client_.host(),
                                               runtime::CallContext{}));
}

std::string LocalAttachmentClient::download(files::AttachmentHTTPRequest request) {
    // The scope is fixed, so downloads share one cache directory path whatever workspace the
    // attachment belongs to.
    const std::string scope = "accounts/" + files::AttachmentCacheFileStore::namespaceOf("user") +
                              "/workspaces/" +
                              files::AttachmentCacheFileStore::namespaceOf("workspace");
    // The download answers a cache key, not the bytes. The second call reads them through the same
    // store actor that received them.
    const auto key =
        runtime::runToCompletion(http_->download(std::move(request), scope, std::nullopt, files_));
    return runtime::runToCompletion(files_->run(
        [key](const files::AttachmentCacheFileStore& store) { return store.readBytes(key); }));
}

std::string LocalAttachmentClient::uploadAvatar(std::string jpeg) {
    app_composition::WorkspaceSharingProfileImageRPC images(
        attachmentTransportOf(client_),
        app_composition::makeProfileImageHttpUpload(QPointer(&client_.network())), client_.clock(),
        client_.host());
    // Each call prepares under a fresh operation id, so uploading the same bytes twice makes two
    // separate operations.
    auto prepared = runtime::runToCompletion(images.prepare(
        sync::LocalOperationId{rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                                        rpc_contract::UuidLetterCase::lower)},
        {}));
    // Copied out now because prepared is moved into the upload below.
    const auto key = prepared.objectKey;
    app_composition::WorkspaceSharingProcessedProfileImage image;
    image.data = std::move(jpeg);
    runtime::runToCompletion(images.upload(std::move(image), std::move(prepared), {}));
    return key;
}

std::string testJpeg(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer has to be open for writing before the save. A side of 0 gives a null image, which
    // cannot be saved and ends in the throw.
    if (!image.save(&buffer, "JPEG")) {
        throw std::runtime_error("Qt wrote no JPEG");
    }
    return bytes.toStdString();
}

FetchedBytes fetchBytes(QNetworkAccessManager& network, const std::string& url) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    // Redirects are not followed, so a 302 is reported as status 302 with its own body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // After ten seconds the default result is returned and the unique pointer destroys the
    // unfinished reply. A reply that finishes without an HTTP status, as after a refused
    // connection, also gives 0, since the missing attribute converts to 0.
    if (!runtime::runUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10))) {
        return {};
    }
    return {.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            .body = reply->readAll().toStdString()};
}

}  // namespace quorla::local_server::testing
