/*
 * Computes how a list or a task looks once queued list mutations are laid over it. The functions
 * for pending mutations walk the entries in the given order, each step working on the result of
 * the one before. The placement functions instead start from a confirmed or newer raw place and
 * add only the moves sequenced after the confirmation. Lists and tasks are taken by value and
 * returned, so the entries and the caller's copies stay unchanged.
 */
#include "SyncContract/List/ListMutationProjection.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

#include "Domain/Text/NameText.h"
#include "SyncContract/Placement/PendingSequence.h"

namespace quorla::sync::ListMutationLogic {
namespace {

// Both identifiers must match; an equal list id in another workspace does not count.
bool listMutationConcerns(const ListMutation& mutation, const domain::WorkspaceId& workspaceId,
                          const domain::ListId& listId) {
    return mutation.workspaceId == workspaceId && mutation.listId == listId;
}

// Creates and renames both pass through here, so projected names share one normalized form while
// the queued mutation keeps its text.
domain::ListName normalizedProjectionName(const domain::ListName& name) {
    return domain::ListName{domain::NameText::normalizeSingleLineName(name.value)};
}

// The raw place only on a strictly higher revision: an equal one is what the confirmation saw.
ListPlacement listProjectionBase(const std::optional<ListPlacement>& rawPlacement,
                                 const ConfirmedListPlacement& confirmedPlacement) {
    // With the confirmation at revision 7, a raw place at 7 loses to it and one at 8 wins; without
    // a raw place the confirmed one is used.
    if (rawPlacement && rawPlacement->placementRevision > confirmedPlacement.placementRevision) {
        return *rawPlacement;
    }
    return ListPlacement{.orderKey = confirmedPlacement.orderKey,
                         .placementRevision = confirmedPlacement.placementRevision};
}

// The key after the pending moves younger than the confirmation, applied in sequence order so the
// highest sequence wins; equal sequences keep their given order.
domain::OrderKey listKeyAfterPendingMoves(domain::OrderKey key,
                                          const domain::WorkspaceId& workspaceId,
                                          const domain::ListId& listId,
                                          std::int64_t confirmedSequence,
                                          const std::vector<SequencedListOutboxEntry>& entries) {
    // With confirmed sequence 4 and moves at 3, 6 and 5, the first is skipped, then 5 and 6 are
    // applied, leaving the key of 6.
    for (const auto* sequenced :
         entriesAfterSequence(entries, confirmedSequence, &SequencedListOutboxEntry::sequence)) {
        const ListMutation& mutation = sequenced->entry.mutation;
        if (!listMutationConcerns(mutation, workspaceId, listId)) {
            continue;
        }
        // Creates also carry a provisional key, but only moves change the place here.
        if (const auto* move = std::get_if<MoveListCommand>(&mutation.command.value)) {
            key = move->provisionalOrderKey;
        }
    }
    return key;
}

}  // namespace

std::optional<domain::List> applyPendingListMutationsToList(
    std::optional<domain::List> list, const ListMutationTarget& target,
    const std::vector<PendingOutboxEntry<ListMutation>>& entries) {
    for (const auto& entry : entries) {
        const ListMutation& mutation = entry.mutation;
        if (!listMutationConcerns(mutation, target.workspaceId, target.listId)) {
            continue;
        }
        const auto& command = mutation.command.value;
        if (const auto* create = std::get_if<CreateListCommand>(&command)) {
            // A create replaces whatever list is present, and later entries build on it: create,
            // rename, move ends with the renamed list at the move's key.
            list = domain::List{.id = mutation.listId,
                                .name = normalizedProjectionName(create->name),
                                .orderKey = create->provisionalOrderKey,
                                .workspaceId = mutation.workspaceId};
        } else if (const auto* rename = std::get_if<RenameListCommand>(&command)) {
            // Without a list, because none was passed or an earlier entry deleted it, a rename or
            // move has no effect and does not bring one into being.
            if (list) {
                list->name = normalizedProjectionName(rename->name);
            }
        } else if (const auto* move = std::get_if<MoveListCommand>(&command)) {
            if (list) {
                list->orderKey = move->provisionalOrderKey;
            }
        } else {
            // Both deletions end here, the one with `requireEmpty` included, and so would any
            // command type added without its own branch. A later create can make the list present
            // again.
            list.reset();
        }
    }
    return list;
}

// True when some entry deletes the task's list along with its tasks. A deletion with
// `requireEmpty` does not count, since it may take no task along. The list compared is the one in
// `task` as passed; moves queued in `entries` are not followed.
bool deletesTask(const domain::Task& task,
                 const std::vector<PendingOutboxEntry<ListMutation>>& entries) {
    return std::ranges::any_of(entries, [&task](const PendingOutboxEntry<ListMutation>& entry) {
        const auto* deletion =
            std::get_if<ListMutationCommand::DeleteListWithTasks>(&entry.mutation.command.value);
        return deletion != nullptr && !deletion->requireEmpty &&
               listMutationConcerns(entry.mutation, task.workspaceId, task.listId);
    });
}

domain::Task applyPendingListMutationsToTask(
    domain::Task task, const std::vector<PendingOutboxEntry<ListMutation>>& entries) {
    for (const auto& entry : entries) {
        const auto* deletion =
            std::get_if<DeleteListAndMoveTasksCommand>(&entry.mutation.command.value);
        // `task.listId` may already have been changed by an earlier entry, so deletions chain: A
        // into B, then B into C, leaves the task in C if both commands name it.
        if (deletion == nullptr ||
            !listMutationConcerns(entry.mutation, task.workspaceId, task.listId)) {
            continue;
        }
        const auto order = std::ranges::find(deletion->provisionalTaskOrders, task.id,
                                             &ProvisionalTaskOrder::taskId);
        // A task the command does not name keeps its list and key, even though that list is being
        // deleted.
        if (order != deletion->provisionalTaskOrders.end()) {
            task.listId = deletion->destinationListId;
            task.orderKey = order->orderKey;
        }
    }
    return task;
}

std::optional<domain::List> applyAcknowledgedListMove(
    std::optional<domain::List> list, const std::optional<ListPlacement>& rawPlacement,
    const ConfirmedListPlacement& confirmedPlacement,
    const std::vector<SequencedListOutboxEntry>& entries) {
    if (!list) {
        return std::nullopt;
    }
    // The incoming order key is not consulted: the new one comes from the base place and the later
    // moves. The list's name and identifiers stay as they are.
    list->orderKey = listKeyAfterPendingMoves(
        listProjectionBase(rawPlacement, confirmedPlacement).orderKey, list->workspaceId, list->id,
        confirmedPlacement.mutationSequence, entries);
    return list;
}

// Gives the same order key as applyAcknowledgedListMove for callers that hold only identifiers.
// The returned revision is that of the chosen base, even when a pending move has replaced the key.
ListPlacement projectListPlacement(const domain::WorkspaceId& workspaceId,
                                   const domain::ListId& listId,
                                   const std::optional<ListPlacement>& rawPlacement,
                                   const ConfirmedListPlacement& confirmedPlacement,
                                   const std::vector<SequencedListOutboxEntry>& entries) {
    ListPlacement placement = listProjectionBase(rawPlacement, confirmedPlacement);
    placement.orderKey =
        listKeyAfterPendingMoves(std::move(placement.orderKey), workspaceId, listId,
                                 confirmedPlacement.mutationSequence, entries);
    return placement;
}

}  // namespace quorla::sync::ListMutationLogic
