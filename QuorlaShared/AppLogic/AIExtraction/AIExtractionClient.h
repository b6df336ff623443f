// The AI extraction logic's way to ask the server for proposed tasks.
#pragma once

#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "RPCContract/AI/AIExtractionInput.h"
#include "RPCContract/AI/AIExtractionReading.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

class AIExtractionClient {
public:
    virtual ~AIExtractionClient() = default;

    // The tasks the server proposes for `input` in the workspace, in the server's order (possibly
    // none); `language` is the interface's locale identifier. Throws AIExtractionFailure for a
    // refused or empty answer, the call's own error unchanged, or runtime::CancellationError when
    // `cancellation` fired by the time the answer arrived.
    [[nodiscard]] virtual QCoro::Task<std::vector<rpc_contract::AIExtractedCandidate>> extract(
        domain::WorkspaceId workspaceID, rpc_contract::AIExtractionInput input,
        std::string language, runtime::CancellationToken cancellation) = 0;
};

}  // namespace quorla::app_logic
