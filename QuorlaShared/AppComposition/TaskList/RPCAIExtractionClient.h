// The extraction client of the task list: the server's candidate extraction, over the task
// service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/AIExtraction/AIExtractionClient.h"

namespace quorla::app_logic {
class TaskAppRPC;
}

namespace quorla::app_composition {

// Holds no state beyond the service; calls may run concurrently.
class RPCAIExtractionClient final : public app_logic::AIExtractionClient {
public:
    explicit RPCAIExtractionClient(std::shared_ptr<app_logic::TaskAppRPC> rpc);

    // Sends the input as given with `language` as passed. A failed call throws its error
    // unchanged; once the answer is in, a cancelled token throws runtime::CancellationError
    // whatever it says. A refusal or an answer without a result throws AIExtractionFailure; a
    // candidate whose scheduled due cannot be read is left out.
    QCoro::Task<std::vector<rpc_contract::AIExtractedCandidate>> extract(
        domain::WorkspaceId workspaceID, rpc_contract::AIExtractionInput input,
        std::string language, runtime::CancellationToken cancellation) override;

private:
    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
};

}  // namespace quorla::app_composition
