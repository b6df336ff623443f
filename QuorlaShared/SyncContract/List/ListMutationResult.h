// The server's answer to one pushed list mutation, and how it settles the in-flight entry it
// answers.
#pragma once

#include <array>
#include <expected>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/RawValue.h"
#include "SyncContract/List/ListMutationRejectionReason.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/MutationAppliedEffect.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

enum class ListMutationResultKind { applied, rejected };
enum class ListOutboxResolutionKind { acknowledged, permanentlyRejected };

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::ListMutationResultKind> {
    using enum quorla::sync::ListMutationResultKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::ListMutationResultKind>>({
            {applied, "APPLIED"},
            {rejected, "REJECTED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::sync::ListOutboxResolutionKind> {
    using enum quorla::sync::ListOutboxResolutionKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::ListOutboxResolutionKind>>({
            {acknowledged, "ACKNOWLEDGED"},
            {permanentlyRejected, "PERMANENTLY_REJECTED"},
        });
};

namespace quorla::sync {

// What the server did with one list mutation: applied it with an effect, or refused it.
struct ListMutationResult {
    struct Applied {
        LocalOperationId localOperationId;
        MutationAppliedEffect effect;

        bool operator==(const Applied&) const = default;
    };
    struct Rejected {
        LocalOperationId localOperationId;
        ListMutationRejectionReason reason = ListMutationRejectionReason::unknown;

        bool operator==(const Rejected&) const = default;
    };

    std::variant<Applied, Rejected> value;

    // The local operation the result answers, whichever the case.
    [[nodiscard]] const LocalOperationId& localOperationId() const;

    bool operator==(const ListMutationResult&) const = default;
};

// The outcome of settling one in-flight list entry: acknowledged with the server's effect, or
// refused for good.
struct ListOutboxResolution {
    struct Acknowledged {
        LocalOperationId localOperationId;
        MutationAppliedEffect effect;

        bool operator==(const Acknowledged&) const = default;
    };
    struct PermanentlyRejected {
        LocalOperationId localOperationId;
        ListMutationRejectionReason reason = ListMutationRejectionReason::unknown;

        bool operator==(const PermanentlyRejected&) const = default;
    };

    std::variant<Acknowledged, PermanentlyRejected> value;

    // The local operation the resolution settles, whichever the case.
    [[nodiscard]] const LocalOperationId& localOperationId() const;

    bool operator==(const ListOutboxResolution&) const = default;
};

// One object: "localOperationId", "kind", then "effect" or "reason". Reading takes the identifier,
// then the kind, then only that kind's payload key, all required; other keys are ignored and an
// unknown kind fails with the raw-value error. The resolution's kinds are "ACKNOWLEDGED" and
// "PERMANENTLY_REJECTED".
void to_json(nlohmann::ordered_json& json, const ListMutationResult& result);
void from_json(const nlohmann::ordered_json& json, ListMutationResult& result);
void to_json(nlohmann::ordered_json& json, const ListOutboxResolution& resolution);
void from_json(const nlohmann::ordered_json& json, ListOutboxResolution& resolution);

namespace ListMutationResultLogic {

// Settles an in-flight entry with the result that answers it; never throws, never changes the
// entry. "MUTATION_RESULT_OPERATION_MISMATCH" when the result answers another operation (checked
// first); any rejection is permanent; an applied effect must fit the entry's command, else
// "MUTATION_RESULT_EFFECT_MISMATCH".
[[nodiscard]] std::expected<ListOutboxResolution, domain::DomainError> settleListOutboxEntry(
    const InFlightListOutboxEntry& entry, const ListMutationResult& result);

}  // namespace ListMutationResultLogic
}  // namespace quorla::sync
