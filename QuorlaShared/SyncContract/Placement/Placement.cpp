/*
 * Reduces richer placement records to plain places, picks the later of two places, and codes the
 * placement types as JSON. Selection goes by placement revision, with ties going to the candidate.
 * Confirmed places also carry a mutation sequence, which is chosen separately and may come from
 * the side that lost on revision. The JSON readers build a complete value before assigning it, so
 * a read that throws leaves the target as it was.
 */
#include "SyncContract/Placement/Placement.h"

#include <algorithm>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {

using nlohmann::ordered_json;

TaskPlacement AcknowledgedTaskPlacement::placement() const {
    return TaskPlacement{listId, orderKey, placementRevision};
}

// Leaves the mutation sequence behind: the result tells where the task is, but no longer which
// pending mutations that place already holds.
TaskPlacement ConfirmedTaskPlacement::placement() const {
    return TaskPlacement{listId, orderKey, placementRevision};
}

ListPlacement ConfirmedListPlacement::placement() const {
    return ListPlacement{orderKey, placementRevision};
}

std::int64_t PendingTaskPlacementMutation::sequence() const {
    // Each alternative of the variant needs a sequence member of the same type; adding one without
    // it fails to compile.
    return std::visit([](const auto& pending) { return pending.sequence; }, value);
}

namespace PlacementLogic {

TaskPlacement selectLatestTaskPlacement(const TaskPlacement& current,
                                        const std::optional<TaskPlacement>& candidate) {
    // With the current place at revision 5, a candidate at 5 or 6 replaces it whole and one at 4
    // is ignored. List and key are taken together, never mixed from both sides.
    if (candidate && candidate->placementRevision >= current.placementRevision) {
        return *candidate;
    }
    return current;
}

ListPlacement selectLatestListPlacement(const ListPlacement& current,
                                        const std::optional<ListPlacement>& candidate) {
    // The same tie rule as for tasks: at an equal revision the candidate's order key wins.
    if (candidate && candidate->placementRevision >= current.placementRevision) {
        return *candidate;
    }
    return current;
}

ConfirmedTaskPlacement selectLatestTaskPlacement(
    const ConfirmedTaskPlacement& current, const std::optional<ConfirmedTaskPlacement>& candidate) {
    if (!candidate) {
        return current;
    }
    // Refers to one of the two arguments without copying it; both outlive the return statement
    // below.
    const ConfirmedTaskPlacement& winner =
        candidate->placementRevision >= current.placementRevision ? *candidate : current;
    // Place and sequence are settled independently. A current place at revision 7, sequence 3 and
    // a candidate at revision 6, sequence 5 give the current list and key with revision 7 and
    // sequence 5. Were the sequence to fall, entriesAfterSequence would return mutations again
    // that a confirmed place already holds.
    return ConfirmedTaskPlacement{
        .listId = winner.listId,
        .orderKey = winner.orderKey,
        .placementRevision = winner.placementRevision,
        .mutationSequence = std::max(current.mutationSequence, candidate->mutationSequence),
    };
}

ConfirmedListPlacement selectLatestListPlacement(
    const ConfirmedListPlacement& current, const std::optional<ConfirmedListPlacement>& candidate) {
    if (!candidate) {
        return current;
    }
    const ConfirmedListPlacement& winner =
        candidate->placementRevision >= current.placementRevision ? *candidate : current;
    // A tie on revision shows both rules: current at revision 4, sequence 9 and candidate at
    // revision 4, sequence 8 give the candidate's order key with sequence 9.
    return ConfirmedListPlacement{
        .orderKey = winner.orderKey,
        .placementRevision = winner.placementRevision,
        .mutationSequence = std::max(current.mutationSequence, candidate->mutationSequence),
    };
}

}  // namespace PlacementLogic

void to_json(ordered_json& json, const TaskPlacement& placement) {
    // A braced list of pairs that each start with a string becomes an object, and ordered_json
    // keeps the keys in the order written here.
    json = ordered_json{{"listId", placement.listId},
                        {"orderKey", placement.orderKey},
                        {"placementRevision", placement.placementRevision}};
}

void from_json(const ordered_json& json, TaskPlacement& placement) {
    // Braced initializers run left to right, so when several keys are missing the first in field
    // order is the one that fails.
    placement = TaskPlacement{json.at("listId").get<domain::ListId>(),
                              json.at("orderKey").get<domain::OrderKey>(),
                              domain::requireInt64(json, "placementRevision")};
}

void to_json(ordered_json& json, const AcknowledgedTaskPlacement& placement) {
    json = ordered_json{{"taskId", placement.taskId},
                        {"listId", placement.listId},
                        {"orderKey", placement.orderKey},
                        {"placementRevision", placement.placementRevision}};
}

void from_json(const ordered_json& json, AcknowledgedTaskPlacement& placement) {
    placement = AcknowledgedTaskPlacement{
        .taskId = json.at("taskId").get<domain::TaskId>(),
        .listId = json.at("listId").get<domain::ListId>(),
        .orderKey = json.at("orderKey").get<domain::OrderKey>(),
        .placementRevision = domain::requireInt64(json, "placementRevision"),
    };
}

void to_json(ordered_json& json, const ListPlacement& placement) {
    json = ordered_json{{"orderKey", placement.orderKey},
                        {"placementRevision", placement.placementRevision}};
}

void from_json(const ordered_json& json, ListPlacement& placement) {
    placement = ListPlacement{json.at("orderKey").get<domain::OrderKey>(),
                              domain::requireInt64(json, "placementRevision")};
}

void to_json(ordered_json& json, const ConfirmedTaskPlacement& placement) {
    json = ordered_json{{"listId", placement.listId},
                        {"orderKey", placement.orderKey},
                        {"placementRevision", placement.placementRevision},
                        {"mutationSequence", placement.mutationSequence}};
}

void from_json(const ordered_json& json, ConfirmedTaskPlacement& placement) {
    placement = ConfirmedTaskPlacement{
        .listId = json.at("listId").get<domain::ListId>(),
        .orderKey = json.at("orderKey").get<domain::OrderKey>(),
        .placementRevision = domain::requireInt64(json, "placementRevision"),
        .mutationSequence = domain::requireInt64(json, "mutationSequence"),
    };
}

void to_json(ordered_json& json, const ConfirmedListPlacement& placement) {
    json = ordered_json{{"orderKey", placement.orderKey},
                        {"placementRevision", placement.placementRevision},
                        {"mutationSequence", placement.mutationSequence}};
}

void from_json(const ordered_json& json, ConfirmedListPlacement& placement) {
    // Filled by position, and the last two values come from the same integer reader: swapping
    // those fields in the struct would still compile but exchange revision and sequence.
    placement = ConfirmedListPlacement{json.at("orderKey").get<domain::OrderKey>(),
                                       domain::requireInt64(json, "placementRevision"),
                                       domain::requireInt64(json, "mutationSequence")};
}

void to_json(ordered_json& json, const SequencedListOutboxEntry& sequenced) {
    // The entry nests in its own form, an object with "mutation" and "state", so the sequence
    // stays outside it.
    json = ordered_json{{"sequence", sequenced.sequence}, {"entry", sequenced.entry}};
}

void from_json(const ordered_json& json, SequencedListOutboxEntry& sequenced) {
    // Read before the entry, so a bad sequence fails without decoding the mutation. The entry is
    // the run-time kind, which accepts either status.
    const std::int64_t sequence = domain::requireInt64(json, "sequence");
    sequenced = SequencedListOutboxEntry{sequence,
                                         json.at("entry").get<PendingOutboxEntry<ListMutation>>()};
}

}  // namespace quorla::sync
