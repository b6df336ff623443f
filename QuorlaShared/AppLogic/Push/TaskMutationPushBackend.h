// The push backend of the task outbox.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "AppLogic/LocalRepository/LocalOutboxRepositoryAPI.h"
#include "AppLogic/Push/MutationPushBackend.h"
#include "AppLogic/Push/MutationPushClients.h"

namespace quorla::app_logic {

// What the account session binds a task backend to.
struct TaskMutationPushBackendBindings {
    std::shared_ptr<LocalTaskOutboxRepositoryAPI> outbox;
    std::shared_ptr<TaskMutationPushClient> client;
    // Handed to the outbox's batch cut.
    local_db::TaskPushRequestMeasure measureRequestBytes;
    // The list outbox's pending positions; its error is thrown on.
    std::function<QCoro::Task<std::vector<local_db::LocalOutboxPosition>>()> pendingListMutations;
    // The task outbox's pending set changed (the list worker's push request).
    std::function<QCoro::Task<void>()> pendingMutationsChanged;
    // The local effect of an acknowledged mutation whose effect is stated; empty for none.
    std::function<QCoro::Task<void>(sync::InFlightTaskOutboxEntry)> appliedEffect;
    // Asks the account for a full resynchronisation.
    std::function<QCoro::Task<void>()> fullSync;
};

// Prepares from the task outbox (reporting folded entries through pendingMutationsChanged before
// the batch is given), orders against the list outbox, and pushes; any client failure becomes
// pushFailed. Immutable; used by one worker at a time.
class TaskMutationPushBackend final : public TaskPushBackend {
public:
    explicit TaskMutationPushBackend(TaskMutationPushBackendBindings bindings)
        : bindings_(std::move(bindings)) {}

    [[nodiscard]] bool forceFlushWithoutPending() const override { return true; }
    QCoro::Task<PreparedPush<Entry>> prepare() override;
    QCoro::Task<std::vector<Entry>> pushable(std::vector<Entry> entries) override;
    QCoro::Task<std::vector<Resolution>> push(std::vector<Entry> entries,
                                              runtime::CallContext context) override;
    // Calls appliedEffect for an acknowledgement whose effect is not unknown, `none` included.
    QCoro::Task<void> applyEffect(Entry entry, Resolution resolution) override;
    QCoro::Task<void> settle(std::vector<Resolution> resolutions, double nowMilliseconds) override;
    QCoro::Task<void> retryInFlight(std::vector<Entry> entries) override;
    // Starts a full resynchronisation for a rejection or an unknown effect, then reports the
    // changed pending set.
    QCoro::Task<void> didSettle(std::vector<Entry> entries,
                                std::vector<Resolution> resolutions) override;

private:
    TaskMutationPushBackendBindings bindings_;
};

}  // namespace quorla::app_logic
