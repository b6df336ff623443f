/*
 * Connects a push worker to the task outbox, the list outbox's pending positions and the push
 * client, all through the bindings. A batch is prepared, reduced to what may be pushed now,
 * pushed, and its resolutions applied and settled, or it is given back for retry. Ordering,
 * checking and outbox writes are left to the helpers of OutboxPushSteps.h.
 */
#include "AppLogic/Push/TaskMutationPushBackend.h"

#include "AppLogic/Push/OutboxPushSteps.h"
#include "SyncContract/Task/MutationResultLogic.h"

namespace quorla::app_logic {

QCoro::Task<PreparedPush<TaskMutationPushBackend::Entry>> TaskMutationPushBackend::prepare() {
    auto preparing = bindings_.outbox->prepareNextBatch(bindings_.measureRequestBytes);
    auto prepared = co_await std::move(preparing);
    if (!prepared) {
        throw prepared.error();
    }
    // The corrupt rows are taken over before the batch is looked at, so they reach the caller even
    // when there is nothing to push.
    PreparedPush<Entry> result{.entries = std::nullopt,
                               .corruptRows = std::move(prepared->corruptRows)};
    if (!prepared->value) {
        co_return result;
    }
    // Folding entries already changed the pending set, whatever becomes of the push, so it is
    // reported here and not left to didSettle.
    if (!prepared->value->supersededLocalOperationIds.empty()) {
        auto reporting = bindings_.pendingMutationsChanged();
        co_await std::move(reporting);
    }
    result.entries = prepared->value->entries();
    co_return result;
}

QCoro::Task<std::vector<TaskMutationPushBackend::Entry>> TaskMutationPushBackend::pushable(
    std::vector<Entry> entries) {
    return pushableInOrder(bindings_.outbox, bindings_.pendingListMutations, std::move(entries));
}

QCoro::Task<std::vector<TaskMutationPushBackend::Resolution>> TaskMutationPushBackend::push(
    std::vector<Entry> entries, runtime::CallContext context) {
    std::vector<sync::TaskMutationResult> results;
    bool failed = false;
    try {
        // The client gets a copy of the entries because checkedResolutions needs them below. The
        // call itself is inside the try, so a failure before the first suspension counts as
        // pushFailed too.
        auto pushing = bindings_.client->push(entries, std::move(context));
        results = co_await std::move(pushing);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        throw PushWorkerError::pushFailed;
    }
    // Outside the try: an error raised while matching results to entries keeps its own type.
    co_return checkedResolutions(entries, results, sync::MutationResultLogic::settleOutboxEntry);
}

QCoro::Task<void> TaskMutationPushBackend::applyEffect(Entry entry, Resolution resolution) {
    // The order of the tests matters: the effect may be read only once the resolution is known to
    // be an acknowledgement.
    const auto* acknowledged = std::get_if<Resolution::Acknowledged>(&resolution.value);
    if (!acknowledged || acknowledged->effect.kind() == sync::MutationAppliedEffectKind::unknown ||
        !bindings_.appliedEffect) {
        co_return;
    }
    auto applying = bindings_.appliedEffect(std::move(entry));
    co_await std::move(applying);
}

QCoro::Task<void> TaskMutationPushBackend::settle(std::vector<Resolution> resolutions,
                                                  double nowMilliseconds) {
    return settleInOutbox(bindings_.outbox, std::move(resolutions), nowMilliseconds);
}

QCoro::Task<void> TaskMutationPushBackend::retryInFlight(std::vector<Entry> entries) {
    return retryInOutbox(bindings_.outbox, std::move(entries));
}

QCoro::Task<void> TaskMutationPushBackend::didSettle(std::vector<Entry>,
                                                     std::vector<Resolution> resolutions) {
    // The full sync is started before the report is awaited, so a slow or failing report cannot
    // hold it back.
    if (needsFullSync(resolutions)) {
        startFullSync(bindings_.fullSync);
    }
    auto reporting = bindings_.pendingMutationsChanged();
    co_await std::move(reporting);
}

}  // namespace quorla::app_logic
