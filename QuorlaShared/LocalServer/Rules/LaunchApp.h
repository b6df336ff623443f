// LaunchApp: whether the server still serves the calling client.
#pragma once

#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// `supported`, or `update_required` with the settings' minimum version and store address when the
// client's version is below it. Needs no account.
[[nodiscard]] taskapp::v1::LaunchAppResponse launchApp(
    const RuleCall& call, const taskapp::v1::LaunchAppRequest& request);

}  // namespace quorla::local_server
