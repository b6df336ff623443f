/*
 * Converts TaskMutationResult and OutboxResolution to and from JSON through one writer and one
 * reader template, and fetches the operation id out of whichever variant case is held. The public
 * to_json and from_json pairs supply only the case types and the two kind texts, so a pair must
 * pass the same texts in the same order for written values to read back. The writer picks its
 * branch from the members a case has, the reader from the text under "kind".
 */
#include "SyncContract/Task/TaskMutationResult.h"

#include <string>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

// Results and resolutions share one form: an applied-like case with "effect" and a
// rejected-like case with "reason", told apart by their kind texts.
template <class Outcome>
void writeMutationOutcome(ordered_json& json, const Outcome& outcome, const char* appliedKind,
                          const char* rejectedKind) {
    // Assigning a new object drops whatever `json` held before. ordered_json keeps insertion
    // order, so the order of these statements is the order of the keys in the text.
    json = ordered_json{{"localOperationId", outcome.localOperationId()}};
    std::visit(
        [&](const auto& value) {
            // Decided at compile time for each alternative: a case with a member named `effect`
            // goes here, and one without it must have `reason` or the template does not compile.
            if constexpr (requires { value.effect; }) {
                json["kind"] = appliedKind;
                json["effect"] = value.effect;
            } else {
                json["kind"] = rejectedKind;
                json["reason"] = value.reason;
            }
        },
        outcome.value);
}

template <class Outcome, class AppliedCase, class RejectedCase>
Outcome readMutationOutcome(const ordered_json& json, const char* appliedKind,
                            const char* rejectedKind) {
    auto localOperationId = json.at("localOperationId").get<LocalOperationId>();
    // Kept as a reference so the error below can be given the member itself. A missing "kind"
    // throws here, and one that is not a string throws in the next statement, before any
    // comparison.
    const ordered_json& kindMember = json.at("kind");
    const auto kind = kindMember.get<std::string>();
    if (kind == appliedKind) {
        // The case is built by position, so its struct must declare the id first and the payload
        // second.
        return Outcome{AppliedCase{std::move(localOperationId),
                                   json.at("effect").get<MutationAppliedEffect>()}};
    }
    if (kind == rejectedKind) {
        return Outcome{RejectedCase{std::move(localOperationId),
                                    json.at("reason").get<MutationRejectionReason>()}};
    }
    // Has to leave by throwing, since there is no Outcome to return for an unmatched kind.
    domain::throwDataCorrupted(nlohmann::json(kindMember), "Unknown mutation result");
}

}  // namespace

const LocalOperationId& TaskMutationResult::localOperationId() const {
    // The spelled-out return type matters: with a deduced one the lambda would return a copy, and
    // this method would hand out a reference to a temporary. The reference given lasts only as
    // long as this object and its current case.
    return std::visit(
        [](const auto& outcome) -> const LocalOperationId& { return outcome.localOperationId; },
        value);
}

const LocalOperationId& OutboxResolution::localOperationId() const {
    return std::visit(
        [](const auto& outcome) -> const LocalOperationId& { return outcome.localOperationId; },
        value);
}

void to_json(ordered_json& json, const TaskMutationResult& result) {
    writeMutationOutcome(json, result, "APPLIED", "REJECTED");
}

void from_json(const ordered_json& json, TaskMutationResult& result) {
    // The assignment happens after the read has succeeded, so a throw leaves `result` as it was.
    result = readMutationOutcome<TaskMutationResult, TaskMutationApplied, TaskMutationRejected>(
        json, "APPLIED", "REJECTED");
}

void to_json(ordered_json& json, const OutboxResolution& resolution) {
    writeMutationOutcome(json, resolution, "ACKNOWLEDGED", "PERMANENTLY_REJECTED");
}

void from_json(const ordered_json& json, OutboxResolution& resolution) {
    resolution =
        readMutationOutcome<OutboxResolution, OutboxAcknowledged, OutboxPermanentlyRejected>(
            json, "ACKNOWLEDGED", "PERMANENTLY_REJECTED");
}

}  // namespace quorla::sync
