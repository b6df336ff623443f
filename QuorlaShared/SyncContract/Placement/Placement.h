// Where a task or list stands (its list and order key) with the server's revision of that place,
// the confirmed forms the local store keeps, and the pending mutations that may still move it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::sync {

// A task's place; of two places of one task, the higher revision is the newer.
struct TaskPlacement {
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const TaskPlacement&) const = default;
};

// The place of one task as the server reports it in an applied effect.
struct AcknowledgedTaskPlacement {
    domain::TaskId taskId;
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    // The place without the task.
    [[nodiscard]] TaskPlacement placement() const;

    bool operator==(const AcknowledgedTaskPlacement&) const = default;
};

// A list's place among the lists of its workspace.
struct ListPlacement {
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const ListPlacement&) const = default;
};

// A task place the server acknowledged for one of this client's mutations. `mutationSequence` is
// the outbox sequence of that mutation: pending mutations with a higher one are not in it yet.
struct ConfirmedTaskPlacement {
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;
    std::int64_t mutationSequence = 0;

    // The place without the sequence.
    [[nodiscard]] TaskPlacement placement() const;

    bool operator==(const ConfirmedTaskPlacement&) const = default;
};

// A list place the server acknowledged for one of this client's mutations (see the task form).
struct ConfirmedListPlacement {
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;
    std::int64_t mutationSequence = 0;

    // The place without the sequence.
    [[nodiscard]] ListPlacement placement() const;

    bool operator==(const ConfirmedListPlacement&) const = default;
};

// A pending list outbox entry with its outbox sequence.
struct SequencedListOutboxEntry {
    std::int64_t sequence = 0;
    PendingOutboxEntry<ListMutation> entry;
};

// One pending mutation, of a task or of a list, that can change where a task is shown.
struct PendingTaskPlacementMutation {
    struct Task {
        std::int64_t sequence = 0;
        PendingOutboxEntry<TaskMutation> entry;
    };
    struct List {
        std::int64_t sequence = 0;
        PendingOutboxEntry<ListMutation> entry;
    };

    std::variant<Task, List> value;

    // The outbox sequence of either case.
    [[nodiscard]] std::int64_t sequence() const;
};

// Picks the newer of a current place and an optional candidate; none of these fails.
namespace PlacementLogic {

// The candidate when its revision is at least the current one's (it wins ties), else the current.
[[nodiscard]] TaskPlacement selectLatestTaskPlacement(
    const TaskPlacement& current, const std::optional<TaskPlacement>& candidate);
[[nodiscard]] ListPlacement selectLatestListPlacement(
    const ListPlacement& current, const std::optional<ListPlacement>& candidate);

// The place and revision of the winner as above, with the larger of the two mutation sequences
// whichever place won.
[[nodiscard]] ConfirmedTaskPlacement selectLatestTaskPlacement(
    const ConfirmedTaskPlacement& current, const std::optional<ConfirmedTaskPlacement>& candidate);
[[nodiscard]] ConfirmedListPlacement selectLatestListPlacement(
    const ConfirmedListPlacement& current, const std::optional<ConfirmedListPlacement>& candidate);

}  // namespace PlacementLogic

// Ordered objects with the fields' keys in field order, all required; revisions and sequences are
// whole numbers. Reading checks types only, never values. The sequenced entry is {"sequence",
// "entry"} with the entry in its pending outbox form.
void to_json(nlohmann::ordered_json& json, const TaskPlacement& placement);
void from_json(const nlohmann::ordered_json& json, TaskPlacement& placement);
void to_json(nlohmann::ordered_json& json, const AcknowledgedTaskPlacement& placement);
void from_json(const nlohmann::ordered_json& json, AcknowledgedTaskPlacement& placement);
void to_json(nlohmann::ordered_json& json, const ListPlacement& placement);
void from_json(const nlohmann::ordered_json& json, ListPlacement& placement);
void to_json(nlohmann::ordered_json& json, const ConfirmedTaskPlacement& placement);
void from_json(const nlohmann::ordered_json& json, ConfirmedTaskPlacement& placement);
void to_json(nlohmann::ordered_json& json, const ConfirmedListPlacement& placement);
void from_json(const nlohmann::ordered_json& json, ConfirmedListPlacement& placement);
void to_json(nlohmann::ordered_json& json, const SequencedListOutboxEntry& sequenced);
void from_json(const nlohmann::ordered_json& json, SequencedListOutboxEntry& sequenced);

}  // namespace quorla::sync
