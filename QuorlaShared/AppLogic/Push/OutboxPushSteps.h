// The steps the task and list push backends share, over either outbox and its result types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/MutationPushOrderingLogic.h"
#include "AppLogic/Push/OutboxEntryParts.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "LocalDBModel/Repository/LocalOutboxPosition.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Every pending position of `outbox`, queued and in flight; throws its LocalOutboxError.
template <class Outbox>
QCoro::Task<std::vector<local_db::LocalOutboxPosition>> pendingPositions(
    std::shared_ptr<Outbox> outbox) {
    auto reading = outbox->readPendingMutationPositions();
    auto positions = co_await std::move(reading);
    if (!positions) {
        throw positions.error();
    }
    co_return std::move(positions->value);
}

// The prefix of `entries` that the order of the two outboxes lets go now: `outbox`'s pending
// positions, then the other outbox's (`otherPositions`), through
// MutationPushOrderingLogic::pushableCount. Throws the outbox's LocalOutboxError, what
// `otherPositions` threw, or localOutbox.
template <class Outbox, class Entry>
QCoro::Task<std::vector<Entry>> pushableInOrder(
    std::shared_ptr<Outbox> outbox,
    std::function<QCoro::Task<std::vector<local_db::LocalOutboxPosition>>()> otherPositions,
    std::vector<Entry> entries) {
    auto readingOwn = pendingPositions(std::move(outbox));
    const auto own = co_await std::move(readingOwn);
    auto readingOther = otherPositions();
    const auto other = co_await std::move(readingOther);
    const auto ids = localOperationIdsOf(entries);
    const auto count = MutationPushOrderingLogic::pushableCount(ids, own, other);
    if (!count) {
        throw count.error();
    }
    entries.resize(*count);
    co_return entries;
}

// Settles the resolutions in `outbox` at `nowMilliseconds`; throws its LocalOutboxError.
template <class Outbox, class Resolution>
QCoro::Task<void> settleInOutbox(std::shared_ptr<Outbox> outbox,
                                 std::vector<Resolution> resolutions, double nowMilliseconds) {
    auto settling = outbox->settleBatch(std::move(resolutions), nowMilliseconds);
    const auto settled = co_await std::move(settling);
    if (!settled) {
        throw settled.error();
    }
}

// Queues the entries of `outbox` again (an empty list is passed on too); throws its
// LocalOutboxError.
template <class Outbox, class Entry>
QCoro::Task<void> retryInOutbox(std::shared_ptr<Outbox> outbox, std::vector<Entry> entries) {
    auto retrying = outbox->retryInFlight(localOperationIdsOf(entries));
    const auto retried = co_await std::move(retrying);
    if (!retried) {
        throw retried.error();
    }
}

// The resolutions of `entries` by `results`, or invalidResponse unless there is one result per
// entry, no operation twice among the entries or among the results, the k-th result answers the
// k-th entry and `settle(entry, result)` accepts each pair.
template <class Entry, class Result, class Settle>
auto checkedResolutions(const std::vector<Entry>& entries, const std::vector<Result>& results,
                        Settle settle) {
    using Resolution =
        typename std::invoke_result_t<Settle, const Entry&, const Result&>::value_type;
    if (results.size() != entries.size()) {
        throw PushWorkerError::invalidResponse;
    }
    std::unordered_set<sync::LocalOperationId> sent;
    std::unordered_set<sync::LocalOperationId> answered;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!sent.insert(entries[index].mutation.localOperationId).second ||
            !answered.insert(results[index].localOperationId()).second) {
            throw PushWorkerError::invalidResponse;
        }
    }
    std::vector<Resolution> resolutions;
    resolutions.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (results[index].localOperationId() != entries[index].mutation.localOperationId) {
            throw PushWorkerError::invalidResponse;
        }
        auto resolution = settle(entries[index], results[index]);
        if (!resolution) {
            throw PushWorkerError::invalidResponse;
        }
        resolutions.push_back(std::move(*resolution));
    }
    return resolutions;
}

// True when a resolution asks for a full resynchronisation: a permanent rejection, or an
// acknowledgement that names no effect.
template <class Resolution>
bool needsFullSync(const std::vector<Resolution>& resolutions) {
    return std::ranges::any_of(resolutions, [](const Resolution& resolution) {
        if (const auto* acknowledged =
                std::get_if<typename Resolution::Acknowledged>(&resolution.value)) {
            return acknowledged->effect.kind() == sync::MutationAppliedEffectKind::unknown;
        }
        return true;
    });
}

// Runs `fullSync` in a task of its own that nobody awaits, keeps or cancels.
inline void startFullSync(std::function<QCoro::Task<void>()> fullSync) {
    runtime::spawn([fullSync = std::move(fullSync)]() -> QCoro::Task<void> {
        auto running = fullSync();
        co_await std::move(running);
    });
}

}  // namespace quorla::app_logic
