/*
 * Applies a batch of list mutations in request order within one store transaction and gives each
 * its own result. For each mutation, answerOnce is given a callback to answer, which parses the
 * wire message, checks ids and membership, and visits ListStep with the command. A rejected
 * mutation does not stop the ones after it, and later ones work through the same writer as the
 * earlier ones. Changes in attachment bytes are summed per workspace along the way and published
 * after the last mutation.
 */
#include "LocalServer/Rules/ListPush.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Domain/List/ListErrorCodes.h"
#include "Domain/List/ListLogic.h"
#include "LocalServer/Rules/OperationAnswers.h"
#include "LocalServer/Rules/PushLimits.h"
#include "LocalServer/Rules/RejectionReasons.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/ListMutationReading.h"
#include "RPCContract/Common/UuidV4.h"
#include "SyncContract/List/ListProvisionalTaskOrders.h"
#include "SyncContract/SyncErrorCodes.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using ParsedList = firestore::ParsedPlacedFirestoreEntity<domain::List>;
using ParsedTask = firestore::ParsedPlacedFirestoreEntity<domain::Task>;
using ListRefusal = std::unexpected<v1::ListMutationRejectionReason>;
using Outcome = std::expected<v1::AppliedListMutation, v1::ListMutationRejectionReason>;

constexpr char kListAnswers[] = "list";

// The effect of a create or a rename, which send no placement back; a move answers with its key
// and revision.
v1::AppliedListMutation noProjectionChange() {
    v1::AppliedListMutation effect;
    effect.mutable_no_projection_change();
    return effect;
}

// One step serves one mutation. Each overload finishes the checks that can refuse before its first
// write, or refuses when writeTasks does, which is what lets the batch carry on in the same
// transaction after a rejection. There is no catch-all overload, so a new command alternative does
// not compile until it is handled here.
struct ListStep {
    StoreWriter& writer;
    const sync::ListMutation& mutation;
    firestore::FirestoreTimestampValue now;

    const StoreReader& reader() const { return writer; }

    // A deleted list and one that was never there get the same answer; an unreadable document is
    // kept apart as UNSPECIFIED.
    std::expected<ParsedList, v1::ListMutationRejectionReason> liveList(
        const domain::ListId& listId) const {
        auto stored = readList(reader(), mutation.workspaceId, listId);
        if (auto* live = std::get_if<ParsedList>(&stored)) {
            return std::move(*live);
        }
        return ListRefusal(std::holds_alternative<UnreadableDocument>(stored)
                               ? v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED
                               : v1::LIST_MUTATION_REJECTION_REASON_LIST_NOT_FOUND);
    }

    // A key between the named neighbours; one that is no live list (or the list itself) is absent.
    std::expected<domain::OrderKey, v1::ListMutationRejectionReason> keyBetween(
        const std::optional<domain::ListId>& previous,
        const std::optional<domain::ListId>& next) const {
        const auto neighbourKey =
            [&](const std::optional<domain::ListId>& id) -> std::optional<domain::OrderKey> {
            // The list's own key is the one being replaced, so it cannot serve as a bound for the
            // new key.
            if (!id || *id == mutation.listId) {
                return std::nullopt;
            }
            const auto stored = readList(reader(), mutation.workspaceId, *id);
            const auto* live = std::get_if<ParsedList>(&stored);
            return live != nullptr ? std::optional(live->entity.orderKey) : std::nullopt;
        };
        // An absent neighbour leaves its side open: if the previous list has been deleted
        // meanwhile and the next is live, the key is bounded by the next one alone instead of the
        // command being refused.
        auto key = orderKeyBetween(neighbourKey(previous), neighbourKey(next),
                                   mutation.localOperationId.value);
        if (!key) {
            return ListRefusal(listRejectionOf(key.error()));
        }
        return std::move(*key);
    }

    // Shared by create and rename, so both store the normalized name and pass the same checks in
    // createList.
    std::expected<domain::List, v1::ListMutationRejectionReason> namedList(
        const domain::ListName& name, domain::OrderKey orderKey) const {
        auto list =
            domain::ListLogic::createList({.id = mutation.listId,
                                           .name = domain::ListLogic::normalizeListName(name.value),
                                           .orderKey = std::move(orderKey),
                                           .workspaceId = mutation.workspaceId});
        if (!list) {
            return ListRefusal(listRejectionOf(list.error()));
        }
        return std::move(*list);
    }

    Outcome operator()(const sync::CreateListCommand& command) const {
        const auto existing = readList(reader(), mutation.workspaceId, mutation.listId);
        if (std::holds_alternative<UnreadableDocument>(existing)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED);
        }
        // Anything but NoDocument counts as taken, so the tombstone of a deleted list also blocks
        // its id from being used again.
        if (!std::holds_alternative<NoDocument>(existing)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LIST_ALREADY_EXISTS);
        }
        // The new list is not yet counted, hence >=: with one list fewer than the limit the create
        // passes and fills it, and at the limit it is refused.
        if (readLiveLists(reader(), mutation.workspaceId).size() >=
            static_cast<std::size_t>(domain::ListLogic::WORKSPACE_LIST_LIMIT)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LIST_LIMIT_EXCEEDED);
        }
        auto key = keyBetween(command.previousListId, command.nextListId);
        if (!key) {
            return ListRefusal(key.error());
        }
        auto list = namedList(command.name, std::move(*key));
        if (!list) {
            return ListRefusal(list.error());
        }
        // Creation and update time are the same instant, and placement revisions start at 1.
        writeList(writer, *list, now, now, 1);
        return noProjectionChange();
    }

    Outcome operator()(const sync::RenameListCommand& command) const {
        auto current = liveList(mutation.listId);
        if (!current) {
            return ListRefusal(current.error());
        }
        auto list = namedList(command.name, current->entity.orderKey);
        if (!list) {
            return ListRefusal(list.error());
        }
        // The order key, creation time and placement revision are carried over, since a rename
        // does not move the list.
        writeList(writer, *list, current->createdAt, now, current->placementRevision);
        return noProjectionChange();
    }

    Outcome operator()(const sync::MoveListCommand& command) const {
        auto current = liveList(mutation.listId);
        if (!current) {
            return ListRefusal(current.error());
        }
        auto key = keyBetween(command.previousListId, command.nextListId);
        // A key that cannot be made and a revision with no room left get the same answer. Testing
        // the revision before adding 1 keeps the stored value from passing kLastPlacementRevision:
        // one below it still moves and reaches it, and the next move is refused.
        if (!key || current->placementRevision >= kLastPlacementRevision) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LIST_ORDER_INVALID);
        }
        // Copies the stored entity and changes its key alone, so the name stays as stored without
        // going through namedList again.
        auto moved = current->entity;
        moved.orderKey = *key;
        const auto revision = current->placementRevision + 1;
        writeList(writer, moved, current->createdAt, now, revision);
        v1::AppliedListMutation effect;
        auto& placement = *effect.mutable_list_placement();
        placement.set_order_key(key->value);
        placement.set_placement_revision(revision);
        return effect;
    }

    // The keys of the client: after the destination's last task, in the moved tasks' order,
    // ending in the operation id (a new one where the client's is no valid suffix).
    std::expected<std::vector<sync::ProvisionalTaskOrder>, domain::DomainError> movedOrders(
        const domain::ListId& destination, const std::vector<ParsedTask>& tasks) const {
        sync::CreateDeleteListProvisionalTaskOrdersInput input{
            .destinationLastOrderKey = lastTaskKey(reader(), mutation.workspaceId, destination),
            .localOperationId = mutation.localOperationId,
            .sourceTasks = {}};
        for (const auto& task : tasks) {
            input.sourceTasks.push_back(task.entity);
        }
        auto orders = sync::ListMutationLogic::createDeleteListProvisionalTaskOrders(input);
        // Only an unusable suffix is worth a second try; success and other errors are returned as
        // they are.
        if (orders || orders.error().code != domain::kInvalidOrderKeySuffix) {
            return orders;
        }
        // Replaces the id in the input for the keys alone. The mutation keeps the client's
        // operation id, and the result is answered under that one.
        input.localOperationId = {rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                                           rpc_contract::UuidLetterCase::lower)};
        return sync::ListMutationLogic::createDeleteListProvisionalTaskOrders(input);
    }

    Outcome operator()(const sync::DeleteListAndMoveTasksCommand& command) const {
        auto current = liveList(mutation.listId);
        if (!current) {
            return ListRefusal(current.error());
        }
        // Has to be tested separately, because the list is live and would pass the destination
        // check below; its tasks would then be placed in a list that is about to become a
        // tombstone.
        if (command.destinationListId == mutation.listId) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_DESTINATION_LIST_INVALID);
        }
        // Whatever keeps the destination from being read as live, an unreadable document included,
        // is answered as not found.
        if (!liveList(command.destinationListId)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_DESTINATION_LIST_NOT_FOUND);
        }
        const auto tasks = readListTasks(reader(), mutation.workspaceId, mutation.listId);
        const auto orders = movedOrders(command.destinationListId, tasks);
        if (!orders) {
            return ListRefusal(listRejectionOf(orders.error()));
        }
        std::vector<TaskWrite> writes;
        for (const auto& order : *orders) {
            // Dereferenced without a test for the end: this relies on each order naming a task
            // from `tasks`, the same tasks movedOrders built its input from.
            const auto& task = *std::ranges::find(
                tasks, order.taskId, [](const ParsedTask& task) { return task.entity.id; });
            // The task is copied whole, so apart from its list and order key it is written back as
            // it was read.
            auto placed = task.entity;
            placed.listId = command.destinationListId;
            placed.orderKey = order.orderKey;
            writes.push_back(
                {.task = std::move(placed),
                 .createdAt = task.createdAt,
                 .placementRevision = raisedPlacementRevision(task.placementRevision)});
        }
        // All of them or none: a refusal leaves the list and every task as they were.
        if (!writeTasks(writer, writes, now)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED);
        }
        // Filled from the same entries that were written, so the client is told exactly the keys
        // and revisions now stored, including keys made with a replacement suffix.
        v1::AppliedListMutation effect;
        auto& moved = *effect.mutable_tasks_moved();
        for (const auto& write : writes) {
            auto& placement = *moved.add_placements();
            placement.mutable_task_id()->set_value(write.task.id.value);
            placement.mutable_list_id()->set_value(write.task.listId.value);
            placement.set_order_key(write.task.orderKey.value);
            placement.set_placement_revision(write.placementRevision);
        }
        // Follows the task writes, so that a refusal by writeTasks returns while the list is still
        // live.
        writeListTombstone(writer, mutation.workspaceId, mutation.listId, now,
                           raisedPlacementRevision(current->placementRevision));
        return effect;
    }

    Outcome operator()(const sync::ListMutationCommand::DeleteListWithTasks& command) const {
        auto current = liveList(mutation.listId);
        if (!current) {
            return ListRefusal(current.error());
        }
        // The list itself is live and so among those counted: a count of 1 means it is the last
        // one.
        if (readLiveLists(reader(), mutation.workspaceId).size() <= 1) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LAST_LIST_DELETE_FORBIDDEN);
        }
        const auto tasks = readListTasks(reader(), mutation.workspaceId, mutation.listId);
        // Without requireEmpty the tasks go with the list; with it, a single task is enough to
        // refuse.
        if (command.requireEmpty && !tasks.empty()) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LIST_NOT_EMPTY);
        }
        // A list holding exactly the limit can still be deleted, unlike the create check, where
        // reaching the limit refuses.
        if (tasks.size() > static_cast<std::size_t>(domain::ListLogic::LIST_DELETE_TASK_LIMIT)) {
            return ListRefusal(v1::LIST_MUTATION_REJECTION_REASON_LIST_TASK_DELETE_LIMIT_EXCEEDED);
        }
        v1::AppliedListMutation effect;
        auto& deleted = *effect.mutable_tasks_deleted();
        // Each task leaves a tombstone with a raised placement revision, while its comments are
        // removed outright. The answer names the deleted tasks by id.
        for (const auto& task : tasks) {
            writeTaskTombstone(writer, mutation.workspaceId, task.entity.id, now,
                               raisedPlacementRevision(task.placementRevision));
            removeComments(writer, mutation.workspaceId, task.entity.id);
            deleted.add_task_ids()->set_value(task.entity.id.value);
        }
        writeListTombstone(writer, mutation.workspaceId, mutation.listId, now,
                           raisedPlacementRevision(current->placementRevision));
        return effect;
    }
};

// Takes the operation id as plain text from the wire, so a mutation that could not be parsed can
// still be answered under its id.
v1::ListMutationResult rejected(const std::string& localOperationId,
                                v1::ListMutationRejectionReason reason) {
    v1::ListMutationResult result;
    result.set_local_operation_id(localOperationId);
    result.mutable_rejected()->set_reason(reason);
    return result;
}

v1::ListMutationResult answer(StoreWriter& writer, const std::string& uid,
                              const v1::ListMutation& wire) {
    const auto& operationId = wire.local_operation_id();
    const auto mutation = readListMutation(wire);
    // The cloud's database would refuse the document's name, whatever the command.
    if (!mutation || !isDocumentId(mutation->workspaceId.value) ||
        !isDocumentId(mutation->listId.value)) {
        return rejected(operationId, v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    // Tested before the command runs, so a caller who is no member gets the same answer whether or
    // not the list exists.
    if (!writer.isMember(mutation->workspaceId.value, uid)) {
        return rejected(operationId, v1::LIST_MUTATION_REJECTION_REASON_WORKSPACE_ACCESS_REVOKED);
    }
    // The stamp is taken once, so all documents this mutation writes carry the same time.
    const ListStep step{
        .writer = writer, .mutation = *mutation, .now = timestampOfMicroseconds(writer.stamp())};
    auto outcome = std::visit(step, mutation->command.value);
    if (!outcome) {
        return rejected(operationId, outcome.error());
    }
    v1::ListMutationResult result;
    result.set_local_operation_id(operationId);
    *result.mutable_applied() = std::move(*outcome);
    return result;
}

}  // namespace

std::expected<v1::PushListMutationsResponse, RpcStatus> pushListMutations(
    const RuleCall& call, const v1::PushListMutationsRequest& request) {
    // Refuses the request as a whole before a transaction is opened, in contrast to the rejections
    // below, which concern one mutation each.
    if (auto refused = refusedPush(request)) {
        return std::unexpected(std::move(*refused));
    }
    v1::PushListMutationsResponse response;
    call.store.write([&](StoreWriter& writer) {
        // The response lives outside the callback, so it is emptied at the start in case the
        // callback runs more than once.
        response.Clear();
        // A list deleted with its tasks takes their attachments away: what the list's tasks held
        // before and after moves the workspace's published bytes.
        std::map<std::string, std::int64_t> byteChanges;
        for (const auto& mutation : request.mutations()) {
            const auto& operationId = mutation.local_operation_id();
            const bool takesAttachments = mutation.has_delete_list_with_tasks();
            const domain::WorkspaceId workspaceId{mutation.workspace_id().value()};
            const domain::ListId listId{mutation.list_id().value()};
            // Must be read before the mutation is answered, as the deletion changes what this sum
            // finds. Other commands skip the reading.
            const std::int64_t before =
                takesAttachments ? attachmentBytesOfList(writer, workspaceId, listId) : 0;
            *response.add_results() = answerOnce<v1::ListMutationResult>(
                writer, call.uid, kListAnswers, operationId,
                [&] { return answer(writer, call.uid, mutation); },
                [&] {
                    return rejected(operationId, v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED);
                });
            // The last result is the one just added. If the list's tasks held 500 bytes before and
            // 0 after, the change is -500; a second list in that workspace going from 200 to 0
            // brings it to -700. If answerOnce returns an applied answer without running the
            // deletion, both sums agree and the change is 0.
            if (takesAttachments && response.results().rbegin()->has_applied() &&
                writer.isMember(workspaceId.value, call.uid)) {
                byteChanges[workspaceId.value] +=
                    attachmentBytesOfList(writer, workspaceId, listId) - before;
            }
        }
        // One publication per workspace with its net change, however many of its lists the batch
        // deleted.
        for (const auto& [workspaceId, change] : byteChanges) {
            publishWorkspaceByteChange(writer, domain::WorkspaceId{workspaceId}, change,
                                       call.settings);
        }
    });
    return response;
}

}  // namespace quorla::local_server
