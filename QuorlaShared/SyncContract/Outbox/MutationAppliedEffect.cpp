/*
 * Decides whether the effect reported for an applied mutation fits the command that was sent, and
 * converts effects to and from JSON. Each matches overload checks two things: that the command is
 * of the type the effect belongs to, and that the effect's own fields are well formed. Reading
 * JSON does not compare an effect with a command, so a decoded effect still has to go through
 * matches before it is relied on. The unknown effect carries no data and fits every command.
 */
#include "SyncContract/Outbox/MutationAppliedEffect.h"

#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

// Revisions start at 1, so 0 and negative numbers are refused, as is anything above the maximum;
// both bounds are themselves allowed.
bool effectRevisionIsWellFormed(std::int64_t revision) {
    return revision >= 1 && revision <= kMaximumPlacementRevision;
}

bool effectPlacementIsWellFormed(const AcknowledgedTaskPlacement& placement) {
    return !placement.taskId.value.empty() && !placement.listId.value.empty() &&
           !placement.orderKey.value.empty() &&
           effectRevisionIsWellFormed(placement.placementRevision);
}

// True when every task id is non-empty and none occurs twice.
template <class Items, class TaskIdOf>
bool effectTaskIdsAreDistinct(const Items& items, TaskIdOf taskIdOf) {
    std::unordered_set<std::string> seen;
    for (const auto& item : items) {
        // The callable may return an id by value: binding the reference directly to a member of
        // that temporary keeps the temporary alive for the rest of the iteration. Passing the
        // result through another function first would lose that.
        const std::string& taskId = taskIdOf(item).value;
        // insert reports false in second when the id is already present, so the ids a, b, a fail
        // at the third item.
        if (taskId.empty() || !seen.insert(taskId).second) {
            return false;
        }
    }
    return true;
}

// Looks at the command's type and the effect's own fields; the list and key in the effect are not
// compared with those in the command.
bool effectFitsTaskCommand(const MutationAppliedEffect::TaskMoved& moved,
                           const TaskMutationCommand& command) {
    return std::holds_alternative<MoveTaskCommand>(command.value) && !moved.listId.value.empty() &&
           !moved.orderKey.value.empty() && effectRevisionIsWellFormed(moved.placementRevision);
}

bool effectFitsListCommand(const MutationAppliedEffect::ListMoved& moved,
                           const ListMutationCommand& command) {
    return std::holds_alternative<MoveListCommand>(command.value) &&
           !moved.orderKey.value.empty() && effectRevisionIsWellFormed(moved.placementRevision);
}

bool effectFitsListCommand(const MutationAppliedEffect::TasksMoved& moved,
                           const ListMutationCommand& command) {
    if (!std::holds_alternative<DeleteListAndMoveTasksCommand>(command.value)) {
        return false;
    }
    // Every placement must be well formed, so one bad entry refuses the whole effect. An empty
    // placement list passes both this loop and the distinctness check.
    for (const AcknowledgedTaskPlacement& placement : moved.placements) {
        if (!effectPlacementIsWellFormed(placement)) {
            return false;
        }
    }
    return effectTaskIdsAreDistinct(
        moved.placements,
        [](const AcknowledgedTaskPlacement& placement) { return placement.taskId; });
}

// An empty id list fits as well; an empty or repeated id does not.
bool effectFitsListCommand(const MutationAppliedEffect::TasksDeleted& deleted,
                           const ListMutationCommand& command) {
    return std::holds_alternative<ListMutationCommand::DeleteListWithTasks>(command.value) &&
           effectTaskIdsAreDistinct(deleted.taskIds,
                                    [](const domain::TaskId& taskId) { return taskId; });
}

}  // namespace

// Uses the variant's index to pick from the enum's cases. The assertion compares only the counts,
// so alternatives and kinds must be reordered together: swapping two on one side would still
// compile but report the wrong kind.
MutationAppliedEffectKind MutationAppliedEffect::kind() const {
    // The variant lists the cases in the kinds' declaration order.
    static_assert(std::variant_size_v<decltype(value)> ==
                  domain::allCases<MutationAppliedEffectKind>().size());
    return domain::allCases<MutationAppliedEffectKind>()[value.index()];
}

bool MutationAppliedEffect::matches(const TaskMutationCommand& command) const {
    if (const auto* moved = std::get_if<TaskMoved>(&value)) {
        return effectFitsTaskCommand(*moved, command);
    }
    // A task move has to report where the task landed, so an empty effect fits every task command
    // except a move.
    if (std::holds_alternative<None>(value)) {
        return !std::holds_alternative<MoveTaskCommand>(command.value);
    }
    // What remains are the list effects, which never fit a task command, and the unknown effect,
    // which always does.
    return std::holds_alternative<Unknown>(value);
}

bool MutationAppliedEffect::matches(const ListMutationCommand& command) const {
    return std::visit(
        [&command](const auto& effect) {
            using Effect = std::decay_t<decltype(effect)>;
            // The branches are chosen at compile time by effect type. A new alternative falls into
            // the last branch and needs its own effectFitsListCommand overload to compile.
            if constexpr (std::is_same_v<Effect, Unknown>) {
                return true;
            } else if constexpr (std::is_same_v<Effect, None>) {
                // Creating and renaming have nothing further to report. Any other list command,
                // such as a move, is refused with this effect.
                return std::holds_alternative<CreateListCommand>(command.value) ||
                       std::holds_alternative<RenameListCommand>(command.value);
            } else if constexpr (std::is_same_v<Effect, TaskMoved>) {
                return false;
            } else {
                return effectFitsListCommand(effect, command);
            }
        },
        value);
}

void to_json(ordered_json& json, const MutationAppliedEffect& effect) {
    // The kind goes in first and so leads the object; none and unknown match no branch below and
    // are written with the kind alone.
    json = ordered_json{{"kind", domain::toRawValue(effect.kind())}};
    if (const auto* moved = std::get_if<MutationAppliedEffect::TaskMoved>(&effect.value)) {
        json["listId"] = moved->listId;
        json["orderKey"] = moved->orderKey;
        json["placementRevision"] = moved->placementRevision;
    } else if (const auto* tasksMoved =
                   std::get_if<MutationAppliedEffect::TasksMoved>(&effect.value)) {
        json["placements"] = tasksMoved->placements;
    } else if (const auto* deleted =
                   std::get_if<MutationAppliedEffect::TasksDeleted>(&effect.value)) {
        json["taskIds"] = deleted->taskIds;
    } else if (const auto* listMoved =
                   std::get_if<MutationAppliedEffect::ListMoved>(&effect.value)) {
        json["orderKey"] = listMoved->orderKey;
        json["placementRevision"] = listMoved->placementRevision;
    }
}

void from_json(const ordered_json& json, MutationAppliedEffect& effect) {
    const ordered_json& kindMember = json.at("kind");
    const auto kind =
        domain::fromRawValue<MutationAppliedEffectKind>(kindMember.get<std::string>());
    // An unrecognised kind string is reported as corrupt data and is not turned into the unknown
    // effect, which is read only from its own code. The switch below dereferences the optional and
    // relies on this check.
    if (!kind) {
        domain::throwDataCorrupted(nlohmann::json(kindMember), "Unknown applied effect");
    }
    switch (*kind) {
        case MutationAppliedEffectKind::taskMoved: {
            // Separate statements fix the reading order, so when several members are missing the
            // error names the list id first, then the order key, then the revision.
            auto listId = json.at("listId").get<domain::ListId>();
            auto orderKey = json.at("orderKey").get<domain::OrderKey>();
            effect = MutationAppliedEffect{
                MutationAppliedEffect::TaskMoved{std::move(listId), std::move(orderKey),
                                                 domain::requireInt64(json, "placementRevision")}};
            return;
        }
        case MutationAppliedEffectKind::tasksMoved:
            effect = MutationAppliedEffect{MutationAppliedEffect::TasksMoved{
                json.at("placements").get<std::vector<AcknowledgedTaskPlacement>>()}};
            return;
        case MutationAppliedEffectKind::tasksDeleted:
            effect = MutationAppliedEffect{MutationAppliedEffect::TasksDeleted{
                json.at("taskIds").get<std::vector<domain::TaskId>>()}};
            return;
        // Has no list id to read, unlike a task move: the effect holds just the new key and
        // revision.
        case MutationAppliedEffectKind::listMoved: {
            auto orderKey = json.at("orderKey").get<domain::OrderKey>();
            effect = MutationAppliedEffect{MutationAppliedEffect::ListMoved{
                std::move(orderKey), domain::requireInt64(json, "placementRevision")}};
            return;
        }
        // The last two kinds carry no payload, so any other keys in the object are ignored.
        case MutationAppliedEffectKind::unknown:
            effect = MutationAppliedEffect{MutationAppliedEffect::Unknown{}};
            return;
        case MutationAppliedEffectKind::none:
            effect = MutationAppliedEffect{MutationAppliedEffect::None{}};
            return;
    }
}

}  // namespace quorla::sync
