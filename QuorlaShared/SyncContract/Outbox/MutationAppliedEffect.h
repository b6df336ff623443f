// What the server reports that an applied mutation did to placements or deletions, and which
// reports are acceptable answers to which task and list commands.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/List/OrderKey.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Placement/Placement.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::sync {

// The highest placement revision an effect may carry: the largest integer every peer reads
// exactly.
inline constexpr std::int64_t kMaximumPlacementRevision = 9007199254740991;

enum class MutationAppliedEffectKind {
    taskMoved,
    tasksMoved,
    tasksDeleted,
    listMoved,
    unknown,
    none
};

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::MutationAppliedEffectKind> {
    using enum quorla::sync::MutationAppliedEffectKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::MutationAppliedEffectKind>>({
            {taskMoved, "TASK_MOVED"},
            {tasksMoved, "TASKS_MOVED"},
            {tasksDeleted, "TASKS_DELETED"},
            {listMoved, "LIST_MOVED"},
            {unknown, "UNKNOWN"},
            {none, "NONE"},
        });
};

namespace quorla::sync {

// A task move: the task's new place.
struct TaskMovedEffect {
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const TaskMovedEffect&) const = default;
};

// A list deleted with its tasks moved: the new place of each moved task.
struct TasksMovedEffect {
    std::vector<AcknowledgedTaskPlacement> placements;

    bool operator==(const TasksMovedEffect&) const = default;
};

// A list deleted with its tasks: the deleted tasks.
struct TasksDeletedEffect {
    std::vector<domain::TaskId> taskIds;

    bool operator==(const TasksDeletedEffect&) const = default;
};

// A list move: the list's new place.
struct ListMovedEffect {
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const ListMovedEffect&) const = default;
};

// An effect of a kind the server did not name; it answers every command.
struct UnknownEffect {
    bool operator==(const UnknownEffect&) const = default;
};

// No placement or deletion effect.
struct NoneEffect {
    bool operator==(const NoneEffect&) const = default;
};

// The effect of one applied mutation: one of six cases, in the order of its kinds.
struct MutationAppliedEffect {
    using TaskMoved = TaskMovedEffect;
    using TasksMoved = TasksMovedEffect;
    using TasksDeleted = TasksDeletedEffect;
    using ListMoved = ListMovedEffect;
    using Unknown = UnknownEffect;
    using None = NoneEffect;

    std::variant<TaskMoved, TasksMoved, TasksDeleted, ListMoved, Unknown, None> value;

    // The kind of the case, whatever its values.
    [[nodiscard]] MutationAppliedEffectKind kind() const;

    // Whether the effect is an acceptable answer to the command: a move of a task only by a
    // well-formed task move (non-empty list and key, revision 1 to 2^53 - 1, the list not compared
    // with the command's), every other task command only by none; unknown answers every command.
    [[nodiscard]] bool matches(const TaskMutationCommand& command) const;
    // The same for a list command: a move by a well-formed list move, deleting and moving the tasks
    // by well-formed placements with no task twice, deleting with the tasks by non-empty task ids
    // with none twice (empty arrays fit), create and rename by none; unknown answers every one.
    [[nodiscard]] bool matches(const ListMutationCommand& command) const;

    bool operator==(const MutationAppliedEffect&) const = default;
};

// One object: "kind" first, then the case's keys in field order ("placements" and "taskIds" as
// arrays), all required; other keys are ignored. Reading checks types only; any other kind fails
// with a data-corrupted error at "kind" ending in "Unknown applied effect".
void to_json(nlohmann::ordered_json& json, const MutationAppliedEffect& effect);
void from_json(const nlohmann::ordered_json& json, MutationAppliedEffect& effect);

}  // namespace quorla::sync
