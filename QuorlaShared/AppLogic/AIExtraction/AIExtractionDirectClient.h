// The AI extraction logic's way to have the server create tasks from an input without review.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "RPCContract/AI/AIExtractionInput.h"
#include "Runtime/Cancellation.h"
#include "SyncContract/Task/TaskCreationOrigin.h"

namespace quorla::app_logic {

// Implemented over a background upload that outlives the submitting process.
class AIExtractionDirectClient {
public:
    virtual ~AIExtractionDirectClient() = default;

    // Hands the creation of tasks from `input` in the list over to a background upload; returning
    // means it was handed over, not that the server created anything. Throws AIExtractionFailure
    // (failed) for an origin other than ai or shareAI before anything is written, what preparing
    // the upload threw, or runtime::CancellationError when `cancellation` fired before the upload
    // started.
    [[nodiscard]] virtual QCoro::Task<void> submit(domain::WorkspaceId workspaceID,
                                                   domain::ListId listID,
                                                   rpc_contract::AIExtractionInput input,
                                                   std::string language,
                                                   sync::TaskCreationOrigin origin,
                                                   runtime::CancellationToken cancellation) = 0;
};

}  // namespace quorla::app_logic
