// One user's attachment transfers against a local server, through the client's real parts: the
// attachment calls (TaskAttachmentRPC), the upload service and the attachment HTTP client, with
// the downloads streamed into an attachment cache in a temporary folder.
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

    [[nodiscard]] const app_composition::TaskAttachmentRPC& rpc() const { return rpc_; }
    [[nodiscard]] const std::shared_ptr<files::AttachmentHTTPClient>& http() const { return http_; }

private:
    LocalServerClient& client_;
    QTemporaryDir folder_;
    app_composition::TaskAttachmentRPC rpc_;
    std::shared_ptr<files::AttachmentHTTPClient> http_;
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files_;
};

}  // namespace quorla::local_server::testing
