/*
 * Turns one AI task creation into an encoded message and passes it to the session registry, which
 * stages and sends it. The constructor settles the server URL and the group's container once, so
 * submissions check neither again. Each submission maps the origin, encodes on a worker and awaits
 * the registry's upload. That await ends when the upload task has started, not when the server has
 * answered.
 */
#include "RPC/AIExtraction/BackgroundAIExtractionClient.h"

#include <utility>

#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/Protocol/MessageEncoding.h"
#include "RPCContract/AI/AIRequests.h"
#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/Offload.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc {
namespace {

using app_logic::AIExtractionFailure;

// https, or plain http to this machine (the local server of record).
bool isUsableServerURL(const std::string& host) {
    // A URL that cannot be parsed and one with a missing or empty host are refused before the
    // scheme is looked at.
    const auto parts = rpc_contract::parseUrlParts(host);
    if (!parts || !parts->host || parts->host->empty()) {
        return false;
    }
    if (parts->scheme == "https") {
        return true;
    }
    // Reached by every scheme but https. A host without a canonical form counts as not local, so
    // http to it is refused; a scheme such as ftp is refused even for a loopback host.
    const auto canonical = rpc_contract::canonicalUrlHost(*parts->host);
    return parts->scheme == "http" && canonical && rpc_contract::isLoopbackHost(*canonical);
}

// Only the two AI origins have a wire value here; manual and share reach the throw.
taskapp::v1::TaskCreationOrigin directOrigin(sync::TaskCreationOrigin origin) {
    switch (origin) {
        case sync::TaskCreationOrigin::ai:
            return taskapp::v1::TASK_CREATION_ORIGIN_AI;
        case sync::TaskCreationOrigin::shareAI:
            return taskapp::v1::TASK_CREATION_ORIGIN_SHARE_AI;
        case sync::TaskCreationOrigin::manual:
        case sync::TaskCreationOrigin::share:
            break;
    }
    throw AIExtractionFailure::failed();
}

}  // namespace

BackgroundAIExtractionClient::BackgroundAIExtractionClient(
    std::string host, std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
    std::shared_ptr<const app_logic::ClientMetadataProviding> metadata, std::string appGroupID,
    Source source, std::shared_ptr<BackgroundAIExtractionSessions> sessions)
    : host_(std::move(host)),
      idTokenProvider_(std::move(idTokenProvider)),
      metadata_(std::move(metadata)),
      appGroupID_(std::move(appGroupID)),
      source_(source),
      sessions_(std::move(sessions)) {
    // The checks read the members because the parameters have already been moved from.
    if (!isUsableServerURL(host_)) {
        throw AIExtractionFailure::failed();
    }
    const auto container = sessions_->groupContainer(appGroupID_);
    if (!container) {
        throw AIExtractionFailure::failed();
    }
    container_ = *container;
}

QCoro::Task<void> BackgroundAIExtractionClient::submit(domain::WorkspaceId workspaceID,
                                                       domain::ListId listID,
                                                       rpc_contract::AIExtractionInput input,
                                                       std::string language,
                                                       sync::TaskCreationOrigin origin,
                                                       runtime::CancellationToken cancellation) {
    // Everything the submission needs is copied now: the client may be gone after an await.
    const auto wireOrigin = directOrigin(origin);
    // The copy lives in the coroutine frame and shares the registry, which keeps it alive through
    // both awaits. An unsupported origin has thrown by now, before anything is encoded or staged.
    auto client = *this;
    auto encode = [workspaceID = std::move(workspaceID), listID = std::move(listID),
                   input = std::move(input), language = std::move(language), wireOrigin] {
        // Drawn per call, so submitting the same input twice gives two different request ids.
        const auto requestId = rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                                        rpc_contract::UuidLetterCase::upper);
        return encodeDeterministically(rpc_contract::buildCreateTasksFromAIRequest(
            workspaceID, listID, input, language, wireOrigin, requestId));
    };
    auto body = co_await runtime::offload(std::move(encode));
    co_await client.sessions_->upload(std::move(body), client.host_, client.idTokenProvider_,
                                      client.metadata_, client.appGroupID_, client.container_,
                                      client.source_, std::move(cancellation));
}

}  // namespace quorla::rpc
