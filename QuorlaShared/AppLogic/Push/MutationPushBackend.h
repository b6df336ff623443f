// What a push worker needs of one outbox: everything that depends on the kind of outbox it pushes.
#pragma once

#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/PushWorkerError.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "Runtime/CallContext.h"
#include "SyncContract/List/ListMutationResult.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace quorla::app_logic {

// The next batch of a preparation, none when nothing decodable was queued, and the stored rows
// the preparation had to leave alone because they do not decode.
template <class Entry>
struct PreparedPush {
    std::optional<std::vector<Entry>> entries;
    std::vector<local_db::LocalOutboxCorruptError> corruptRows;

    bool operator==(const PreparedPush&) const = default;
};

// The worker calls these one at a time, in the order of a flush pass: prepare, pushable, push,
// applyEffect per answered entry, settle, didSettle; retryInFlight whenever it hands a batch back.
// Every step but didSettle may throw: the outbox's LocalOutboxError, a PushWorkerError, or what a
// binding raised.
template <class EntryType, class ResolutionType>
class MutationPushBackend {
public:
    using Entry = EntryType;
    using Resolution = ResolutionType;

    virtual ~MutationPushBackend() = default;

    // Whether an immediate flush pushes even when no push was requested since the last one.
    [[nodiscard]] virtual bool forceFlushWithoutPending() const = 0;
    // The next batch, now in flight.
    virtual QCoro::Task<PreparedPush<Entry>> prepare() = 0;
    // The prefix of a prepared batch that the order of the two outboxes lets go now.
    virtual QCoro::Task<std::vector<Entry>> pushable(std::vector<Entry> entries) = 0;
    // Sends the entries (the context's cancellation aborts the call) and gives each one's
    // resolution, in entry order; pushFailed for a failed call, invalidResponse for an answer that
    // does not fit the entries.
    virtual QCoro::Task<std::vector<Resolution>> push(std::vector<Entry> entries,
                                                      runtime::CallContext context) = 0;
    // The local effect of one answered entry.
    virtual QCoro::Task<void> applyEffect(Entry entry, Resolution resolution) = 0;
    // Settles answered entries at `nowMilliseconds` since 1970.
    virtual QCoro::Task<void> settle(std::vector<Resolution> resolutions,
                                     double nowMilliseconds) = 0;
    // Queues in-flight entries again.
    virtual QCoro::Task<void> retryInFlight(std::vector<Entry> entries) = 0;
    // Tells the account what a settlement changed; never throws.
    virtual QCoro::Task<void> didSettle(std::vector<Entry> entries,
                                        std::vector<Resolution> resolutions) = 0;
};

using TaskPushBackend = MutationPushBackend<sync::InFlightTaskOutboxEntry, sync::OutboxResolution>;
using ListPushBackend =
    MutationPushBackend<sync::InFlightListOutboxEntry, sync::ListOutboxResolution>;

}  // namespace quorla::app_logic
