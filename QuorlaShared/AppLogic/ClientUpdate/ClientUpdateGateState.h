// The client-update gate's states and the commands its transitions ask for.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"

namespace quorla::app_logic {

struct ClientUpdateGateState {
    // This client must be updated; the update screen offers the policy's store page.
    struct Blocked {
        ClientUpdatePolicy policy;
        bool operator==(const Blocked&) const = default;
    };
    // An online re-check failed with `reason`, or the stored record could not be removed after a
    // successful one ("STORAGE").
    struct RecoveryFailed {
        std::string reason;
        bool operator==(const RecoveryFailed&) const = default;
    };
    // Until the stored policy has been read.
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    // An online re-check, or the removal of the stored record after it, is running.
    struct Recovering {
        bool operator==(const Recovering&) const = default;
    };
    struct Ready {
        bool operator==(const Ready&) const = default;
    };

    std::variant<Blocked, RecoveryFailed, Checking, Recovering, Ready> value{Checking{}};

    // "BLOCKED", "RECOVERY_FAILED", "CHECKING", "RECOVERING" or "READY".
    [[nodiscard]] std::string_view status() const;
    [[nodiscard]] bool isBlocked() const;
    // Recovering or recovery failed.
    [[nodiscard]] bool isRecovery() const;

    bool operator==(const ClientUpdateGateState&) const = default;
};

struct ClientUpdateGateCommand {
    // Store the policy.
    struct Persist {
        ClientUpdatePolicy policy;
        bool operator==(const Persist&) const = default;
    };
    // Remove the stored record.
    struct Clear {
        bool operator==(const Clear&) const = default;
    };

    std::variant<Persist, Clear> value;

    bool operator==(const ClientUpdateGateCommand&) const = default;
};

struct ClientUpdateGateTransition {
    ClientUpdateGateState state;
    std::vector<ClientUpdateGateCommand> commands;

    bool operator==(const ClientUpdateGateTransition&) const = default;
};

}  // namespace quorla::app_logic
