// Watches a workspace's completed recurring tasks and asks the server to repair those whose next
// appearance has passed. Batches of all observations of one worker never overlap.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Maintenance/RecurrenceRepairLogic.h"
#include "AppLogic/Maintenance/RecurrenceRepairPorts.h"
#include "AppLogic/Maintenance/SerialRunChain.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only.
class RecurrenceRepairWorker {
public:
    static constexpr std::size_t batchLimit = 100;

    // The outcome of one batch: the keys it covered and whether its request went through.
    struct BatchResult {
        RecurrenceRepairRequestKeys requested;
        bool succeeded = false;
    };

    RecurrenceRepairWorker(std::shared_ptr<LocalRecurrenceRepairRepository> repository,
                           std::shared_ptr<RecurrenceRepairClient> client,
                           std::function<domain::Instant()> now);

    // Watches the workspace until `cancellation` fires, the change stream ends or a read at the
    // start of a pass fails; never throws. Each pass requests the due candidates not yet sent in
    // this observation, `batchLimit` at a time; a key is recorded as sent even when its request
    // failed, and a failed batch ends the pass.
    QCoro::Task<void> observe(domain::WorkspaceId workspaceId,
                              runtime::CancellationToken cancellation = {});

private:
    using Chain = SerialRunChain<BatchResult>;
    struct Dependencies {
        std::shared_ptr<LocalRecurrenceRepairRepository> repository;
        std::shared_ptr<RecurrenceRepairClient> client;
        std::function<domain::Instant()> now;
    };
    struct Batch {
        std::vector<LocalRecurrenceRepairCandidate> candidates;
        RecurrenceRepairRequestKeys sent;
        std::shared_ptr<RecurrenceRepairStateQuery> query;
        domain::WorkspaceId workspaceId;
    };

    static QCoro::Task<BatchResult> batchBody(
        std::shared_ptr<const Dependencies> dependencies,
        std::optional<runtime::TaskHandle<BatchResult>> predecessor, Batch batch,
        runtime::CancellationToken token);

    std::shared_ptr<const Dependencies> dependencies_;
    std::shared_ptr<Chain> chain_ = std::make_shared<Chain>();
};

}  // namespace quorla::app_logic
