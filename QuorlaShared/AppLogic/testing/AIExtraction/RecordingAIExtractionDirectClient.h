// A direct AI task-creation client that records what it is handed, for tests of its callers.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/AIExtraction/AIExtractionDirectClient.h"

namespace quorla::app_logic::testing {

// Every submission is recorded; it then fails with `failure` when one is set, else returns as a
// started upload does. Main thread only.
class RecordingAIExtractionDirectClient final : public AIExtractionDirectClient {
public:
    struct Submission {
        domain::WorkspaceId workspaceID;
        domain::ListId listID;
        rpc_contract::AIExtractionInput input;
        std::string language;
        sync::TaskCreationOrigin origin;

        bool operator==(const Submission&) const = default;
    };

    std::vector<Submission> submissions;
    std::exception_ptr failure;

    QCoro::Task<void> submit(domain::WorkspaceId workspaceID, domain::ListId listID,
                             rpc_contract::AIExtractionInput input, std::string language,
                             sync::TaskCreationOrigin origin, runtime::CancellationToken) override {
        submissions.push_back({.workspaceID = std::move(workspaceID),
                               .listID = std::move(listID),
                               .input = std::move(input),
                               .language = std::move(language),
                               .origin = origin});
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
};

}  // namespace quorla::app_logic::testing
