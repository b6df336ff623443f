/*
 * Sends one extraction request through the task service and turns the answer into candidates or an
 * exception. The call and the reading of its answer happen in one coroutine, with a cancellation
 * check between them.
 */
#include "AppComposition/TaskList/RPCAIExtractionClient.h"

#include <utility>

#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "RPCContract/AI/AIRequests.h"
#include "Runtime/CancellationError.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::app_composition {

RPCAIExtractionClient::RPCAIExtractionClient(std::shared_ptr<app_logic::TaskAppRPC> rpc)
    : rpc_(std::move(rpc)) {}

QCoro::Task<std::vector<rpc_contract::AIExtractedCandidate>> RPCAIExtractionClient::extract(
    domain::WorkspaceId workspaceID, rpc_contract::AIExtractionInput input, std::string language,
    runtime::CancellationToken cancellation) {
    // The request is a local of the coroutine frame, so it outlives the awaited call that was
    // given it.
    const auto request =
        rpc_contract::buildExtractTaskCandidatesRequest(workspaceID, input, std::move(language));
    // The frame holds the service: the client may be released while the call runs.
    const auto rpc = rpc_;
    auto calling =
        rpc->extractTaskCandidates(request, runtime::CallContext{.cancellation = cancellation});
    const auto response = co_await std::move(calling);
    // Checked before the answer is read, so a call cancelled meanwhile ends as a cancellation even
    // if its answer holds a refusal.
    if (cancellation.isCancelled()) {
        throw runtime::CancellationError();
    }
    auto candidates = rpc_contract::readExtractTaskCandidatesResponse(response);
    if (!candidates) {
        throw app_logic::aiExtractionFailure(candidates.error());
    }
    co_return std::move(*candidates);
}

}  // namespace quorla::app_composition
