#include "AppComposition/Widget/WidgetTaskMutationSender.h"

#include <optional>
#include <utility>
#include <vector>

#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/Task/MutationResultLogic.h"

namespace quorla::app_composition {
namespace {

using PushAnswer = std::optional<std::vector<sync::TaskMutationResult>>;

// Opens a session, queues the entry again and closes, dropping every failure: a failed open ends
// the attempt, a failed retry or close is followed by one more close.
void giveBackNow(const WidgetTaskMutationSender& sender, const sync::LocalOperationId& operationID,
                 const local_db::WidgetTaskMutationLease& lease) {
    std::optional<persistence::AccountDatabaseSession> session;
    try {
        session.emplace(sender.openSession());
    } catch (...) {
        return;
    }
    bool closeOnceMore = false;
    try {
        session->driver->retryWidgetTaskMutation(operationID, lease);
        sender.closeSession(*session);
    } catch (...) {
        closeOnceMore = true;
    }
    if (closeOnceMore) {
        try {
            sender.closeSession(*session);
        } catch (...) {
            // Given up: the entry waits for its lease to expire.
        }
    }
}

QCoro::Task<void> giveBack(WidgetTaskMutationSender sender, sync::InFlightTaskOutboxEntry entry,
                           local_db::WidgetTaskMutationLease lease) {
    auto work = [sender = std::move(sender), operationID = entry.mutation.localOperationId,
                 lease = std::move(lease)] { giveBackNow(sender, operationID, lease); };
    co_await runtime::offload(std::move(work));
}

// Opens a session, settles and closes (a closing failure dropped); false when the open or the
// settlement failed.
bool settleNow(const WidgetTaskMutationSender& sender, const sync::OutboxResolution& resolution,
               const local_db::WidgetTaskMutationLease& lease, double settledAtMilliseconds) {
    std::optional<persistence::AccountDatabaseSession> session;
    try {
        session.emplace(sender.openSession());
    } catch (...) {
        return false;
    }
    bool settled = false;
    try {
        settled = session->taskOutboxRepository
                      .settleWidgetMutation(resolution, lease, settledAtMilliseconds)
                      .has_value();
    } catch (...) {
        // As a refused settlement: the entry is given back.
    }
    try {
        sender.closeSession(*session);
    } catch (...) {
        // The work is committed; the close of a pool that answered cannot lose it.
    }
    return settled;
}

// The push against the deadline: whichever ends first wins and the other is cancelled. None for a
// push that failed, was cancelled or lost to the deadline.
QCoro::Task<PushAnswer> pushBeforeDeadline(
    std::shared_ptr<app_logic::TaskMutationPushClient> client, sync::InFlightTaskOutboxEntry entry,
    std::shared_ptr<runtime::Clock> clock, double deadlineMilliseconds) {
    const runtime::Promise<PushAnswer> first;
    auto push = runtime::spawn(
        [client, entry, first](runtime::CancellationToken token) -> QCoro::Task<void> {
            try {
                token.throwIfCancelled();
                auto pushing = client->push({entry}, runtime::CallContext{.cancellation = token});
                first.resolve(PushAnswer(co_await std::move(pushing)));
            } catch (...) {
                first.resolve(PushAnswer());
            }
        });
    auto timer = runtime::spawn([clock, deadlineMilliseconds,
                                 first](runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await clock->sleep(deadlineMilliseconds, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        first.resolve(PushAnswer());
    });
    auto waiting = first.wait();
    PushAnswer answer = co_await std::move(waiting);
    push.cancel();
    timer.cancel();
    co_return answer;
}

QCoro::Task<bool> sendLeased(WidgetTaskMutationSender sender, sync::InFlightTaskOutboxEntry entry,
                             local_db::WidgetTaskMutationLease lease, double deadlineMilliseconds) {
    if (!(lease.expiresAtMilliseconds > sender.nowMilliseconds()) ||
        !(sender.monotonicClock->nowMilliseconds() < deadlineMilliseconds)) {
        co_await giveBack(std::move(sender), std::move(entry), std::move(lease));
        co_return false;
    }
    auto pushing =
        pushBeforeDeadline(sender.client, entry, sender.monotonicClock, deadlineMilliseconds);
    const PushAnswer answer = co_await std::move(pushing);
    // Anything but one result is an invalid response.
    if (!answer || answer->size() != 1) {
        co_await giveBack(std::move(sender), std::move(entry), std::move(lease));
        co_return false;
    }
    const auto resolution = sync::MutationResultLogic::settleOutboxEntry(entry, answer->front());
    if (!resolution) {
        co_await giveBack(std::move(sender), std::move(entry), std::move(lease));
        co_return false;
    }
    const double settledAt = sender.nowMilliseconds();
    auto settling = [sender, resolution = *resolution, lease, settledAt] {
        return settleNow(sender, resolution, lease, settledAt);
    };
    if (!co_await runtime::offload(std::move(settling))) {
        co_await giveBack(std::move(sender), std::move(entry), std::move(lease));
        co_return false;
    }
    co_return true;
}

}  // namespace

QCoro::Task<bool> WidgetTaskMutationSender::send(sync::InFlightTaskOutboxEntry entry,
                                                 local_db::WidgetTaskMutationLease lease,
                                                 double deadlineMilliseconds) const {
    // On a copy, so the coroutine does not depend on this value outliving it.
    return sendLeased(*this, std::move(entry), std::move(lease), deadlineMilliseconds);
}

}  // namespace quorla::app_composition
