// What the launch probe reads from the server's answer.
#pragma once

#include <expected>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "RPCContract/ErrorDetails.h"

namespace taskapp::v1 {
class LaunchAppResponse;
}

namespace quorla::rpc_contract {

// The server serves this client version.
struct LaunchSupported {
    bool operator==(const LaunchSupported&) const = default;
};

using LaunchAppOutcome = std::variant<LaunchSupported, ClientUpdateRequirement>;

// `supported`, or `update_required` with its version and store link as sent. "INVALID_RESPONSE"
// when no outcome is set, when the version is empty, longer than 64 UTF-16 units or not a
// Semantic Versioning 2.0.0 version, or when the store link is not an absolute URL whose scheme
// is "https" in any letter case with a non-empty host.
[[nodiscard]] std::expected<LaunchAppOutcome, domain::DomainError> readLaunchAppResponse(
    const taskapp::v1::LaunchAppResponse& response);

}  // namespace quorla::rpc_contract
