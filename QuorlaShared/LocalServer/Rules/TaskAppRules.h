// The rule behind each method of the task service that this server serves.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace quorla::local_server {

// The encoded response, or the status the call ends with. A rule may throw
// persistence::SqlDatabaseError (the call then ends as internal, having changed nothing).
using RuleResult = std::expected<std::string, RpcStatus>;

struct TaskAppRule {
    // False only for LaunchApp, which a client asks before anyone signs in.
    bool needsAccount = true;
    std::function<RuleResult(const RuleCall&, std::string_view request)> run;
};

// The rule of `method` ("BootstrapAccount"); none for a method this server does not serve yet.
[[nodiscard]] std::optional<TaskAppRule> taskAppRule(std::string_view method);

}  // namespace quorla::local_server
