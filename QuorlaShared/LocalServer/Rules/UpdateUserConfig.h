// UpdateUserConfig: the user's whole configuration checked with the client's own readers and kept
// as the document "userConfigs/{uid}".
#pragma once

#include <expected>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// `updated` with the configuration as stored and the store's stamp of the write. A configuration
// the client's reader would refuse or repair is never stored: `rejected` with INVALID_PALETTE,
// INVALID_ACCENT (also for a display without one) or INVALID_COMPLETED_TASK_VISIBILITY, with
// UNKNOWN_WORKSPACE for an override whose identifier is not one (empty, holding "/", repeated) or
// that has no display, each naming the workspace where one is concerned; 3 (invalid argument) for
// a request without a configuration or any other value that would not read back as written (a
// confirmation instant out of range, a task-row layout that is not whole). The paths are not read:
// the configuration is taken whole, as the client always sends it.
[[nodiscard]] std::expected<taskapp::v1::UpdateUserConfigResponse, RpcStatus> updateUserConfigCall(
    const RuleCall& call, const taskapp::v1::UpdateUserConfigRequest& request);

}  // namespace quorla::local_server
