/*
 * Moves task mutations between the queued and in-flight entry types and thins out a queue before a
 * push. Compaction derives a target from each mutation, looks up the earlier live entries of that
 * target in a hash map, and lets a pairwise rule decide which of them the new entry drops. Entries
 * are only marked by position at first and moved out in a closing pass, because their commands are
 * still read while pairs are compared.
 */
#include "SyncContract/Outbox/OutboxLogic.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::sync {
namespace {

// What a compactable mutation changes. An absent child never equals a present one.
struct CompactionTarget {
    domain::WorkspaceId workspaceId;
    domain::TaskId taskId;
    // Only a view, so the text returned by kind() must outlive the map that stores the target.
    std::string_view kind;
    // Subtask and comment ids share this field; targets must also agree in kind to be equal.
    std::optional<SyncDocumentId> childId;

    bool operator==(const CompactionTarget&) const = default;
};

struct CompactionTargetHash {
    std::size_t operator()(const CompactionTarget& target) const noexcept {
        std::size_t seed = domain::hashFields(target.workspaceId, target.taskId, target.kind);
        // Mixes in a presence flag before the id, and equal targets still hash alike, as the map
        // requires.
        seed = domain::hashCombine(seed, target.childId ? 1 : 0);
        return target.childId ? domain::hashCombine(seed, domain::hashField(*target.childId))
                              : seed;
    }
};

// The target of `mutation`, or none for the kinds that are never compacted.
std::optional<CompactionTarget> compactionTarget(const TaskMutation& mutation) {
    auto target = [&mutation](std::optional<SyncDocumentId> childId) {
        return CompactionTarget{.workspaceId = mutation.workspaceId,
                                .taskId = mutation.taskId,
                                .kind = mutation.command.kind(),
                                .childId = std::move(childId)};
    };
    return std::visit(
        [&target](const auto& command) -> std::optional<CompactionTarget> {
            using Command = std::decay_t<decltype(command)>;
            // Tested first, because a later branch would give these commands a target: two
            // removals of different attachments on one task could then share it, and the first
            // would be lost.
            if constexpr (std::is_same_v<Command, SetTaskPinnedCommand> ||
                          std::is_same_v<Command, AddCommentCommand> ||
                          std::is_same_v<Command, DeleteCommentCommand> ||
                          std::is_same_v<Command, RemoveAttachmentCommand>) {
                return std::nullopt;
            } else if constexpr (requires { command.subtaskId; }) {
                // Chosen by the presence of a subtaskId member, so a new command with that field
                // is keyed per subtask without being named here.
                return target(SyncDocumentId{command.subtaskId.value});
            } else if constexpr (std::is_same_v<Command, UpdateCommentCommand>) {
                return target(SyncDocumentId{command.commentId.value});
            } else {
                // The default for a new command type: it is compacted by workspace, task and kind
                // unless it is excluded above.
                return target(std::nullopt);
            }
        },
        mutation.command.value);
}

enum class RecurrenceChange { absent, cleared, schedule };

// The field is an optional inside an optional: an empty outer one leaves the recurrence alone, and
// a set outer one holding an empty inner one clears it.
RecurrenceChange recurrenceChange(const UpdateTaskScheduleCommand& update) {
    if (!update.recurrence) {
        return RecurrenceChange::absent;
    }
    return *update.recurrence ? RecurrenceChange::schedule : RecurrenceChange::cleared;
}

// Whether the earlier command stays beside the later one of the same target: only schedule
// updates can, when the earlier changes the recurrence and the later leaves it alone, or the later
// sets a schedule where the earlier set none.
bool earlierStays(const TaskMutationCommand& earlier, const TaskMutationCommand& later) {
    const auto* earlierUpdate = std::get_if<UpdateTaskScheduleCommand>(&earlier.value);
    const auto* laterUpdate = std::get_if<UpdateTaskScheduleCommand>(&later.value);
    if (earlierUpdate == nullptr || laterUpdate == nullptr) {
        return false;
    }
    const RecurrenceChange e = recurrenceChange(*earlierUpdate);
    const RecurrenceChange l = recurrenceChange(*laterUpdate);
    // Four of the nine pairs keep the earlier update: cleared or schedule before absent, and
    // absent or cleared before schedule. So cleared then schedule keeps both, while schedule then
    // cleared drops the first.
    return (e != RecurrenceChange::absent && l == RecurrenceChange::absent) ||
           (l == RecurrenceChange::schedule && e != RecurrenceChange::schedule);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const CompactedQueuedTaskMutations& compacted) {
    json = nlohmann::ordered_json::object();
    json["entries"] = nlohmann::ordered_json(compacted.entries);
    json["supersededLocalOperationIds"] =
        domain::toOrderedJson(compacted.supersededLocalOperationIds);
}

void from_json(const nlohmann::ordered_json& json, CompactedQueuedTaskMutations& compacted) {
    // Decoded into a local value, so a missing key or a bad element throws before the caller's
    // object is touched.
    CompactedQueuedTaskMutations decoded;
    decoded.entries = json.at("entries").get<std::vector<QueuedTaskOutboxEntry>>();
    decoded.supersededLocalOperationIds =
        requiredMember<std::vector<LocalOperationId>>(json, "supersededLocalOperationIds");
    compacted = std::move(decoded);
}

namespace OutboxLogic {

QueuedTaskOutboxEntry createTaskOutboxEntry(TaskMutation mutation) {
    return QueuedTaskOutboxEntry{std::move(mutation)};
}

InFlightTaskOutboxEntry markOutboxEntryInFlight(QueuedTaskOutboxEntry entry) {
    // The state lives in the type alone, so the mutation moves across with its local operation id
    // unchanged.
    return InFlightTaskOutboxEntry{std::move(entry.mutation)};
}

QueuedTaskOutboxEntry retryInFlightOutboxEntry(InFlightTaskOutboxEntry entry) {
    return QueuedTaskOutboxEntry{std::move(entry.mutation)};
}

CompactedQueuedTaskMutations compactQueuedTaskMutations(
    std::vector<QueuedTaskOutboxEntry> entries) {
    CompactedQueuedTaskMutations result;
    std::vector<bool> kept(entries.size(), true);
    // For each target, the positions of its kept entries in ascending order.
    std::unordered_map<CompactionTarget, std::vector<std::size_t>, CompactionTargetHash> live;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto target = compactionTarget(entries[i].mutation);
        if (!target) {
            continue;
        }
        std::vector<std::size_t>& positions = live[std::move(*target)];
        std::vector<std::size_t> stillLive;
        // Take schedule updates whose recurrence is schedule, absent, absent, schedule at
        // positions 0 to 3. Position 1 keeps 0; position 2 keeps 0 and drops 1; position 3 drops 0
        // and keeps 2. Entries 2 and 3 remain, and the superseded operations are those of 1, then
        // 0.
        for (const std::size_t p : positions) {
            if (earlierStays(entries[p].mutation.command, entries[i].mutation.command)) {
                stillLive.push_back(p);
            } else {
                kept[p] = false;
                // A dropped position leaves the live list for good, so its operation is reported
                // only once.
                result.supersededLocalOperationIds.push_back(entries[p].mutation.localOperationId);
            }
        }
        stillLive.push_back(i);
        positions = std::move(stillLive);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (kept[i]) {
            result.entries.push_back(std::move(entries[i]));
        }
    }
    return result;
}

}  // namespace OutboxLogic
}  // namespace quorla::sync
