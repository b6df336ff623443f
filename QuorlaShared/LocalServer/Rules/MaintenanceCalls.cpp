/*
 * Purges completed tasks that have outlived their retention and reopens recurring ones whose next
 * appearance has passed, for the tasks a request names. Both calls check the batch size first,
 * then hand a callback to one shared loop that opens the write transaction, checks membership,
 * drops repeated ids and reads the task. The callbacks decide with the domain's logic at the
 * store's stamp and write through the same writer, so decision and change share one transaction.
 * When the loop reports no membership, the call answers with the membership refusal instead of a
 * response.
 */
#include "LocalServer/Rules/MaintenanceCalls.h"

#include <set>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/CompletedTaskRetentionLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "RPCContract/Mutations/MaintenanceRequests.h"
#include "taskapp/v1/maintenance.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using ParsedTask = firestore::ParsedPlacedFirestoreEntity<domain::Task>;

// 3 for a request naming more than the batch limit; none when the call may go on.
template <class Request>
std::optional<RpcStatus> refusedBatch(const Request& request) {
    // The raw count is compared, before repeated ids are dropped, so 101 copies of one id are
    // refused too. The message spells the number out and has to change together with the constant.
    if (static_cast<std::size_t>(request.task_ids_size()) > rpc_contract::kMaintenanceBatchLimit) {
        return invalidRequestStatus("A maintenance call names at most 100 tasks.");
    }
    return std::nullopt;
}

// Runs `onTask` with every distinct requested id, in request order, and its live task (none for
// any other document), in one transaction stamped `now`; false, with nothing run, when the caller
// is no member of the workspace in that transaction.
template <class Request, class OnTask>
[[nodiscard]] bool forEachRequestedTask(const RuleCall& call, const Request& request,
                                        OnTask onTask) {
    const domain::WorkspaceId workspaceId{request.workspace_id()};
    bool member = false;
    call.store.write([&](StoreWriter& writer) {
        member = writer.isMember(workspaceId.value, call.uid);
        if (!member) {
            return;
        }
        // One stamp serves the whole batch, so two tasks of the same request are judged against
        // the same instant.
        const auto now = timestampOfMicroseconds(writer.stamp());
        std::set<std::string> seen;
        for (const auto& id : request.task_ids()) {
            // insert reports false for an id seen before: for a, b, a the callback runs for a and
            // then b. Without this a purge would answer the repeated id twice.
            if (!seen.insert(id).second) {
                continue;
            }
            auto stored = readTask(writer, workspaceId, domain::TaskId{id});
            // get_if gives null when the variant holds anything but a parsed task. The pointer
            // leads into `stored`, so a callback may use it only until it returns.
            auto* live = std::get_if<ParsedTask>(&stored);
            onTask(writer, id, live, now);
        }
    });
    return member;
}

bool isExpired(const domain::Task& task, const domain::RetentionDaysLimit& retention,
               const firestore::FirestoreTimestampValue& now) {
    return domain::CompletedTaskRetentionLogic::isCompletedTaskExpired(
        {.status = task.status,
         .hasRecurrence = task.recurrence.has_value(),
         .completedAt = task.completedAt,
         .retentionDays = retention,
         .now = firestore::instantFromFirestoreTimestamp(now)});
}

// Seconds decide and nanoseconds break the tie: 5 s 900 ns is earlier than 6 s 0 ns. Equal
// instants are not earlier, so an appearance exactly at `now` is left for a later call.
bool isEarlier(const domain::Instant& lhs, const domain::Instant& rhs) {
    return lhs.seconds != rhs.seconds ? lhs.seconds < rhs.seconds
                                      : lhs.nanoseconds < rhs.nanoseconds;
}

// The task at its next appearance, when that is due before `now` and everything about it can be
// computed.
std::optional<domain::Task> reappeared(const domain::Task& task, const domain::Instant& now) {
    // The code below dereferences the recurrence and the completion time without asking again, so
    // this check has to stay ahead of it. The argument of value_or is evaluated even when an edit
    // time exists.
    if (task.status != domain::TaskStatus::completed || !task.recurrence || !task.completedAt) {
        return std::nullopt;
    }
    const auto appearance = domain::RecurrenceLogic::nextRecurrenceAppearance(
        *task.recurrence, task.recurrenceEditedAt.value_or(*task.completedAt), task.completedAt);
    if (!appearance || !isEarlier(appearance->at, now)) {
        return std::nullopt;
    }
    // The change is built in a separate task, so the early returns below leave the stored one
    // completed and untouched.
    auto reopened = domain::TaskLogic::setTaskStatus(task, domain::TaskStatus::open, std::nullopt);
    const auto generation =
        domain::ReminderLogic::incrementScheduleGeneration(task.scheduleGeneration);
    if (!reopened || !generation) {
        return std::nullopt;
    }
    // The time of the appearance is kept, not the time of the repair: a task due to appear at
    // 08:00 and repaired at 09:30 says 08:00.
    reopened->appearedAt = appearance->at;
    reopened->scheduleGeneration = *generation;
    // Without a relative due the appearance moves no due: the task keeps the one it has.
    if (task.recurrenceDue) {
        auto due = domain::RecurrenceLogic::recurrenceDueAt(*task.recurrence, *task.recurrenceDue,
                                                            appearance->at);
        // A due that cannot be computed gives up the whole reopening, so no task is opened with
        // the due of its previous round.
        if (!due) {
            return std::nullopt;
        }
        reopened->due = std::move(*due);
    }
    return std::move(*reopened);
}

}  // namespace

std::expected<v1::PurgeExpiredCompletedTasksResponse, RpcStatus> purgeExpiredCompletedTasks(
    const RuleCall& call, const v1::PurgeExpiredCompletedTasksRequest& request) {
    if (auto refused = refusedBatch(request)) {
        return std::unexpected(std::move(*refused));
    }
    const domain::WorkspaceId workspaceId{request.workspace_id()};
    v1::PurgeExpiredCompletedTasksResponse response;
    const bool member = forEachRequestedTask(
        call, request,
        [&](StoreWriter& writer, const std::string& id, const ParsedTask* live,
            const firestore::FirestoreTimestampValue& now) {
            // The null check comes first because isExpired needs the entity. Unknown ids and tasks
            // not yet expired end in the same skipped list.
            if (live == nullptr ||
                !isExpired(live->entity, call.settings.completedTaskRetention, now)) {
                response.add_skipped_task_ids(id);
                return;
            }
            // `live` still holds the task as read before this write, which is why its id can be
            // used for the comments afterwards. The tombstone takes a revision derived from the
            // live task's own.
            writeTaskTombstone(writer, workspaceId, live->entity.id, now,
                               raisedPlacementRevision(live->placementRevision));
            removeComments(writer, workspaceId, live->entity.id);
            response.add_removed_task_ids(id);
        });
    if (!member) {
        return std::unexpected(membershipNotFoundStatus());
    }
    return response;
}

std::expected<v1::RequestRecurrenceRepairResponse, RpcStatus> requestRecurrenceRepair(
    const RuleCall& call, const v1::RequestRecurrenceRepairRequest& request) {
    if (auto refused = refusedBatch(request)) {
        return std::unexpected(std::move(*refused));
    }
    const bool member = forEachRequestedTask(
        call, request,
        [](StoreWriter& writer, const std::string&, const ParsedTask* live,
           const firestore::FirestoreTimestampValue& now) {
            // The response has no place for single tasks, so ids without a live task are passed
            // over silently.
            if (live == nullptr) {
                return;
            }
            const auto task =
                reappeared(live->entity, firestore::instantFromFirestoreTimestamp(now));
            // The creation time and placement revision go back as they were read. A repeated
            // request finds the task open, and reappeared then returns nothing until it is
            // completed again.
            if (task) {
                (void)writeTask(writer, *task, live->createdAt, now, live->placementRevision);
            }
        });
    if (!member) {
        return std::unexpected(membershipNotFoundStatus());
    }
    return v1::RequestRecurrenceRepairResponse{};
}

}  // namespace quorla::local_server
