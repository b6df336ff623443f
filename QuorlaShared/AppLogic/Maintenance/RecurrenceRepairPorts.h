// What the recurrence repair worker watches locally and the server call it makes.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Queries/LocalMaintenanceCandidates.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"

namespace quorla::app_logic {

using local_db::LocalRecurrenceRepairCandidate;
using local_db::LocalRecurrenceRepairState;

// The live repair state of one workspace.
class RecurrenceRepairStateQuery {
public:
    virtual ~RecurrenceRepairStateQuery() = default;

    virtual QCoro::Task<
        std::expected<LocalRecurrenceRepairState, local_db::LocalRepositoryReadError>>
    read() = 0;

    // Calls `onChange` on the main thread after each committed change relevant to the query,
    // until the subscription is cancelled.
    virtual local_db::ReactiveQuerySubscription subscribe(std::function<void()> onChange) = 0;
};

class LocalRecurrenceRepairRepository {
public:
    virtual ~LocalRecurrenceRepairRepository() = default;

    // The workspace's completed recurring tasks that have a completion instant.
    virtual std::shared_ptr<RecurrenceRepairStateQuery> observeRecurrenceRepairState(
        domain::WorkspaceId workspaceId) = 0;
};

class RecurrenceRepairClient {
public:
    virtual ~RecurrenceRepairClient() = default;

    // Asks the server to repair the tasks; any throw is a failed request.
    virtual QCoro::Task<void> requestRepair(domain::WorkspaceId workspaceId,
                                            std::vector<domain::TaskId> taskIds) = 0;
};

}  // namespace quorla::app_logic
