/*
 * Converts list mutation results and outbox resolutions to and from JSON, and turns a result into
 * the resolution of the in-flight entry it answers. Both types hold a two-way variant, and both
 * writers go through one helper, so their key layout cannot drift apart. Settling checks the
 * operation id, then handles a rejection, then tests the applied effect against the entry's
 * command. Only a result that passes those steps becomes an acknowledgement; a mismatch comes back
 * as an error value rather than a resolution.
 */
#include "SyncContract/List/ListMutationResult.h"

#include "Domain/Core/Json.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

// Both forms share one shape: the identifier, the kind, then the effect or the reason.
template <class Kind, class Payload>
ordered_json listSettlementJson(const LocalOperationId& localOperationId, Kind kind,
                                const char* payloadKey, const Payload& payload) {
    // An ordered_json object keeps insertion order, so the sequence of these assignments is the
    // key order on the wire.
    auto json = ordered_json::object();
    json["localOperationId"] = localOperationId;
    json["kind"] = domain::toRawValue(kind);
    json[payloadKey] = payload;
    return json;
}

}  // namespace

// Works without a case split because every alternative has a member of this name; a new
// alternative needs one too. The reference points into this object and lasts no longer than it
// does.
const LocalOperationId& ListMutationResult::localOperationId() const {
    return std::visit(
        [](const auto& result) -> const LocalOperationId& { return result.localOperationId; },
        value);
}

const LocalOperationId& ListOutboxResolution::localOperationId() const {
    return std::visit(
        [](const auto& resolution) -> const LocalOperationId& {
            return resolution.localOperationId;
        },
        value);
}

void to_json(ordered_json& json, const ListMutationResult& result) {
    if (const auto* applied = std::get_if<ListMutationResult::Applied>(&result.value)) {
        json = listSettlementJson(applied->localOperationId, ListMutationResultKind::applied,
                                  "effect", applied->effect);
    } else {
        // With two alternatives, not being Applied means being Rejected, so std::get cannot throw
        // here. A third alternative would need its own branch.
        const auto& rejected = std::get<ListMutationResult::Rejected>(result.value);
        json = listSettlementJson(rejected.localOperationId, ListMutationResultKind::rejected,
                                  "reason", rejected.reason);
    }
}

void from_json(const ordered_json& json, ListMutationResult& result) {
    auto localOperationId = json.at("localOperationId").get<LocalOperationId>();
    switch (domain::rawValueFromJson<ListMutationResultKind>(json.at("kind"))) {
        case ListMutationResultKind::applied:
            // The new value is complete before it is assigned, so a missing "effect" throws and
            // leaves the caller's result as it was.
            result = ListMutationResult{ListMutationResult::Applied{
                std::move(localOperationId), json.at("effect").get<MutationAppliedEffect>()}};
            return;
        case ListMutationResultKind::rejected:
            result = ListMutationResult{ListMutationResult::Rejected{
                std::move(localOperationId), json.at("reason").get<ListMutationRejectionReason>()}};
            return;
    }
}

void to_json(ordered_json& json, const ListOutboxResolution& resolution) {
    if (const auto* acknowledged =
            std::get_if<ListOutboxResolution::Acknowledged>(&resolution.value)) {
        json = listSettlementJson(acknowledged->localOperationId,
                                  ListOutboxResolutionKind::acknowledged, "effect",
                                  acknowledged->effect);
    } else {
        const auto& rejected =
            std::get<ListOutboxResolution::PermanentlyRejected>(resolution.value);
        json = listSettlementJson(rejected.localOperationId,
                                  ListOutboxResolutionKind::permanentlyRejected, "reason",
                                  rejected.reason);
    }
}

void from_json(const ordered_json& json, ListOutboxResolution& resolution) {
    auto localOperationId = json.at("localOperationId").get<LocalOperationId>();
    switch (domain::rawValueFromJson<ListOutboxResolutionKind>(json.at("kind"))) {
        case ListOutboxResolutionKind::acknowledged:
            resolution = ListOutboxResolution{ListOutboxResolution::Acknowledged{
                std::move(localOperationId), json.at("effect").get<MutationAppliedEffect>()}};
            return;
        case ListOutboxResolutionKind::permanentlyRejected:
            resolution = ListOutboxResolution{ListOutboxResolution::PermanentlyRejected{
                std::move(localOperationId), json.at("reason").get<ListMutationRejectionReason>()}};
            return;
    }
}

namespace ListMutationResultLogic {

std::expected<ListOutboxResolution, domain::DomainError> settleListOutboxEntry(
    const InFlightListOutboxEntry& entry, const ListMutationResult& result) {
    // The ids must agree before anything else is read: a rejection meant for another operation
    // would otherwise settle this entry for good.
    if (result.localOperationId() != entry.mutation.localOperationId) {
        return std::unexpected(domain::DomainError{kMutationResultOperationMismatch});
    }
    // A rejection carries no effect, so it is settled before the effect check and passes its
    // reason on unchanged.
    if (const auto* rejected = std::get_if<ListMutationResult::Rejected>(&result.value)) {
        return ListOutboxResolution{ListOutboxResolution::PermanentlyRejected{
            rejected->localOperationId, rejected->reason}};
    }
    const auto& applied = std::get<ListMutationResult::Applied>(result.value);
    // An entry that moves a list, answered with the effect kind none, fails here and is not
    // acknowledged; the same entry answered with unknown passes, since that effect matches every
    // command.
    if (!applied.effect.matches(entry.mutation.command)) {
        return std::unexpected(domain::DomainError{kMutationResultEffectMismatch});
    }
    return ListOutboxResolution{
        ListOutboxResolution::Acknowledged{applied.localOperationId, applied.effect}};
}

}  // namespace ListMutationResultLogic
}  // namespace quorla::sync
