/*
 * Deletes completed tasks whose retention has run out, first on the server and then in the local
 * database, and finally drops their attachments from the cache. A call to `purge` chains its run
 * behind the previous one, and the run works in batches on shared dependencies rather than on the
 * worker object. Cancellation is checked between steps, and a failed read, request or local write
 * ends the run quietly, with earlier batches kept.
 */
#include "AppLogic/Maintenance/CompletedTaskPurgeWorker.h"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Domain/Task/CompletedTaskRetentionLogic.h"

namespace quorla::app_logic {

namespace {

// Each task of the batch appears exactly once across the two lists, and nothing else does.
bool accountsForEachTaskOnce(std::span<const domain::TaskId> batch,
                             const CompletedTaskPurgeResult& result) {
    // For a batch A, B, C, the answer removed A and skipped C gives 2 answered of 3 requested and
    // fails. Removed A, B and skipped B, C fails at the second B, and an unrequested D fails at
    // once.
    const std::unordered_set<domain::TaskId> requested(batch.begin(), batch.end());
    std::unordered_set<domain::TaskId> answered;
    for (const auto* list : {&result.removedTaskIds, &result.skippedTaskIds}) {
        for (const auto& taskId : *list) {
            if (!requested.contains(taskId) || !answered.insert(taskId).second) {
                return false;
            }
        }
    }
    return answered.size() == requested.size();
}

// Status and recurrence are fixed below because the repository's candidates are by contract
// completed and without recurrence. If that read were widened, these values would have to come
// from the candidate.
std::vector<domain::TaskId> expiredTaskIds(
    const std::vector<LocalCompletedTaskPurgeCandidate>& candidates,
    const domain::RetentionDaysLimit& retention, const domain::Instant& now) {
    std::vector<domain::TaskId> expired;
    for (const auto& candidate : candidates) {
        const domain::CompletedTaskExpirationInput input{
            .status = domain::TaskStatus::completed,
            .hasRecurrence = false,
            .completedAt = candidate.completedAt,
            .retentionDays = retention,
            .now = now,
        };
        if (domain::CompletedTaskRetentionLogic::isCompletedTaskExpired(input)) {
            expired.push_back(candidate.taskId);
        }
    }
    return expired;
}

}  // namespace

// The dependencies sit in one shared, constant block, so a run in progress keeps them alive
// without the worker.
CompletedTaskPurgeWorker::CompletedTaskPurgeWorker(
    domain::UserId userId, std::shared_ptr<LocalCompletedTaskPurgeRepository> repository,
    std::shared_ptr<CompletedTaskPurgeClient> client,
    std::shared_ptr<AttachmentCacheEvictionEffectPort> cache, std::function<domain::Instant()> now)
    : dependencies_(std::make_shared<const Dependencies>(Dependencies{
          .userId = std::move(userId),
          .repository = std::move(repository),
          .client = std::move(client),
          .cache = std::move(cache),
          .now = std::move(now),
      })) {}

QCoro::Task<void> CompletedTaskPurgeWorker::purge(WorkspaceMaintenanceSnapshot snapshot,
                                                  runtime::CancellationToken cancellation) {
    // Nothing of `this` is used after the first suspension: the worker may go first.
    auto body = [dependencies = dependencies_, snapshot = std::move(snapshot)](
                    std::optional<runtime::TaskHandle<void>> predecessor,
                    runtime::CancellationToken token) {
        // `run` takes its parameters by value, so its frame owns copies and does not depend on
        // this closure once it has started.
        return run(dependencies, std::move(predecessor), snapshot, std::move(token));
    };
    co_await runAfterPredecessor(chain_, std::move(body), std::move(cancellation));
}

QCoro::Task<void> CompletedTaskPurgeWorker::run(
    std::shared_ptr<const Dependencies> dependencies,
    std::optional<runtime::TaskHandle<void>> predecessor, WorkspaceMaintenanceSnapshot snapshot,
    runtime::CancellationToken token) {
    // The predecessor is awaited before cancellation is looked at, so even a cancelled run does
    // not finish ahead of the one before it.
    if (predecessor) {
        co_await predecessor->value();
    }
    const auto& retention = snapshot.completedTaskRetentionDays;
    // Without a finite number of days nothing expires, and the database is not read.
    if (token.isCancelled() || !retention.finiteDays) {
        co_return;
    }
    const auto workspaceId = snapshot.workspace.id;
    // Read once, after the wait for the predecessor, so all candidates are judged against the same
    // instant.
    const auto now = dependencies->now();
    std::vector<LocalCompletedTaskPurgeCandidate> candidates;
    try {
        candidates =
            co_await dependencies->repository->readCompletedTaskPurgeCandidates(workspaceId);
    } catch (...) {
        co_return;
    }
    const auto expired = expiredTaskIds(candidates, retention, now);

    // If `batchLimit` were 2, five expired tasks would go out as the ranges 0 to 2, 2 to 4 and 4
    // to 5; `std::min` shortens the last. With nothing expired the loop does not run.
    for (std::size_t offset = 0; offset < expired.size(); offset += batchLimit) {
        const auto end = std::min(expired.size(), offset + batchLimit);
        std::vector<domain::TaskId> batch(expired.begin() + static_cast<std::ptrdiff_t>(offset),
                                          expired.begin() + static_cast<std::ptrdiff_t>(end));
        if (token.isCancelled()) {
            co_return;
        }
        CompletedTaskPurgeResult result;
        std::vector<domain::AttachmentId> attachmentIds;
        try {
            result = co_await dependencies->client->purge(workspaceId, batch);
            // An answer that does not match the batch is not applied locally, since it could name
            // tasks that were never asked for. Cancellation during the request has the same
            // effect.
            if (token.isCancelled() || !accountsForEachTaskOnce(batch, result)) {
                co_return;
            }
            // Tasks the server skipped are left out here and stay stored locally.
            attachmentIds = co_await dependencies->repository->applyCompletedTaskPurge(
                workspaceId, result.removedTaskIds);
        } catch (...) {
            // Covers both the request and the local write; later batches are not tried in this
            // run.
            co_return;
        }
        // Runs after the local removal, which is what yields the attachment identifiers.
        // Cancelling here leaves the remaining attachments cached.
        for (const auto& attachmentId : attachmentIds) {
            if (token.isCancelled()) {
                co_return;
            }
            // A failed or thrown invalidation leaves that attachment cached; the run goes on.
            try {
                (void)co_await dependencies->cache->invalidateAttachment(dependencies->userId,
                                                                         workspaceId, attachmentId);
            } catch (...) {
            }
        }
    }
}

}  // namespace quorla::app_logic
