// The client that submits a support request: it collects the diagnostics, builds the request,
// sends it and reports the outcome.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestClientError.h"
#include "AppLogic/Support/SupportRequestDraft.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// A validated draft under the operation identifier by which the server recognises a repeat.
struct SupportRequestSubmission {
    SupportRequestDraft draft;
    std::string operationId;

    bool operator==(const SupportRequestSubmission&) const = default;
};

// Success, or the failure the form shows. Equal when both succeeded or failed alike.
struct SupportRequestClientResult {
    // None for success.
    std::optional<SupportRequestClientError> error = std::nullopt;

    static SupportRequestClientResult success() { return {}; }
    static SupportRequestClientResult failure(SupportRequestClientError error) { return {error}; }

    bool operator==(const SupportRequestClientResult&) const = default;
};

class SupportRequestClientPort {
public:
    virtual ~SupportRequestClientPort() = default;

    // Answers `failure(rpcNoticeHandled)` when the user has already been shown a notice about
    // the failure, and otherwise maps failures with SupportRequestRPCLogic. May throw. The
    // context's token is cancelled when the form that waits for the answer goes away.
    virtual QCoro::Task<SupportRequestClientResult> submit(SupportRequestSubmission submission,
                                                           runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
