/*
 * Moves the maintenance repositories' blocking calls off the caller's thread and brings live-query
 * change callbacks back to the main thread. The purge methods build a closure that owns the
 * repository pointer and the arguments, then await it on the background executor. The recurrence
 * repository instead returns a query object, whose reads take the same route while its
 * subscription forwards changes.
 */
#include "AppLogic/LocalRepository/OffloadedMaintenanceRepositories.h"

#include <utility>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {
namespace {

class OffloadedRecurrenceRepairStateQuery final : public RecurrenceRepairStateQuery {
public:
    using Query =
        local_db::ReactiveQuery<LocalRecurrenceRepairState, local_db::LocalRepositoryReadError>;

    explicit OffloadedRecurrenceRepairStateQuery(Query query) : query_(std::move(query)) {}

    QCoro::Task<std::expected<LocalRecurrenceRepairState, local_db::LocalRepositoryReadError>>
    read() override {
        // The qualification is needed: inside this class plain `read` finds the member, which
        // hides the free function. The query is passed as a copy, so this object may go away
        // during the read.
        return app_logic::read(query_);
    }

    local_db::ReactiveQuerySubscription subscribe(std::function<void()> onChange) override {
        // The closure keeps `onChange` for later changes, so a copy is handed to the main thread
        // at each one.
        return query_.subscribe(
            [onChange = std::move(onChange)] { runtime::runOnMainThread(onChange); });
    }

private:
    Query query_;
};

}  // namespace

QCoro::Task<std::vector<LocalCompletedTaskPurgeCandidate>>
OffloadedCompletedTaskPurgeRepository::readCompletedTaskPurgeCandidates(
    domain::WorkspaceId workspaceId) {
    // Named, not a temporary inside the co_await: g++ 12 corrupts the captures of such a temporary.
    auto work = [repository = repository_, workspaceId = std::move(workspaceId)] {
        return repository->readCompletedTaskPurgeCandidates(workspaceId);
    };
    co_return co_await runtime::offload(std::move(work));
}

QCoro::Task<std::vector<domain::AttachmentId>>
OffloadedCompletedTaskPurgeRepository::applyCompletedTaskPurge(
    domain::WorkspaceId workspaceId, std::vector<domain::TaskId> removedTaskIds) {
    // The closure owns both arguments and a share of the repository, so neither the caller nor
    // this object has to outlive the job.
    auto work = [repository = repository_, workspaceId = std::move(workspaceId),
                 removedTaskIds = std::move(removedTaskIds)] {
        return repository->applyCompletedTaskPurge(workspaceId, removedTaskIds);
    };
    co_return co_await runtime::offload(std::move(work));
}

std::shared_ptr<RecurrenceRepairStateQuery>
OffloadedRecurrenceRepairRepository::observeRecurrenceRepairState(domain::WorkspaceId workspaceId) {
    // The query is created at once on the calling thread; the hop to a worker comes later, when it
    // is read.
    return std::make_shared<OffloadedRecurrenceRepairStateQuery>(
        repository_->observeRecurrenceRepairState(workspaceId));
}

}  // namespace quorla::app_logic
