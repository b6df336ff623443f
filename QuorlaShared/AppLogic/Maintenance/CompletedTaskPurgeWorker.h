// Deletes a workspace's expired completed tasks through the server, then locally, and drops their
// attachments from the local cache. Runs of one worker never overlap.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/CompletedTaskPurgePorts.h"
#include "AppLogic/Maintenance/SerialRunChain.h"
#include "AppLogic/Maintenance/WorkspaceMaintenanceSnapshot.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only.
class CompletedTaskPurgeWorker {
public:
    static constexpr std::size_t batchLimit = 100;

    CompletedTaskPurgeWorker(domain::UserId userId,
                             std::shared_ptr<LocalCompletedTaskPurgeRepository> repository,
                             std::shared_ptr<CompletedTaskPurgeClient> client,
                             std::shared_ptr<AttachmentCacheEvictionEffectPort> cache,
                             std::function<domain::Instant()> now);

    // One purge run for the workspace, after every run started before it has ended. Expired
    // tasks go out in batches of `batchLimit`; an answer that does not account for each task of
    // its batch exactly once, or any failure, ends the run silently, keeping what earlier batches
    // did. Cancelling `cancellation` cancels the run; returns once the run has ended, never
    // throws.
    QCoro::Task<void> purge(WorkspaceMaintenanceSnapshot snapshot,
                            runtime::CancellationToken cancellation = {});

private:
    struct Dependencies {
        domain::UserId userId;
        std::shared_ptr<LocalCompletedTaskPurgeRepository> repository;
        std::shared_ptr<CompletedTaskPurgeClient> client;
        std::shared_ptr<AttachmentCacheEvictionEffectPort> cache;
        std::function<domain::Instant()> now;
    };

    static QCoro::Task<void> run(std::shared_ptr<const Dependencies> dependencies,
                                 std::optional<runtime::TaskHandle<void>> predecessor,
                                 WorkspaceMaintenanceSnapshot snapshot,
                                 runtime::CancellationToken token);

    std::shared_ptr<const Dependencies> dependencies_;
    std::shared_ptr<SerialRunChain<void>> chain_ = std::make_shared<SerialRunChain<void>>();
};

}  // namespace quorla::app_logic
