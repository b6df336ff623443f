/*
 * Turns change notifications into repair requests. An observation waits on a newest-only stream,
 * reads the state, picks the due candidates and passes them in slices to the chain that all
 * observations of the worker share. Each slice runs as a task of its own that waits for the one
 * before it, reads the state again and requests only what is still due. The keys it reports flow
 * back into the observation's `sent` set, which keeps later passes from asking again about the
 * same state of a task.
 */
#include "AppLogic/Maintenance/RecurrenceRepairWorker.h"

#include <algorithm>
#include <utility>

#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

namespace {

// One change notification of the query; the stream keeps only the newest.
struct StateChanged {};

}  // namespace

RecurrenceRepairWorker::RecurrenceRepairWorker(
    std::shared_ptr<LocalRecurrenceRepairRepository> repository,
    std::shared_ptr<RecurrenceRepairClient> client, std::function<domain::Instant()> now)
    : dependencies_(std::make_shared<const Dependencies>(
          Dependencies{std::move(repository), std::move(client), std::move(now)})) {}

QCoro::Task<void> RecurrenceRepairWorker::observe(domain::WorkspaceId workspaceId,
                                                  runtime::CancellationToken cancellation) {
    // Nothing of `this` is used after the first suspension: the worker may go first.
    auto dependencies = dependencies_;
    auto chain = chain_;
    auto query = dependencies->repository->observeRecurrenceRepairState(workspaceId);
    auto created = runtime::AsyncStream<StateChanged>::create(runtime::StreamBuffering::newestOnly);
    auto changes = std::move(created.first);
    const auto changed = created.second;
    auto subscription = query->subscribe([changed] { changed.yield(StateChanged{}); });
    // Starts the first pass without waiting for a change. The subscription has to exist by now: a
    // change reported during the first read is then buffered and leads to another pass instead of
    // being missed.
    changed.yield(StateChanged{});
    RecurrenceRepairRequestKeys sent;

    while (true) {
        try {
            if (!co_await changes.next(cancellation)) {
                break;
            }
        } catch (const runtime::CancellationError&) {
            // Cancelling the wait is a normal end, so it leaves the loop like a finished stream
            // and still reaches the unsubscribe below.
            break;
        }
        const auto state = co_await query->read();
        if (!state) {
            break;
        }
        const auto candidates =
            RecurrenceRepairLogic::candidatesToRequest(*state, sent, dependencies->now());
        if (candidates.empty()) {
            continue;
        }
        if (cancellation.isCancelled()) {
            break;
        }
        for (std::size_t offset = 0; offset < candidates.size(); offset += batchLimit) {
            // The first slice was covered by the check just above; later ones follow a suspension
            // in which the cancellation may have fired.
            if (offset > 0 && cancellation.isCancelled()) {
                break;
            }
            // With 250 candidates the slices are 0 to 99, 100 to 199 and 200 to 249; the minimum
            // keeps the last one inside the vector.
            const auto end = std::min(candidates.size(), offset + batchLimit);
            Batch batch{
                .candidates = {candidates.begin() + static_cast<std::ptrdiff_t>(offset),
                               candidates.begin() + static_cast<std::ptrdiff_t>(end)},
                .sent = sent,
                .query = query,
                .workspaceId = workspaceId,
            };
            auto body = [dependencies, batch = std::move(batch)](
                            std::optional<runtime::TaskHandle<BatchResult>> predecessor,
                            runtime::CancellationToken token) {
                return batchBody(dependencies, std::move(predecessor), batch, std::move(token));
            };
            const auto result = co_await runAfterPredecessor(chain, std::move(body), cancellation);
            // Merged before the success check, so the keys of a failed request are kept as well. A
            // batch that was cancelled before its read, or whose read failed, reports no keys, and
            // its candidates stay eligible for a later pass.
            sent.insert(result.requested.begin(), result.requested.end());
            // Leaves only the slice loop; the observation goes on and waits for the next change.
            if (!result.succeeded) {
                break;
            }
        }
    }
    subscription.unsubscribe();
    changed.finish();
}

// Takes its arguments by value and is static, so the coroutine frame owns all it needs while it
// waits behind other runs, even if the worker is gone by then.
QCoro::Task<RecurrenceRepairWorker::BatchResult> RecurrenceRepairWorker::batchBody(
    std::shared_ptr<const Dependencies> dependencies,
    std::optional<runtime::TaskHandle<BatchResult>> predecessor, Batch batch,
    runtime::CancellationToken token) {
    if (predecessor) {
        try {
            co_await predecessor->value();
        } catch (...) {
            // Only the order matters, not how the predecessor ended.
        }
    }
    if (token.isCancelled()) {
        co_return BatchResult{};
    }
    // The wait for the predecessor can be long, so the state the slice was cut from may be
    // outdated; this read decides what is really sent.
    const auto state = co_await batch.query->read();
    if (!state) {
        co_return BatchResult{};
    }
    RecurrenceRepairRequestKeys fresh;
    for (const auto& candidate :
         RecurrenceRepairLogic::candidatesToRequest(*state, batch.sent, dependencies->now())) {
        fresh.insert(RecurrenceRepairRequestKey::of(candidate));
    }
    BatchResult result;
    std::vector<domain::TaskId> taskIds;
    for (const auto& candidate : batch.candidates) {
        auto key = RecurrenceRepairRequestKey::of(candidate);
        // Matching whole keys drops a task that was completed again or edited meanwhile. If B of
        // A, B and C has changed, only A and C are sent; B's new state has another key and is left
        // to a later pass.
        if (fresh.contains(key)) {
            taskIds.push_back(candidate.taskId);
            result.requested.insert(std::move(key));
        }
    }
    if (taskIds.empty()) {
        // Nothing left to ask for counts as success, so the observation carries on with its next
        // slice.
        result.succeeded = true;
        co_return result;
    }
    if (token.isCancelled()) {
        co_return result;
    }
    // A throw becomes a flag here, so a failed request reaches the observation as an ordinary
    // result with its keys intact.
    try {
        co_await dependencies->client->requestRepair(batch.workspaceId, std::move(taskIds));
        result.succeeded = true;
    } catch (...) {
        result.succeeded = false;
    }
    co_return result;
}

}  // namespace quorla::app_logic
