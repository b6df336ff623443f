// The three attachment calls of the server, with every answer checked before it is used: preparing
// an upload, completing it and obtaining a download grant.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/Attachments/AuthorizedTaskAttachmentDownload.h"
#include "AppComposition/Attachments/CompleteTaskAttachmentUploadRequest.h"
#include "AppComposition/Attachments/PreparedTaskAttachmentUpload.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Runtime/CallContext.h"

namespace quorla::app_composition {

// A value without state of its own: copies share the server client, and calls may run at once.
// Each operation sends exactly one call with `context` unchanged; a context cancelled before the
// call or by the time its answer comes throws runtime::CancellationError (the answer is dropped).
// What the call itself throws passes unchanged; every other failure is a TaskAttachmentRPCError.
class TaskAttachmentRPC {
public:
    // `nowMilliseconds` is read only for a grant's expiry, and may be called from anywhere.
    // `localUploadOrigin` is the configured loopback origin of this device's local server, the
    // only origin an upload may go to in plain http; none allows https only.
    explicit TaskAttachmentRPC(
        std::shared_ptr<app_logic::TaskAppRPC> rpc,
        std::function<std::int64_t()> nowMilliseconds = wallClockMilliseconds,
        std::optional<std::string> localUploadOrigin = std::nullopt);

    // The wall clock's seconds since 1970 times 1000, truncated toward zero.
    [[nodiscard]] static std::int64_t wallClockMilliseconds();

    // Prepares the upload under the caller's operation identifier, with the file name as given (not
    // trimmed). invalidRequest, with nothing sent, for a size outside 1 to 2^53 - 1;
    // invalidResponse for an answer the contract's reader refuses (an http upload URL off the
    // local upload origin included); the refusals as their own cases
    // (a limit case when its figures hold together, prepareRejected with any other reason, unlisted
    // included).
    [[nodiscard]] QCoro::Task<PreparedTaskAttachmentUpload> prepare(
        domain::WorkspaceId workspaceId, domain::TaskId taskId, std::string operationId,
        std::string fileName, domain::AttachmentMimeType mimeType, std::int64_t declaredByteSize,
        runtime::CallContext context) const;

    // Sends `request` field for field and answers the completed identifier, which must be the
    // request's. The size and refusals as for prepare.
    [[nodiscard]] QCoro::Task<domain::AttachmentId> complete(
        CompleteTaskAttachmentUploadRequest request, runtime::CallContext context) const;

    // Asks for a grant to download the attachment `metadata` describes. No argument is checked
    // before the call. A refusal with reason 0 and a grant the contract's reader refuses are
    // invalidResponse; any other refusal grantRejected; a grant AttachmentGrantLogic::validate
    // refuses (read with the clock once the answer is in) invalidGrant with its failure.
    [[nodiscard]] QCoro::Task<AuthorizedTaskAttachmentDownload> issue(
        domain::WorkspaceId workspaceId, domain::TaskId taskId,
        app_logic::AttachmentCacheMetadata metadata,
        std::optional<std::string> expectedDeliveryOrigin, runtime::CallContext context) const;

private:
    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
    std::function<std::int64_t()> nowMilliseconds_;
    std::optional<std::string> localUploadOrigin_;
};

}  // namespace quorla::app_composition
