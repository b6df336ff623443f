// How one member-profile update attempt ended.
#pragma once

#include <cstddef>
#include <functional>
#include <variant>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateRejection.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingClientFailure.h"
#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

// Exactly one outcome at a time. Callers test for the alternative they need, as
// shouldRetainAttempt and feedback do, and only Rejected and Failed carry a detail.
struct WorkspaceProfileUpdateResult {
    // The server applied the update.
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };
    // The server answered and refused; the reason decides whether the attempt is kept for a retry.
    struct Rejected {
        WorkspaceProfileUpdateRejection reason;

        bool operator==(const Rejected&) const = default;
    };
    // The call failed or brought no usable answer.
    struct Failed {
        // Decides both the notice shown and whether the attempt is kept; configuration is the one
        // failure that drops it.
        WorkspaceSharingClientFailure failure;

        bool operator==(const Failed&) const = default;
    };
    // Not run: the caller was busy with another operation.
    struct Busy {
        bool operator==(const Busy&) const = default;
    };
    // The answer of an operation that a newer one of the caller superseded.
    struct Stale {
        bool operator==(const Stale&) const = default;
    };

    // Succeeded is the first alternative, so a default-constructed result counts as a success; set
    // the value explicitly before passing a result on.
    std::variant<Succeeded, Rejected, Failed, Busy, Stale> value;

    // Compares which alternative is held before its contents, so Busy and Stale differ although
    // both are empty.
    bool operator==(const WorkspaceProfileUpdateResult&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult::Succeeded> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult::Succeeded&) const noexcept {
        // All values of an empty type are equal, so one constant meets the rule that equal values
        // hash alike.
        return 0;
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult::Rejected> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult::Rejected& result) const noexcept {
        // The reason is the only field that equality compares.
        return quorla::domain::hashField(result.reason);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult::Failed> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult::Failed& result) const noexcept {
        return quorla::domain::hashField(result.failure);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult::Busy> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult::Busy&) const noexcept {
        return 0;
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult::Stale> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult::Stale&) const noexcept {
        return 0;
    }
};

// Hashes the variant as a whole. It follows the specialisations for the alternatives because those
// must be declared before a variant hash can use them. Succeeded, Busy and Stale each hash to 0 on
// their own, so equality is what reliably tells them apart.
template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateResult> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateResult& result) const noexcept {
        return quorla::domain::hashField(result.value);
    }
};
