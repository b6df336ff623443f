// The push backend of the list outbox.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "AppLogic/LocalRepository/LocalOutboxRepositoryAPI.h"
#include "AppLogic/Push/MutationPushBackend.h"
#include "AppLogic/Push/MutationPushClients.h"

namespace quorla::app_logic {

// What the account session binds a list backend to.
struct ListMutationPushBackendBindings {
    std::shared_ptr<LocalListOutboxRepositoryAPI> outbox;
    std::shared_ptr<ListMutationPushClient> client;
    // Handed to the outbox's batch cut.
    local_db::ListPushRequestMeasure measureRequestBytes;
    // Asks the account for a full resynchronisation.
    std::function<QCoro::Task<void>()> fullSync;
    // The task outbox's pending positions; its error is thrown on.
    std::function<QCoro::Task<std::vector<local_db::LocalOutboxPosition>>()> pendingTaskMutations;
    // The list outbox's pending set changed (the task worker's push request).
    std::function<QCoro::Task<void>()> pendingMutationsChanged;
    // A list deletion was refused for the number of its tasks.
    std::function<QCoro::Task<void>()> listDeletionLimitExceeded;
};

// Prepares from the list outbox, orders against the task outbox and pushes. A lone deletion of a
// list with its tasks that the server refuses as an invalid request (detail reason
// INVALID_REQUEST) settles as rejected `unknown` instead of being retried; every other client
// failure becomes pushFailed. Immutable; used by one worker at a time.
class ListMutationPushBackend final : public ListPushBackend {
public:
    explicit ListMutationPushBackend(ListMutationPushBackendBindings bindings)
        : bindings_(std::move(bindings)) {}

    [[nodiscard]] bool forceFlushWithoutPending() const override { return false; }
    QCoro::Task<PreparedPush<Entry>> prepare() override;
    QCoro::Task<std::vector<Entry>> pushable(std::vector<Entry> entries) override;
    QCoro::Task<std::vector<Resolution>> push(std::vector<Entry> entries,
                                              runtime::CallContext context) override;
    // Lists have no local effect to apply.
    QCoro::Task<void> applyEffect(Entry entry, Resolution resolution) override;
    QCoro::Task<void> settle(std::vector<Resolution> resolutions, double nowMilliseconds) override;
    QCoro::Task<void> retryInFlight(std::vector<Entry> entries) override;
    // Reports a deletion refused for its task count once, starts a full resynchronisation for a
    // rejection or an unknown effect, then reports the changed pending set.
    QCoro::Task<void> didSettle(std::vector<Entry> entries,
                                std::vector<Resolution> resolutions) override;

private:
    ListMutationPushBackendBindings bindings_;
};

}  // namespace quorla::app_logic
