// One user's attachment and avatar transfers against a local server, through the client's real
// parts: the attachment calls (TaskAttachmentRPC), the upload service and the attachment HTTP
// client, with the downloads streamed into an attachment cache in a temporary folder; the profile
// image calls and their PUT.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>

#include "AppComposition/Attachments/AuthorizedTaskAttachmentDownload.h"
#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentUploadFailure.h"
#include "AppLogic/Attachments/AttachmentUploadMachine.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Task/TaskAttachment.h"

class QNetworkAccessManager;

namespace quorla::files {
class AttachmentCacheFileStoreActor;
class AttachmentHTTPClient;
}  // namespace quorla::files

namespace quorla::local_server::testing {

class LocalServerClient;

// Main thread only; `client` outlives it. The calls' clock is the client's fake clock, and plain
// http is allowed only to the client's own server, as the application allows it.
class LocalAttachmentClient {
public:
    explicit LocalAttachmentClient(LocalServerClient& client);
    ~LocalAttachmentClient();
    LocalAttachmentClient(const LocalAttachmentClient&) = delete;
    LocalAttachmentClient& operator=(const LocalAttachmentClient&) = delete;

    // How one upload through the client's upload service ended.
    struct UploadOutcome {
        app_logic::AttachmentUploadState state = app_logic::AttachmentUploadState::idle;
        std::optional<app_composition::TaskAttachmentUploadFailure> failure;
        std::optional<domain::AttachmentId> attachmentId;
    };
    UploadOutcome upload(std::string bytes, const std::string& fileName,
                         domain::AttachmentMimeType mimeType, const std::string& workspaceId,
                         const std::string& taskId);

    // A grant for the attachment, checked by the client against `held` and the delivery origin
    // (the server's own); throws what TaskAttachmentRPC throws.
    app_composition::AuthorizedTaskAttachmentDownload grant(const std::string& workspaceId,
                                                            const std::string& taskId,
                                                            const domain::TaskAttachment& held);
    // GETs the request into the cache and answers the bytes; throws files::AttachmentHTTPError.
    std::string download(files::AttachmentHTTPRequest request);

    // Prepares an avatar upload and PUTs `jpeg` through the client's profile image calls; answers
    // the object key. Throws what those calls throw.
    std::string uploadAvatar(std::string jpeg);

    [[nodiscard]] const app_composition::TaskAttachmentRPC& rpc() const { return rpc_; }
    [[nodiscard]] const std::shared_ptr<files::AttachmentHTTPClient>& http() const { return http_; }

private:
    LocalServerClient& client_;
    QTemporaryDir folder_;
    app_composition::TaskAttachmentRPC rpc_;
    std::shared_ptr<files::AttachmentHTTPClient> http_;
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files_;
};

// A JPEG of `side` x `side` pixels of one colour, as Qt writes it.
[[nodiscard]] std::string testJpeg(int side);

// The status and body of one GET through `network`, driven on the event loop; status 0 when no
// answer came.
struct FetchedBytes {
    int status = 0;
    std::string body;
};
[[nodiscard]] FetchedBytes fetchBytes(QNetworkAccessManager& network, const std::string& url);

}  // namespace quorla::local_server::testing
