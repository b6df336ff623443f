// What the server's launch check says about this client.
#pragma once

#include <string>
#include <variant>

#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"

namespace quorla::app_logic {

struct LaunchAppResult {
    // The server serves this version no more.
    struct UpdateRequired {
        ClientUpdatePolicy policy;
        bool operator==(const UpdateRequired&) const = default;
    };
    // The check failed with `reason`: "OFFLINE", "SERVICE_UNAVAILABLE", "AUTHENTICATION_REJECTED",
    // "INVALID_REQUEST" or "INVALID_RESPONSE".
    struct Failed {
        std::string reason;
        bool operator==(const Failed&) const = default;
    };
    struct Supported {
        bool operator==(const Supported&) const = default;
    };

    std::variant<UpdateRequired, Failed, Supported> value;

    [[nodiscard]] static LaunchAppResult updateRequired(ClientUpdatePolicy policy);
    [[nodiscard]] static LaunchAppResult failed(std::string reason);
    [[nodiscard]] static LaunchAppResult supported();

    bool operator==(const LaunchAppResult&) const = default;
};

}  // namespace quorla::app_logic
