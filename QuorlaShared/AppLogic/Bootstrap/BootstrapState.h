// The bootstrap state machine's states, events and commands.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "RPCContract/Common/BootstrapLocale.h"

namespace quorla::app_logic {

struct BootstrapState {
    // The last probe ended with `result`; it stays until the next start.
    struct Completed {
        BootstrapResult result;
        bool operator==(const Completed&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };

    std::variant<Completed, Loading> value;

    // "LOADING", or the result's status.
    [[nodiscard]] std::string_view status() const;

    bool operator==(const BootstrapState&) const = default;
};

struct BootstrapEvent {
    // The bootstrap screen starts, or the user retries.
    struct Start {
        rpc_contract::BootstrapLocale locale = rpc_contract::BootstrapLocale::en;
        bool operator==(const Start&) const = default;
    };
    // The probe answered.
    struct Finished {
        BootstrapResult result;
        bool operator==(const Finished&) const = default;
    };

    std::variant<Start, Finished> value;

    bool operator==(const BootstrapEvent&) const = default;
};

struct BootstrapCommand {
    // Run BootstrapProbing::probe with `locale` and send its result as `Finished`.
    struct Bootstrap {
        rpc_contract::BootstrapLocale locale = rpc_contract::BootstrapLocale::en;
        bool operator==(const Bootstrap&) const = default;
    };

    std::variant<Bootstrap> value;

    bool operator==(const BootstrapCommand&) const = default;
};

struct BootstrapTransition {
    BootstrapState state;
    std::vector<BootstrapCommand> commands;

    bool operator==(const BootstrapTransition&) const = default;
};

}  // namespace quorla::app_logic
